#include "settings/SettingsModel.h"

#include "platform/Store.h"
#include "settings/Autostart.h"
#include "support/NoticeLog.h"
#include "support/TempHome.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tp {
namespace {

// A fresh store and a fresh model for every test.
class SettingsModelTest : public ::testing::Test {
protected:
    std::unique_ptr<StoreKey> Key() { return StoreKey::Open(SettingsKeyPath, true); }

    void Store(const std::function<void(StoreKey&)>& write) {
        auto key = Key();
        write(*key);
        ASSERT_TRUE(key->Close());
    }

    SettingsModelTest() { notices.Attach(model); }

    test::TempHome home;
    test::NoticeLog notices;
    SettingsModel model;
    OptionsRecord& options = model.Opts();
};

TEST_F(SettingsModelTest, FirstWriteStoresEveryDefaultInTableOrderAfterTheInformationValues) {
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    auto key = Key();
    const auto names = key->ValueNames();
    std::vector<std::string> expected = {"O", "A", "D", "P", "C"};
    for (const auto& row : SettingsTable())
        expected.push_back(row.Name);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(key->ReadText("A"), "Tallyport V1.341");
    EXPECT_EQ(key->ReadDWord("WindowXPos"), 220u);
    EXPECT_EQ(key->ReadDWord("RB-G-CRLF"), 1u);
    EXPECT_EQ(key->ReadDWord("CO-FS-F1"), 1u);
    EXPECT_EQ(key->ReadBinary("ED-G-UID"), "00000000");
    EXPECT_EQ(key->ReadBinary("ED-IS-BHDR"), "ISBN ");
    EXPECT_EQ(key->ReadBinary("ED-B-BCID"), "FF");
    EXPECT_EQ(key->ReadBinary("ED-I-LMIN"), "6");
    EXPECT_EQ(key->ReadBinary("VA-SCAMOD"), std::string(1, '\0'));
    EXPECT_EQ(key->SizeOf("SG-KB-KEYMAP"), 128u);
    EXPECT_EQ(key->ReadBinary("Port"), "");
    EXPECT_TRUE(notices.Texts.empty());
}

TEST_F(SettingsModelTest, WriteRefreshesOptionsFromTheControls) {
    model.SetChecked(ControlId::RadioButton_KBTerminatorTab, true);
    model.SetChecked(ControlId::RadioButton_ISBNWithSpaces, true);
    model.SetChecked(ControlId::RadioButton_TimeStampEnable, true);
    model.SetChecked(ControlId::RadioButton_TimeStamphms, true);
    model.SetText(ControlId::Edit_Code39BarcodeID, "*39");
    model.SetText(ControlId::Edit_Code39LenMin, "9"); // not exited: the length stays
    model.UpdateWindowsRegistry();

    EXPECT_EQ(options.KBTerminator, 9);
    EXPECT_EQ(options.ISBN.Format, 1);
    EXPECT_EQ(options.ISSN.Format, 1);
    EXPECT_TRUE(options.TimeStampEnable);
    EXPECT_TRUE(options.DeleteButtonEnable);
    EXPECT_EQ(options.TimeStampFormat, 5);
    EXPECT_EQ(options.Code39.BarcodeID, "*39");
    EXPECT_EQ(options.Code39LenMin, 1);
    EXPECT_TRUE(options.SetupAuto);
    EXPECT_TRUE(options.UPCA.NumSysAlways);
    EXPECT_TRUE(options.Code128.FNC3Delete);
    EXPECT_EQ(options.ISBN.HeaderText, "ISBN ");

    // A terminator group with no button checked means no terminator.
    model.SetChecked(ControlId::RadioButton_KBTerminatorTab, false);
    model.UpdateWindowsRegistry();
    EXPECT_EQ(options.KBTerminator, 0);
}

TEST_F(SettingsModelTest, EverySettingComesBackFromTheStore) {
    model.SetWindowPosition(-5, 300);
    model.SetPorts({"COM1", "COM3", "COM4"});
    model.SetItemIndex(ControlId::ComboBox_Port, 2);
    options.KeyboardWedgeMode = 1;
    options.ScannerModel = tp::ScannerModel::R4020;
    options.KeyMap[3].Key = 0x1234;
    options.KeyMap[31].Flags = 7;
    model.ApplyScannerModel();
    model.SetChecked(ControlId::RadioButton_SetupKeyboardOnly, true);
    model.SetText(ControlId::Edit_SetupUserID, "AB12");
    model.SetChecked(ControlId::CheckBox_SetupCode93Enable, false);
    model.SetItemIndex(ControlId::PageControl_Main, 3);
    model.SetChecked(ControlId::RadioButton_General_other, true);
    model.SetText(ControlId::Edit_GeneralExportSeparator, "|");
    model.SetText(ControlId::Edit_GeneralHeader, "head\"er\\");
    model.SetChecked(ControlId::RadioButton_KBTerminatorNone, true);
    model.SetChecked(ControlId::RadioButton_FieldSep3, true);
    model.SetItemIndex(ControlId::ComboBox_Field4, 4);
    model.SetChecked(ControlId::RadioButton_UPCANumSysNZ, true);
    model.SetChecked(ControlId::CheckBox_EAN13ConvertToISBN, true);
    model.SetChecked(ControlId::RadioButton_Code128FNC3Ignore, true);
    model.SetChecked(ControlId::RadioButton_CodabarStStATBN, true);
    model.SetChecked(ControlId::RadioButton_DeleteButtonDisable, true);
    model.SetChecked(ControlId::CheckBox_R4020Wakeup, true);
    model.SetText(ControlId::Edit_ITFLenMax, "40");
    ASSERT_FALSE(model.ExitLengthField(ControlId::Edit_ITFLenMax));
    ASSERT_TRUE(model.UpdateWindowsRegistry());

    SettingsModel read;
    notices.Attach(read);
    read.ReadWindowsRegistry();
    for (const auto& row : SettingsTable()) {
        if (row.Binding != SettingBinding::PortText) { // the port goes to the saved port, checked below
            EXPECT_EQ(read.DisplayValue(row), model.DisplayValue(row)) << row.Name;
        }
    }
    EXPECT_EQ(read.SavedPort(), "COM4");
    EXPECT_EQ(read.Opts().ITFLenMax, 40);
    EXPECT_EQ(read.ItemIndex(ControlId::ComboBox_ScannerModel), 1);
    EXPECT_TRUE(notices.Texts.empty());
}

TEST_F(SettingsModelTest, ReadBackRules) {
    Store([](StoreKey& key) {
        key.WriteBinary("ED-M-LMIN", "0");
        key.WriteBinary("ED-L-LMIN", "abc");
        key.WriteBinary("ED-I-LMAX", "40");
        key.WriteBinary("ED-K-LMIN", "255");
        key.WriteBinary("ED-G-HDR", std::string(40, 'h'));
        key.WriteBinary("ED-G-UID", "1234567890");
        key.WriteBinary("ED-G-ES", "");
        key.WriteBinary("ED-G-EOF", "0D0A");
        key.WriteDWord("CO-FS-F2", static_cast<std::uint32_t>(-1));
        key.WriteDWord("CO-FS-F3", 9);
        key.WriteDWord("CO-FS-F4", 3);
        key.WriteDWord("ActivePage", 7);
        key.WriteDWord("WindowXPos", 10);
        key.WriteDWord("Mode", 5);
        key.WriteDWord("RB-KB-TAB", 1);
        key.WriteDWord("RB-KB-RET", 0);
    });
    model.SetItemIndex(ControlId::PageControl_Main, 2);
    model.ReadWindowsRegistry();

    EXPECT_EQ(options.Code39LenMin, 1);
    EXPECT_EQ(model.Text(ControlId::Edit_Code39LenMin), "1");
    EXPECT_EQ(options.Code93LenMin, 6);
    EXPECT_EQ(model.Text(ControlId::Edit_Code93LenMin), "6");
    EXPECT_EQ(options.ITFLenMax, 40);
    EXPECT_EQ(model.Text(ControlId::Edit_ITFLenMax), "40");
    EXPECT_EQ(options.Code128LenMin, 255);
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralHeader), std::string(32, 'h'));
    EXPECT_EQ(model.Text(ControlId::Edit_SetupUserID), "12345678");
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralExportSeparator), "");
    EXPECT_EQ(model.Text(ControlId::Edit_EOF), "0D");
    EXPECT_EQ(model.ItemIndex(ControlId::ComboBox_Field2), 0);
    EXPECT_EQ(model.ItemIndex(ControlId::ComboBox_Field3), 0);
    EXPECT_EQ(model.ItemIndex(ControlId::ComboBox_Field4), 3);
    EXPECT_EQ(model.ItemIndex(ControlId::PageControl_Main), 2);
    EXPECT_EQ(model.WindowLeft(), 220);
    EXPECT_EQ(options.KeyboardWedgeMode, 1);
    EXPECT_TRUE(model.Checked(ControlId::RadioButton_KBTerminatorTab));
    EXPECT_FALSE(model.Checked(ControlId::RadioButton_KBTerminatorReturn));
    EXPECT_TRUE(notices.Texts.empty());
}

