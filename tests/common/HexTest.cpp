#include "common/Hex.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(HexTest, DigitsOfEitherCaseAndNothingElse) {
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);
    for (const char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xB0'})
        EXPECT_EQ(HexDigitValue(c), -1) << static_cast<int>(c);
    EXPECT_FALSE(IsHexDigits(""));
    EXPECT_TRUE(IsHexDigits("0aF9"));
    EXPECT_FALSE(IsHexDigits("0a F9"));
}

TEST(HexTest, BytesRoundTripThroughUpperCasePairs) {
    const std::string all = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
        return bytes;
    }();
    const std::string text = HexBytes(all);
    EXPECT_EQ(text.substr(0, 8), "00 01 02");
    EXPECT_EQ(text.substr(text.size() - 5), "FE FF");
    std::string digits = text;
    std::erase(digits, ' ');
    EXPECT_EQ(BytesFromHex(digits), all);
    EXPECT_EQ(HexBytes(""), "");
    EXPECT_EQ(HexPair(0x0A), "0A");
}

TEST(HexTest, BytesFromHexRefusesOddCountsAndStrayCharacters) {
    EXPECT_EQ(BytesFromHex(""), std::string());
    EXPECT_EQ(BytesFromHex("8283"), std::string("\x82\x83"));
    EXPECT_EQ(BytesFromHex("828"), std::nullopt);
    EXPECT_EQ(BytesFromHex("82 83"), std::nullopt);
    EXPECT_EQ(BytesFromHex("8G"), std::nullopt);
}

} // namespace
} // namespace tp
