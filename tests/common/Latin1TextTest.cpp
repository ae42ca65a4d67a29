#include "common/Latin1Text.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(Latin1FromUtf8, EveryLatin1CharacterBecomesItsOneByte) {
    std::string utf8, latin1;
    for (int code = 1; code < 256; ++code) {
        latin1 += static_cast<char>(code);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    std::string error;
    EXPECT_EQ(Latin1FromUtf8(utf8, error), latin1) << error;
    EXPECT_EQ(Latin1FromUtf8("", error), "");
    EXPECT_EQ(Latin1FromUtf8(std::string("a\0b", 3), error), std::string("a\0b", 3));
}

TEST(Latin1FromUtf8, RefusesWhatItCannotTypeAndSaysWhat) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"ab\xE2\x82\xAC", "the character \"\xE2\x82\xAC\" (U+20AC) at character 3 is not in Latin-1"},
        {"\xC4\x80", "the character \"\xC4\x80\" (U+0100) at character 1 is not in Latin-1"},
        {"x\xF0\x9F\x98\x80", "(U+1F600) at character 2 is not in Latin-1"},
        {"Gr\xFC\xDF", "byte 0xFC at character 3 is not UTF-8 text"},       // Latin-1 bytes as they are
        {"a\xC3", "byte 0xC3 at character 2 is not UTF-8 text"},            // cut off
        {"\xC3\xC3\xA9", "byte 0xC3 at character 1 is not UTF-8 text"},     // lead without its follower
        {"\xC0\xA9", "byte 0xC0 at character 1 is not UTF-8 text"},         // overlong
        {"\xE0\x83\xA9", "byte 0xE0 at character 1 is not UTF-8 text"},     // overlong
        {"\xED\xA0\x80", "byte 0xED at character 1 is not UTF-8 text"},     // surrogate
        {"\xF4\x90\x80\x80", "byte 0xF4 at character 1 is not UTF-8 text"}, // past Unicode
        {"\xA9", "byte 0xA9 at character 1 is not UTF-8 text"},             // follower alone
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Latin1FromUtf8(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace tp