TEST_F(SettingsModelTest, ScannerModelByteSettlesTheModelDependentLists) {
    struct Case {
        std::optional<std::string> stored;
        std::uint8_t before;
        std::uint8_t after;
        int listIndex;
        std::size_t fieldItems;
    };
    const Case cases[] = {
        {std::nullopt, 'Q', 'Q', 2, 4},     {std::string("R"), 0, 'R', 1, 5},
        {std::string("X"), 'R', 0, 0, 4},   {std::string(""), 'R', 'R', 1, 5},
        {std::string("Q"), 'R', 'Q', 2, 4},
    };
    for (const auto& c : cases) {
        Store([&](StoreKey& key) {
            key.DeleteValue("VA-SCAMOD");
            key.WriteDWord("CO-FS-F1", 4);
            if (c.stored)
                key.WriteBinary("VA-SCAMOD", *c.stored);
        });
        SettingsModel m;
        notices.Attach(m);
        OptionsRecord& o = m.Opts();
        o.ScannerModel = ScannerModelFromLetter(c.before);
        notices.Clear();
        m.ReadWindowsRegistry();
        EXPECT_EQ(static_cast<std::uint8_t>(o.ScannerModel), c.after) << c.stored.value_or("missing");
        EXPECT_EQ(m.ItemIndex(ControlId::ComboBox_ScannerModel), c.listIndex);
        EXPECT_EQ(m.Control(ControlId::ComboBox_Field1).Items.size(), c.fieldItems);
        // A stored "Time/Date" choice finds its item only for the R-4020; without a clock the field
        // outputs the bar code data instead, and the user is told once.
        EXPECT_EQ(m.ItemIndex(ControlId::ComboBox_Field1), c.fieldItems == 5 ? 4 : 1);
        EXPECT_EQ(notices.Texts,
                  c.fieldItems == 5
                      ? std::vector<std::string>{}
                      : std::vector<std::string>{"Field 1 was set to Time/Date, which only the R-4020 has a "
                                                 "clock for. It now outputs the bar code data."});
    }
    // Chosen live: the field falls back to nothing when another field outputs the bar code data.
    SettingsModel m;
    notices.Attach(m);
    OptionsRecord& o = m.Opts();
    o.ScannerModel = ScannerModel::R4020;
    m.ApplyScannerModel();
    m.SetItemIndex(ControlId::ComboBox_Field2, 4);
    notices.Clear();
    o.ScannerModel = ScannerModel::R4080;
    m.ApplyScannerModel();
    EXPECT_EQ(m.ItemIndex(ControlId::ComboBox_Field1), 1);
    EXPECT_EQ(m.ItemIndex(ControlId::ComboBox_Field2), 0);
    ASSERT_EQ(notices.Texts.size(), 1u);
    EXPECT_NE(notices.Texts[0].find("Field 2 was set to Time/Date"), std::string::npos);
    EXPECT_NE(notices.Texts[0].find("It now outputs nothing (another field outputs the bar code data)."),
              std::string::npos);
}

