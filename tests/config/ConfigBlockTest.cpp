#include "config/ConfigBlock.h"

#include "common/Hex.h"
#include "config/ConfigCRC.h"

#include <functional>
#include <gtest/gtest.h>

namespace tp {
namespace {

std::string Hex(const ConfigBlock& block) {
    return HexBytes(std::string(block.begin(), block.end()));
}

// A block as the scanner sends it: the given bytes 0..13 with their CRC.
ConfigBlock Sealed(ConfigBlock block) {
    const std::uint16_t crc = ConfigCRC(std::string_view(reinterpret_cast<const char*>(block.data()), 13));
    block[14] = static_cast<std::uint8_t>(crc >> 8);
    block[15] = static_cast<std::uint8_t>(crc);
    return block;
}

ConfigBlock Encoded(const ScannerConfig& config, std::uint8_t fill = 0) {
    ConfigBlock block{};
    block.fill(fill);
    EncodeConfigBlock(config, block);
    return block;
}

TEST(ConfigCRCTest, KnownCheckValues) {
    EXPECT_EQ(ConfigCRC("123456789"), 0xBB3D);
    EXPECT_EQ(ConfigCRC(""), 0x0000);
    EXPECT_EQ(ConfigCRC(std::string("\x40\x06\x40\x01\x40\x06\x40\x06\xC0\x3F\x04\x00\x00", 13)), 0x434F);
    EXPECT_EQ(ConfigCRC("A"), 0x30C0);
}

TEST(ConfigBlockTest, FactoryValuesGiveTheKnownBlock) {
    ScannerConfig factory{64,    6, false,          64,   1,    false, 64,   6,    64,  6,
                          false, 4, ScanMode::Auto, true, true, true,  true, true, true};
    EXPECT_EQ(Hex(Encoded(factory)), "40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F");
    EXPECT_EQ(DecodeConfigBlock(Encoded(factory)), factory);
}

// Each field alone lands in its byte or bit, and the block decodes to the same value again.
TEST(ConfigBlockTest, EveryFieldToItsByteAndBack) {
    struct Case {
        const char* field;
        std::function<void(ScannerConfig&)> set;
        std::size_t byte;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"ITF max", [](ScannerConfig& c) { c.ITFLenMax = 200; }, 0, 200},
        {"ITF min", [](ScannerConfig& c) { c.ITFLenMin = 127; }, 1, 0x7F},
        {"ITF check digit", [](ScannerConfig& c) { c.ITFCalculateCheckDigit = true; }, 1, 0x80},
        {"Code 39 max", [](ScannerConfig& c) { c.Code39LenMax = 255; }, 2, 255},
        {"Code 39 min", [](ScannerConfig& c) { c.Code39LenMin = 3; }, 3, 3},
        {"Code 39 check digit", [](ScannerConfig& c) { c.Code39CalculateCheckDigit = true; }, 3, 0x80},
        {"Code 93 max", [](ScannerConfig& c) { c.Code93LenMax = 48; }, 4, 48},
        {"Code 93 min", [](ScannerConfig& c) { c.Code93LenMin = 5; }, 5, 5},
        {"Codabar max", [](ScannerConfig& c) { c.CodabarLenMax = 1; }, 6, 1},
        {"Codabar min", [](ScannerConfig& c) { c.CodabarLenMin = 100; }, 7, 100},
        {"Codabar check digit", [](ScannerConfig& c) { c.CodabarCalculateCheckDigit = true; }, 7, 0x80},
        {"mode auto", [](ScannerConfig& c) { c.Mode = ScanMode::Auto; }, 8, 0xC0},
        {"mode keyboard", [](ScannerConfig& c) { c.Mode = ScanMode::KeyboardOnly; }, 8, 0x40},
        {"mode download", [](ScannerConfig& c) { c.Mode = ScanMode::DownloadOnly; }, 8, 0x80},
        {"EAN", [](ScannerConfig& c) { c.EANEnabled = true; }, 9, 0x01},
        {"Code 128", [](ScannerConfig& c) { c.Code128Enabled = true; }, 9, 0x02},
        {"ITF", [](ScannerConfig& c) { c.ITFEnabled = true; }, 9, 0x04},
        {"Code 39", [](ScannerConfig& c) { c.Code39Enabled = true; }, 9, 0x08},
        {"Code 93", [](ScannerConfig& c) { c.Code93Enabled = true; }, 9, 0x10},
        {"Codabar", [](ScannerConfig& c) { c.CodabarEnabled = true; }, 9, 0x20},
        {"Code 128 min", [](ScannerConfig& c) { c.Code128LenMin = 250; }, 10, 250},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.field);
        ScannerConfig config;
        test.set(config);
        ConfigBlock expected{};
        expected[test.byte] = test.value;
        EXPECT_EQ(Hex(Encoded(config)), Hex(Sealed(expected)));
        EXPECT_EQ(DecodeConfigBlock(Encoded(config)), config);
    }
}

