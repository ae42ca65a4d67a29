#include "BlockCodec.h"

#include "BlockReader.h"
#include "ConfigCrc.h"
#include "PtyClient.h"
#include "ScannerState.h"

#include <gtest/gtest.h>

using namespace tp::scanner;

namespace {

TEST(BlockCodec, EncodesBlocksAsTheyGoOnTheLine) {
    EXPECT_EQ(EncodeBlock(0, "L"), Bytes("82 00 4C 83 4D"));
    EXPECT_EQ(EncodeBlock(0, "R"), Bytes("82 00 52 83 53"));
    EXPECT_EQ(EncodeBlock(5, "D"), Bytes("82 05 44 83 40"));
    EXPECT_EQ(EncodeBlock(0x57, "AB"), Bytes("82 57 41 42 83 55"));
    EXPECT_EQ(EncodeBlock(1, ""), Bytes("82 01 83 00"));
}

TEST(BlockCodec, NibblesRoundTripAndRejectWhatCannotBeNibbles) {
    EXPECT_EQ(ToNibbles("12"), Bytes("03 01 03 02"));
    std::string bytes;
    ASSERT_TRUE(FromNibbles(Bytes("04 00 0C 00"), bytes));
    EXPECT_EQ(bytes, Bytes("40 C0"));
    EXPECT_FALSE(FromNibbles(Bytes("04 00 0C"), bytes)) << "odd length";
    EXPECT_FALSE(FromNibbles(Bytes("04 10"), bytes)) << "value above 15";
}

TEST(BlockReader, FindsBlocksAmidNoiseAndAcrossReads) {
    BlockReader reader;
    reader.feed(Bytes("11 22 82 00 06"));
    EXPECT_FALSE(reader.next()) << "block not complete yet";
    reader.feed(Bytes("83 07 82 03"));
    auto block = reader.next();
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->checkOk);
    EXPECT_EQ(block->number, 0);
    EXPECT_EQ(block->payload, Bytes("06"));
    reader.feed(Bytes("15 83 00"));
    block = reader.next();
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->checkOk) << "82 03 15 83 needs check byte 07";
    EXPECT_EQ(block->payload, Bytes("15"));
}

TEST(BlockReader, EndsABlockWithoutEndByteAtTheLongestLength) {
    BlockReader reader;
    reader.feed(std::string(1, '\x82') + std::string(140, 'A'));
    const auto block = reader.next();
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->checkOk);
}

TEST(ConfigCrc, MatchesTheCheckValuesAndTheFactoryBlock) {
    EXPECT_EQ(ConfigCrc("123456789"), 0xBB3D);
    EXPECT_EQ(ConfigCrc(""), 0x0000);
    EXPECT_EQ(FactoryConfigBlock(), Bytes("40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F"));
    std::string block = FactoryConfigBlock();
    block[13] = 0x55; // byte 13 is outside the CRC
    EXPECT_TRUE(ConfigBlockSealed(block));
    block[0] = 0x41;
    EXPECT_FALSE(ConfigBlockSealed(block));
}

TEST(ScannerState, HeaderCarriesTheLengthLowByteDigitsFirst) {
    ScannerState state;
    state.serialNumber = "SN;12345";
    state.userId = "USER";
    state.scans = {std::string(0x34, 'F'), std::string(0x1200, 'M')}; // 0x1234 record bytes
    EXPECT_EQ(state.headerPayload(), "SN;12345USER    " + Bytes("03 04 01 02"));
}

} // namespace