TEST_F(SettingsModelTest, WindowPositionNeedsBothValuesAndActivePageBeyondConfigurationIsStoredAsZero) {
    model.SetItemIndex(ControlId::PageControl_Main, 4);
    model.UpdateWindowsRegistry();
    EXPECT_EQ(Key()->ReadDWord("ActivePage"), 0u);

    Store([](StoreKey& key) {
        key.WriteDWord("WindowXPos", 15);
        key.WriteDWord("WindowYPos", static_cast<std::uint32_t>(-20));
        key.WriteDWord("ActivePage", static_cast<std::uint32_t>(-1));
    });
    model.SetItemIndex(ControlId::PageControl_Main, 1);
    model.ReadWindowsRegistry();
    EXPECT_EQ(model.WindowLeft(), 15);
    EXPECT_EQ(model.WindowTop(), -20);
    EXPECT_EQ(model.ItemIndex(ControlId::PageControl_Main), 1);
}

TEST_F(SettingsModelTest, ValueOfTheWrongFormIsReportedOnceAndSkippedAndTheRestIsRead) {
    Store([](StoreKey& key) {
        key.WriteText("ED-G-HDR", "stored as text");
        key.WriteBinary("RB-G-CRLF", "x");
        key.WriteBinary("ED-G-UID", std::string(200, '7'));
        key.WriteBinary("VA-SCAMOD", "RR");
        key.WriteBinary("ED-G-TRL", "tail");
        key.WriteDWord("CB-G-C128", 0);
        key.WriteDWord("ActivePage", 2);
    });
    model.ReadWindowsRegistry();

    ASSERT_EQ(notices.Texts.size(), 1u);
    const std::string& message = notices.Texts[0];
    for (const char* name :
         {"ED-G-HDR: expected a byte block of at most 128 bytes, found a text",
          "RB-G-CRLF: expected a number (dword), found a byte block of 1 bytes",
          "ED-G-UID: expected a byte block of at most 128 bytes, found a byte block of 200 bytes",
          "VA-SCAMOD: expected a byte block of at most 1 byte"})
        EXPECT_NE(message.find(name), std::string::npos) << name << "\n" << message;
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralHeader), "");
    EXPECT_TRUE(model.Checked(ControlId::RadioButton_General_CRLF));
    EXPECT_EQ(model.Text(ControlId::Edit_SetupUserID), "00000000");
    EXPECT_EQ(options.ScannerModel, ScannerModel::None);
    EXPECT_EQ(model.Text(ControlId::Edit_GeneralTrailer), "tail");
    EXPECT_FALSE(model.Checked(ControlId::CheckBox_SetupCode128Enable));
    EXPECT_EQ(model.ItemIndex(ControlId::PageControl_Main), 2);
    EXPECT_FALSE(model.ReadingRegistry());

    // The store as it was is kept beside it, named in the message, before a store writes defaults over it;
    // the same store read again is not copied again.
    const std::string asItWas = test::ReadFile(home.StorePath());
    const auto copyIn = [&](const std::string& text) {
        const auto named = text.find(home.StorePath() + ".wrong-form-");
        if (named == std::string::npos)
            return std::string();
        return text.substr(named, text.find(".", named + home.StorePath().size() + 1) - named);
    };
    const std::string copy = copyIn(message);
    ASSERT_FALSE(copy.empty()) << message;
    EXPECT_EQ(test::ReadFile(copy), asItWas);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    EXPECT_EQ(test::ReadFile(copy), asItWas);
    Store([](StoreKey& key) { key.WriteText("ED-G-HDR", "stored as text"); });
    const std::string second = test::ReadFile(home.StorePath());
    model.ReadWindowsRegistry();
    model.ReadWindowsRegistry();
    ASSERT_EQ(notices.Texts.size(), 3u);
    EXPECT_EQ(notices.Texts[1], notices.Texts[2]);
    EXPECT_NE(copyIn(notices.Texts[1]), copy);
    EXPECT_EQ(test::ReadFile(copyIn(notices.Texts[1])), second);
    std::size_t copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.ConfigHome() + "/tallyport"))
        copies += entry.path().filename().string().starts_with("registry.reg.wrong-form-") ? 1 : 0;
    EXPECT_EQ(copies, 2u);
    EXPECT_NE(second, asItWas);
}

