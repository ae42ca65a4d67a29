#include "config/ConfigBlock.h"

#include "common/Hex.h"
#include "config/ConfigCRC.h"
#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/RecordingUi.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

std::string Hex(const ConfigBlock& block) {
    return HexBytes(std::string(block.begin(), block.end()));
}

TEST(ConfigCRCTest, KnownCheckValues) {
    EXPECT_EQ(ConfigCRC("123456789"), 0xBB3D);
    EXPECT_EQ(ConfigCRC(""), 0x0000);
    EXPECT_EQ(ConfigCRC(std::string("\x40\x06\x40\x01\x40\x06\x40\x06\xC0\x3F\x04\x00\x00", 13)), 0x434F);
    EXPECT_EQ(ConfigCRC("A"), 0x30C0);
}

class ConfigBlockTest : public ::testing::Test {
protected:
    // A valid received block: the shipped settings' block with its CRC.
    ScannerInfo Received(ConfigBlock block) {
        const std::uint16_t crc =
            ConfigCRC(std::string_view(reinterpret_cast<const char*>(block.data()), 13));
        block[14] = static_cast<std::uint8_t>(crc >> 8);
        block[15] = static_cast<std::uint8_t>(crc);
        ScannerInfo info;
        info.Block = block;
        info.UserID = "USER0001";
        info.SerialNumber = "00K12345";
        info.Firmware = "1.23";
        return info;
    }

    ConfigBlock Shipped() {
        ConfigBlock block{};
        BuildConfigData(model, block);
        return block;
    }

    test::TempHome home;
    test::RecordingUi ui;
    SettingsModel model;
    OptionsRecord& options = model.Opts();
};

TEST_F(ConfigBlockTest, ShippedSettingsBuildTheKnownBlock) {
    EXPECT_EQ(Hex(Shipped()), "40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F");
}

TEST_F(ConfigBlockTest, BuildTakesLengthsFromOptionsAndFlagsFromTheControls) {
    options.ITFLenMin = 0xFF; // only 7 bits travel
    options.Code128LenMin = 200;
    model.SetChecked(ControlId::CheckBox_ITFCDCalculate, true);
    model.SetChecked(ControlId::CheckBox_CodabarCDCalculate, true);
    model.SetChecked(ControlId::RadioButton_SetupDownloadOnly, true);
    model.SetChecked(ControlId::CheckBox_SetupCode39Enable, false);
    ConfigBlock block{};
    BuildConfigData(model, block);
    EXPECT_EQ(block[1], 0xFF);
    EXPECT_EQ(block[7], 0x86);
    EXPECT_EQ(block[8], 0x80);
    EXPECT_EQ(block[9], 0x37);
    EXPECT_EQ(block[10], 200);

    // No mode button checked: the mode byte keeps what it held.
    model.SetChecked(ControlId::RadioButton_SetupDownloadOnly, false);
    block[8] = 0x5A;
    BuildConfigData(model, block);
    EXPECT_EQ(block[8], 0x5A);
}

TEST_F(ConfigBlockTest, BadCRCShowsTheTextsButAppliesAndStoresNothing) {
    ScannerInfo info = Received(Shipped());
    info.Block[0] = 10; // changed after the CRC
    EXPECT_FALSE(SetConfigData(model, info));
    EXPECT_TRUE(ui.Texts.empty()); // the window's logic says it (error 12)
    EXPECT_EQ(model.Text(ControlId::Edit_SetupUserID), "USER0001");
    EXPECT_EQ(model.Text(ControlId::Edit_SetupSN), "00K12345");
    EXPECT_EQ(model.Text(ControlId::Edit_SetupFirmware), "1.23");
    EXPECT_EQ(options.ITFLenMax, 64);
    EXPECT_EQ(model.Text(ControlId::Edit_ITFLenMax), "64");
    EXPECT_FALSE(StoreKey::Open(SettingsKeyPath, false));
}

