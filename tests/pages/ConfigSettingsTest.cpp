#include "app/ConfigSettings.h"

#include "common/Hex.h"
#include "config/ConfigCRC.h"
#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/RecordingUi.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace tp::app {
namespace {

std::string Hex(const ConfigBlock& block) {
    return HexBytes(std::string(block.begin(), block.end()));
}

class ConfigSettingsTest : public ::testing::Test {
protected:
    // A valid received block with its CRC and the scanner's texts.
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

TEST_F(ConfigSettingsTest, ShippedSettingsBuildTheKnownBlock) {
    EXPECT_EQ(Hex(Shipped()), "40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F");
}

TEST_F(ConfigSettingsTest, BuildTakesLengthsFromOptionsAndFlagsFromTheControls) {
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

TEST_F(ConfigSettingsTest, BadCRCShowsTheTextsButAppliesAndStoresNothing) {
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

TEST_F(ConfigSettingsTest, GoodBlockIsAppliedUncheckedAndOptionsFollowAtOnce) {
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

TEST_F(ConfigSettingsTest, BlockWithoutModeLeavesTheModeButtons) {
    model.SetChecked(ControlId::RadioButton_SetupDownloadOnly, true);
    for (const std::uint8_t mode : {0x00, 0x3F}) {
        ConfigBlock block = Shipped();
        block[8] = mode;
        ASSERT_TRUE(SetConfigData(model, Received(block)));
        EXPECT_TRUE(model.Checked(ControlId::RadioButton_SetupDownloadOnly));
    }
}

TEST_F(ConfigSettingsTest, ClockSettingsFromTheR4020Page) {
    const ClockSettings shipped = ClockSettingsFromSettings(model); // time stamp disabled, delete enabled
    EXPECT_FALSE(shipped.TimeStampEnabled);
    EXPECT_FALSE(shipped.DeleteButtonDisabled);
    EXPECT_FALSE(shipped.AutomaticDownload);
    model.SetChecked(ControlId::RadioButton_TimeStampEnable, true);
    model.SetChecked(ControlId::RadioButton_DeleteButtonDisable, true);
    model.SetChecked(ControlId::CheckBox_R4020Wakeup, true);
    const ClockSettings changed = ClockSettingsFromSettings(model);
    EXPECT_TRUE(changed.TimeStampEnabled);
    EXPECT_TRUE(changed.DeleteButtonDisabled);
    EXPECT_TRUE(changed.AutomaticDownload);
}

} // namespace
} // namespace tp::app