TEST_F(SettingsModelTest, WritesDuringTheReadPassAreHeldBack) {
    Store([](StoreKey& key) { key.WriteDWord("CB-G-C39", 0); });
    int heldBack = 0;
    model.AddChangeHandler([&](ControlId) {
        if (model.ReadingRegistry()) {
            model.UpdateWindowsRegistry();
            ++heldBack;
        }
    });
    model.ReadWindowsRegistry();
    EXPECT_GT(heldBack, 0);
    EXPECT_FALSE(Key()->HasValue("RB-G-CRLF"));
    EXPECT_FALSE(model.ReadingRegistry());
}

TEST_F(SettingsModelTest, ReadPassAnnouncesTheLoadedFieldChoicesAndKeyMap) {
    std::vector<ControlId> changes;
    model.AddChangeHandler([&](ControlId control) { changes.push_back(control); });
    model.ReadWindowsRegistry(); // nothing stored: the field setup is still worked out once
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ControlId::TabSheet_Fields), 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ControlId::StringGrid_KeyMap), 0);

    model.UpdateWindowsRegistry();
    changes.clear();
    model.ReadWindowsRegistry();
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ControlId::TabSheet_Fields), 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), ControlId::StringGrid_KeyMap), 1);
}

TEST_F(SettingsModelTest, WriteKeepsTheAutostartValueAndDesktopEntry) {
    model.SetProgramPath("/opt/tally port/tallyport");
    model.UpdateWindowsRegistry();
    auto run = StoreKey::Open(AutostartKeyPath, false);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->ReadText("Tallyport"), "\"/opt/tally port/tallyport\" \"STARTUP\"");
    const std::string entry = test::ReadFile(home.ConfigHome() + "/autostart/tallyport.desktop");
    EXPECT_NE(entry.find("\nExec=\"/opt/tally port/tallyport\" STARTUP\n"), std::string::npos) << entry;
    EXPECT_NE(AutostartEntryText("/a\"b$c\\d%e").find("Exec=\"/a\\\\\"b\\\\$c\\\\\\\\d%%e\" STARTUP"),
              std::string::npos);
}

