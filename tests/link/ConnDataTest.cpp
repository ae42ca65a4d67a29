#include "link/CommandData.h"
#include "link/ConnMessages.h"
#include "link/RecordBuffer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ConnMessages, NumberedTexts) {
    EXPECT_EQ(tp::ConnMessageText(4, 1), "Unable to establish communication with scanner");
    EXPECT_EQ(tp::ConnMessageText(7, 4), "Unable to open COM4");
    EXPECT_EQ(tp::ConnMessageText(8, 1),
              "Please do not scan barcodes now! To download the data from the scanner\r\nclick the "
              "\"Data Download\" button, then press download button on scanner!");
    EXPECT_FALSE(tp::ConnMessageText(0, 1));
    EXPECT_FALSE(tp::ConnMessageText(9, 1));
}

TEST(ConnRecordBuffer, SetsBitSevenOfTheLeadByteOnly) {
    tp::RecordArray buffer{};
    std::uint16_t length = 0;
    const std::vector<std::uint8_t> record = {0x41, 0x31, 0x32};
    ASSERT_TRUE(tp::AppendRecord(buffer, length, record));
    const std::vector<std::uint8_t> single = {0x45};
    ASSERT_TRUE(tp::AppendRecord(buffer, length, single));
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + length),
              (std::vector<std::uint8_t>{0xC1, 0x31, 0x32, 0xC5}));
}

TEST(ConnRecordBuffer, RefusesARecordThatDoesNotFitAndWritesNothing) {
    tp::RecordArray buffer{};
    std::uint16_t length = tp::DataBufSize - 2;
    buffer[tp::DataBufSize - 2] = 0x11;
    buffer[tp::DataBufSize - 1] = 0x22;
    const std::vector<std::uint8_t> record = {0x41, 0x31, 0x32};
    EXPECT_FALSE(tp::AppendRecord(buffer, length, record));
    EXPECT_EQ(length, tp::DataBufSize - 2);
    EXPECT_EQ(buffer[tp::DataBufSize - 2], 0x11);
    EXPECT_EQ(buffer[tp::DataBufSize - 1], 0x22);
    const std::vector<std::uint8_t> fits = {0x41, 0x31};
    EXPECT_TRUE(tp::AppendRecord(buffer, length, fits));
    EXPECT_EQ(length, tp::DataBufSize);
}

TEST(ConnCommandData, NibblesReadbackAndClock) {
    const std::vector<std::uint8_t> userId = {0x31, 0x32, 0xA7};
    EXPECT_EQ(tp::SplitNibbles(userId), (std::vector<std::uint8_t>{3, 1, 3, 2, 0x0A, 7}));

    std::vector<std::uint8_t> block = {0x82, 0x01};
    std::vector<std::uint8_t> info;
    for (int i = 0; i < 16; ++i)
        info.push_back(static_cast<std::uint8_t>(0xF0 + i));
    for (char c : std::string("AB;;CD12USER0001V1.3"))
        info.push_back(static_cast<std::uint8_t>(c));
    const auto nibbles = tp::SplitNibbles(info);
    block.insert(block.end(), nibbles.begin(), nibbles.end());
    block.push_back(0x83);
    ASSERT_EQ(block.size(), tp::ReadbackBlockLength);
    const tp::ScannerReadback readback = tp::DecodeReadback(block);
    EXPECT_EQ(readback.Config[0], 0xF0);
    EXPECT_EQ(readback.Config[15], 0xFF);
    EXPECT_EQ(readback.SerialNumber, "ABKKCD12");
    EXPECT_EQ(readback.UserID, "USER0001");
    EXPECT_EQ(readback.Firmware, "V1.3");

    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 23;
    time.tm_min = 7;
    time.tm_sec = 9;
    EXPECT_EQ(tp::ClockText(time), "010526230709");
}

} // namespace
