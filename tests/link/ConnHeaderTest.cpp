#include "link/DownloadHeader.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ConnHeader, LengthDigitsPutTheLowByteFirst) {
    EXPECT_EQ(tp::HeaderExpectedLength(0, 0, 0, 0), 0);
    EXPECT_EQ(tp::HeaderExpectedLength(1, 2, 3, 4), 0x3412);
    EXPECT_EQ(tp::HeaderExpectedLength(0, 1, 0, 0), 1);
    EXPECT_EQ(tp::HeaderExpectedLength(0, 2, 8, 0), 0x8002); // 32770
    EXPECT_EQ(tp::HeaderExpectedLength(15, 15, 15, 15), 0xFFFF);
}

TEST(ConnHeader, ParsesSerialUserIdAndLength) {
    std::vector<std::uint8_t> block = {0x82, 0x01};
    for (char c : std::string("SN;12345USERID01"))
        block.push_back(static_cast<std::uint8_t>(c));
    for (std::uint8_t d : {0x0A, 0x00, 0x01, 0x00})
        block.push_back(d);
    block.push_back(0x83);
    const tp::DownloadHeader header = tp::ParseDownloadHeader(block);
    EXPECT_EQ(header.SerialNumber, "SN;12345"); // the ';' is replaced only by the main window
    EXPECT_EQ(header.UserID, "USERID01");
    EXPECT_EQ(header.ExpectedLength, 0x10A0);
}

} // namespace