TEST_F(SettingsModelTest, AutostartRemovedBehindTheProgramsBackIsWrittenAgain) {
    model.SetProgramPath("/usr/bin/tallyport");
    model.UpdateWindowsRegistry();
    model.UpdateWindowsRegistry();
    std::remove(AutostartEntryPath().c_str());
    model.UpdateWindowsRegistry();
    EXPECT_FALSE(test::ReadFile(AutostartEntryPath()).empty());

    {
        auto run = StoreKey::Open(AutostartKeyPath, true);
        run->DeleteValue(AutostartValueName);
        ASSERT_TRUE(run->Close());
    }
    model.UpdateWindowsRegistry();
    EXPECT_TRUE(StoreKey::Open(AutostartKeyPath, false)->HasValue(AutostartValueName));
}

TEST_F(SettingsModelTest, LengthFieldRangeCheck) {
    struct Case {
        ControlId field;
        const char* text;
        bool accepted;
        const char* shown;
    };
    const Case cases[] = {
        {ControlId::Edit_Code128LenMin, "0", false, "4"},
        {ControlId::Edit_Code128LenMin, "255", true, "255"},
        {ControlId::Edit_Code128LenMin, "256", false, "255"},
        {ControlId::Edit_ITFLenMin, "1", false, "6"},
        {ControlId::Edit_ITFLenMin, "", false, "6"},
        {ControlId::Edit_Code39LenMax, "x1", false, "64"},
        {ControlId::Edit_Code39LenMin, "64", true, "64"}, // a minimum above the maximum is accepted
    };
    for (const auto& c : cases) {
        model.SetText(c.field, c.text);
        EXPECT_EQ(model.ExitLengthField(c.field).has_value(), !c.accepted) << c.field << " " << c.text;
        EXPECT_EQ(model.Text(c.field), c.shown);
    }
    model.SetText(ControlId::Edit_ITFLenMax, "65");
    EXPECT_EQ(model.ExitLengthField(ControlId::Edit_ITFLenMax),
              "You did not enter a number in the range 2...64 !\r\nPrevious value will be used.");
}