TEST(ConfigBlockTest, EncodeKeepsSevenBitsOfAMinimumAndTheModeByteWithoutAMode) {
    ScannerConfig config;
    config.ITFLenMin = 0xFF;    // bit 7 belongs to the check digit flag
    config.Code93LenMin = 0x85; // Code 93 has no flag: bit 7 is always clear
    const ConfigBlock block = Encoded(config, 0xEE);
    EXPECT_EQ(block[1], 0x7F);
    EXPECT_EQ(block[5], 0x05);
    EXPECT_EQ(block[8], 0xEE);                           // no mode chosen: what the buffer held
    EXPECT_EQ(Hex(block).substr(3 * 11, 8), "00 00 00"); // bytes 11..13
    EXPECT_TRUE(DecodeConfigBlock(block));
}

TEST(ConfigBlockTest, DecodeTakesTheBlockAsReceived) {
    ConfigBlock bytes{};
    bytes[5] = 0x85;  // bit 7 of the Code 93 minimum is ignored
    bytes[8] = 0x7F;  // only bits 7..6 name the mode
    bytes[9] = 0xC1;  // bits above the six symbologies are ignored
    bytes[13] = 0x77; // not covered by the CRC
    const ConfigBlock block = Sealed(bytes);
    const auto config = DecodeConfigBlock(block);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Code93LenMin, 5);
    EXPECT_EQ(config->Mode, ScanMode::KeyboardOnly);
    EXPECT_TRUE(config->EANEnabled);
    EXPECT_FALSE(config->CodabarEnabled);

    for (const std::uint8_t mode : {0x00, 0x3F}) {
        ConfigBlock withoutMode = bytes;
        withoutMode[8] = mode;
        const auto decoded = DecodeConfigBlock(Sealed(withoutMode));
        ASSERT_TRUE(decoded);
        EXPECT_FALSE(decoded->Mode);
    }
}

TEST(ConfigBlockTest, DecodeRefusesABlockWhoseCRCDoesNotMatch) {
    for (const std::size_t changed : {std::size_t{0}, std::size_t{12}, std::size_t{14}, std::size_t{15}}) {
        SCOPED_TRACE(changed);
        ConfigBlock block = Sealed({});
        block[changed] ^= 0x01;
        EXPECT_FALSE(DecodeConfigBlock(block));
    }
}

TEST(ConfigBlockTest, ScannerInfoAndRecords) {
    std::string answer(36, '\0');
    answer.replace(16, 8, "00;12345");
    answer.replace(24, 8, "ID000042");
    answer.replace(32, 4, "V1.2");
    ScannerInfo info;
    ASSERT_TRUE(ParseScannerInfo(answer, info));
    EXPECT_EQ(info.SerialNumber, "00K12345");
    EXPECT_EQ(info.UserID, "ID000042");
    EXPECT_EQ(info.Firmware, "V1.2");
    EXPECT_FALSE(ParseScannerInfo(answer.substr(0, 35), info));

    ConfigBlock block{};
    block.fill(0xEE);
    for (const auto& [id, record] : {std::pair<std::string, std::string>{"12", "12      "},
                                     {"1234567890", "12345678"},
                                     {"", "        "}}) {
        EncodeUserIDRecord(id, block);
        EXPECT_EQ(std::string(block.begin(), block.begin() + 8), record);
        EXPECT_EQ(block[8], 0xEE);
    }

    for (const auto& [settings, bytes] : {std::pair<ClockSettings, std::string>{{}, "00 00 00"},
                                          {{true, false, false}, "01 00 00"},
                                          {{false, true, false}, "00 01 00"},
                                          {{false, false, true}, "00 00 01"}}) {
        EncodeClockSettings(settings, block);
        EXPECT_EQ(Hex(block).substr(3 * 12, 8), bytes);
        EXPECT_EQ(block[15], 0xEE);
    }
}

} // namespace
} // namespace tp