TEST_F(ConfigBlockTest, GoodBlockIsAppliedUncheckedAndOptionsFollowAtOnce) {
    ConfigBlock block = Shipped();
    block[0] = 200;  // no range check
    block[3] = 0x80; // Code 39 calculate, minimum 0
    block[5] = 0x85; // bit 7 of the Code 93 minimum is ignored
    block[8] = 0x40;
    block[9] = 0x21;
    block[10] = 0;
    ScannerInfo info = Received(block);
    info.Block[13] = 0x77; // not covered by the CRC
    ASSERT_TRUE(SetConfigData(model, info));
    EXPECT_TRUE(ui.Texts.empty());
    EXPECT_EQ(options.ITFLenMax, 200);
    EXPECT_EQ(model.Text(ControlId::Edit_ITFLenMax), "200");
    EXPECT_EQ(options.Code39LenMin, 0);
    EXPECT_TRUE(model.Checked(ControlId::CheckBox_Code39CDCalculate));
    EXPECT_EQ(options.Code93LenMin, 5);
    EXPECT_TRUE(model.Checked(ControlId::RadioButton_SetupKeyboardOnly));
    EXPECT_FALSE(model.Checked(ControlId::RadioButton_SetupAuto));
    EXPECT_TRUE(model.Checked(ControlId::CheckBox_SetupEANEnable));
    EXPECT_TRUE(model.Checked(ControlId::CheckBox_SetupCodabarEnable));
    EXPECT_FALSE(model.Checked(ControlId::CheckBox_SetupCode128Enable));
    EXPECT_EQ(model.Text(ControlId::Edit_Code128LenMin), "0");

    // The record follows without a store; the store that the command runs next takes the applied values.
    EXPECT_TRUE(options.SetupKeyboardOnly);
    EXPECT_TRUE(options.Code39.CDCalculate);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    auto key = StoreKey::Open(SettingsKeyPath, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadBinary("ED-I-LMAX"), "200");
    EXPECT_EQ(key->ReadBinary("ED-M-LMIN"), "0");
    EXPECT_EQ(key->ReadDWord("CB-M-CDC"), 1u);
    EXPECT_EQ(key->ReadDWord("RB-G-MODE2"), 1u);
    EXPECT_EQ(key->ReadBinary("ED-G-UID"), "USER0001");
}

TEST_F(ConfigBlockTest, BlockWithoutModeLeavesTheModeButtons) {
    model.SetChecked(ControlId::RadioButton_SetupDownloadOnly, true);
    for (const std::uint8_t mode : {0x00, 0x3F}) {
        ConfigBlock block = Shipped();
        block[8] = mode;
        ASSERT_TRUE(SetConfigData(model, Received(block)));
        EXPECT_TRUE(model.Checked(ControlId::RadioButton_SetupDownloadOnly));
    }
}

TEST_F(ConfigBlockTest, ScannerInfoAndRecords) {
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
        model.SetText(ControlId::Edit_SetupUserID, id);
        WriteUserIDRecord(model, block);
        EXPECT_EQ(std::string(block.begin(), block.begin() + 8), record);
        EXPECT_EQ(block[8], 0xEE);
    }

    std::tm time{};
    time.tm_year = 126;
    time.tm_mon = 11;
    time.tm_mday = 6;
    time.tm_hour = 21;
    time.tm_min = 5;
    time.tm_sec = 7;
    WriteClockTime(time, block);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 12), "120626210507");
    WriteClockSettings(model, block); // shipped: time stamp disabled, delete button enabled, no wake-up
    EXPECT_EQ(block[12], 0);
    EXPECT_EQ(block[13], 0);
    EXPECT_EQ(block[14], 0);
    model.SetChecked(ControlId::RadioButton_TimeStampEnable, true);
    model.SetChecked(ControlId::RadioButton_DeleteButtonDisable, true);
    model.SetChecked(ControlId::CheckBox_R4020Wakeup, true);
    WriteClockSettings(model, block);
    EXPECT_EQ(block[12], 1);
    EXPECT_EQ(block[13], 1);
    EXPECT_EQ(block[14], 1);
}

} // namespace
} // namespace tp