TEST_F(SettingsModelTest, StoreThatCannotBeOpenedLeavesEverythingAsItWas) {
    // A file where the store's folder should be makes the store unusable.
    test::WriteFile(home.ConfigHome() + "/tallyport", "not a folder");
    model.SetText(ControlId::Edit_SetupUserID, "11111111");
    EXPECT_FALSE(model.UpdateWindowsRegistry());
    model.ReadWindowsRegistry();
    EXPECT_EQ(model.Text(ControlId::Edit_SetupUserID), "11111111");
    EXPECT_FALSE(model.ReadingRegistry());
}

// Another program (the command line's "settings set") stores values while this one holds the settings:
// a store here writes only what changed here, so the other program's value stays unless this one changed
// the same value after reading it, and the last change of each value wins. The record follows the controls
// without any store.
TEST_F(SettingsModelTest, AStoreKeepsWhatAnotherProgramStoredMeanwhile) {
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    model.ReadWindowsRegistry();
    struct Case {
        const char* name;
        const char* otherText;
        const char* ownText; // nullptr: not changed here
        const char* stored;
    };
    const Case cases[] = {
        {"ED-G-HDR", "V", nullptr, "V"},
        {"ED-G-TRL", "other", "mine", "mine"},
    };
    for (const Case& c : cases) {
        SettingsModel other;
        other.ReadWindowsRegistry();
        ASSERT_FALSE(other.SetFromDisplay(*FindSetting(c.name), c.otherText));
        ASSERT_TRUE(other.StoreOneSetting(*FindSetting(c.name)));
        if (c.ownText)
            model.SetFromDisplay(*FindSetting(c.name), c.ownText);
    }
    model.SetChecked(ControlId::CheckBox_GeneralHeader, true);
    EXPECT_TRUE(options.GeneralHeader); // at once, before any store
    EXPECT_EQ(options.GeneralTrailerText, "mine");
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    auto key = Key();
    for (const Case& c : cases)
        EXPECT_EQ(key->ReadBinary(c.name), c.stored) << c.name;
    EXPECT_EQ(key->ReadDWord("CB-G-HDR"), 1u);
}

// Every save replaces the file whole, so an unchanged inode means it was not written.
TEST_F(SettingsModelTest, AStoreWithNothingChangedLeavesTheFileAlone) {
    const auto inode = [this] {
        struct stat status {};
        return ::stat(home.StorePath().c_str(), &status) == 0 ? status.st_ino : 0;
    };
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    model.ReadWindowsRegistry();
    const auto before = inode();
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    EXPECT_EQ(inode(), before);
    model.SetChecked(ControlId::CheckBox_EOF, false);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    EXPECT_NE(inode(), before);
}

// A reload (another program's change announced) keeps the port the window holds.
TEST_F(SettingsModelTest, AReloadKeepsTheChosenPort) {
    model.SetPorts({"COM1", "COM3"});
    model.SetItemIndex(ControlId::ComboBox_Port, 1);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    model.ReadWindowsRegistry();
    EXPECT_EQ(model.ComboText(ControlId::ComboBox_Port), "COM3");
    EXPECT_EQ(model.SavedPort(), "COM3");
}

} // namespace
} // namespace tp
