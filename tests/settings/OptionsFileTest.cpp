#include "settings/OptionsFile.h"

#include "platform/Store.h"
#include "settings/Autostart.h"
#include "settings/MemoryStoreKey.h"
#include "settings/OptionsFileFormat.h"
#include "settings/OptionsFileReader.h"
#include "settings/SettingsModel.h"
#include "support/FileSizeLimit.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

const std::string Header = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n";

KeyValue Binary(const std::string& name, const std::string& bytes) {
    return {name, StoreValueType::Binary, 0, bytes};
}

TEST(OptionsFileFormatTest, EntriesOfEachType) {
    struct Case {
        KeyValue value;
        std::string entry;
    };
    const Case cases[] = {
        {{"RB-G-CRLF", StoreValueType::DWord, 1, {}}, "\"RB-G-CRLF\"=dword:00000001\r\n"},
        {{"Mode", StoreValueType::DWord, 13, {}}, "\"Mode\"=dword:0000000D\r\n"},
        {{"WindowXPos", StoreValueType::DWord, 0xFFFFFFFF, {}}, "\"WindowXPos\"=dword:FFFFFFFF\r\n"},
        {Binary("ED-G-HDR", ""), "\"ED-G-HDR\"=hex:\r\n"},
        {Binary("VA-SCAMOD", "R"), "\"VA-SCAMOD\"=hex:52\r\n"},
        {{"DBUGFN", StoreValueType::Text, 0, "C:\\a \"b\".log"}, "\"DBUGFN\"=\"C:\\a \"b\".log\"\r\n"},
        {{"X", StoreValueType::None, 0, {}}, "\"X\"=\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOptionsEntry(c.value), c.entry) << c.value.Name;
}

// Number of bytes on each physical line of a hex entry.
std::vector<std::size_t> BytesPerLine(const std::string& entry) {
    std::vector<std::size_t> counts;
    std::size_t start = 0;
    while (start < entry.size()) {
        const std::size_t end = entry.find("\r\n", start);
        const std::string line = entry.substr(start, end - start);
        std::size_t pairs = 0;
        for (std::size_t i = line.rfind(':') == std::string::npos || start > 0 ? 0 : line.rfind(':') + 1;
             i + 1 < line.size(); ++i)
            if (std::isxdigit(static_cast<unsigned char>(line[i])) &&
                std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
                (i + 2 == line.size() || line[i + 2] == ',' || line[i + 2] == '\\')) {
                ++pairs;
                ++i;
            }
        counts.push_back(pairs);
        start = end + 2;
    }
    return counts;
}

TEST(OptionsFileFormatTest, LongByteBlocksBreakAtTheColumnLimit) {
    EXPECT_EQ(BytesPerLine(FormatOptionsEntry(Binary("ED-G-HDR", std::string(32, 'A')))),
              (std::vector<std::size_t>{21, 11}));
    EXPECT_EQ(BytesPerLine(FormatOptionsEntry(Binary("SG-KB-KEYMAP", std::string(128, '\0')))),
              (std::vector<std::size_t>{20, 25, 25, 25, 25, 8}));
    // The last byte crossing the limit still breaks: a continuation line of two blanks closes the entry.
    const std::string exact = FormatOptionsEntry(Binary("ED-G-HDR", std::string(21, 'A')));
    EXPECT_EQ(exact.substr(exact.size() - 12), "41,41\\\r\n  \r\n");
    EXPECT_EQ(FormatOptionsEntry(Binary("ED-G-HDR", std::string(2, '\x0f'))), "\"ED-G-HDR\"=hex:0F,0F\r\n");
    // The column counter is one byte: a 250-character name starts at column 1 after the wrap.
    const std::string longName(250, 'n');
    EXPECT_EQ(BytesPerLine(FormatOptionsEntry(Binary(longName, std::string(30, 'B'))))[0], 26u);
}

TEST(OptionsFileFormatTest, RegExtensionOnlyWhenThePathHasNoDot) {
    EXPECT_EQ(OptionsFileName("/home/u/opts"), "/home/u/opts.reg");
    EXPECT_EQ(OptionsFileName("/home/u/my.folder/opts"), "/home/u/my.folder/opts");
    EXPECT_EQ(OptionsFileName("/home/u/opts.txt"), "/home/u/opts.txt");
}

TEST(OptionsFileReaderTest, HeaderMustMatchExactly) {
    EXPECT_TRUE(ParseOptionsFile(Header).Valid);
    EXPECT_TRUE(ParseOptionsFile("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]").Valid);
    for (const std::string& bad :
         {std::string("REGEDIT4 \r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"),
          std::string("REGEDIT4\r\n \r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"),
          std::string("regedit4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n"),
          std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Norvane\\Other]\r\n"),
          std::string("REGEDIT4\r\n\r\n"), std::string()}) {
        const auto parsed = ParseOptionsFile(bad);
        EXPECT_FALSE(parsed.Valid) << bad;
        EXPECT_EQ(parsed.Error, "Invalid file format!");
    }
}

// Files of other registry editors are still refused, but the message says what was found.
TEST(OptionsFileReaderTest, OtherRegistryFileFormsAreNamed) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]";
    auto utf16 = [](const std::string& text, bool bigEndian) {
        std::string wide = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : text)
            wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return wide;
    };
    const std::string expected = "Expected: 8-bit text without a byte order mark whose first three lines are "
                                 "\"REGEDIT4\", an empty line and \"" +
                                 key + "\".";
    const struct {
        std::string text;
        std::string found;
    } cases[] = {
        {"\xEF\xBB\xBF" + Header, "The file begins with a UTF-8 byte order mark."},
        {utf16("Windows Registry Editor Version 5.00\r\n\r\n" + key + "\r\n", false),
         "The file is UTF-16 text (little-endian, with a byte order mark), as newer registry editors "
         "save it, and begins with the line \"Windows Registry Editor Version 5.00\" of newer registry "
         "editors."},
        {utf16(Header, true),
         "The file is UTF-16 text (big-endian, with a byte order mark), as newer registry editors save it."},
        {"Windows Registry Editor Version 5.00\r\n\r\n" + key + "\r\n",
         "The file begins with the line \"Windows Registry Editor Version 5.00\" of newer registry editors."},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseOptionsFile(c.text);
        EXPECT_FALSE(parsed.Valid);
        EXPECT_EQ(parsed.Error, "Invalid file format!\r\n" + c.found + "\r\n" + expected);
    }
}

TEST(OptionsFileReaderTest, EveryOtherLineMustBeAValueOfTheSettingsKeyInItsForm) {
    struct Case {
        std::string body;
        std::string reason; // empty: accepted
    };
    const Case cases[] = {
        {"\"CB-G-EOF\"=dword:00000000\r\n\"ED-G-HDR\"=hex:41,\\\r\n  42\r\n; note\r\n\r\n", ""},
        {"\"Unknown\"=\"any text\"\r\n", ""},
        {"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"Tallyport\"=\"x\"\r\n",
         "line 4 names a key other than the settings key"},
        {"\"A\"=\"ok\"\r\n[-HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n",
         "line 5 names a key other than the settings key"},
        {"RB-G-CRLF=dword:1\r\n", "line 4 is not a value of the settings key"},
        {"\"RB-G-CRLF\"=-\r\n", "line 4 has a value of a form that cannot be loaded"},
        {"\"RB-G-CRLF\"=dword:123456789\r\n", "line 4 has a value of a form that cannot be loaded"},
        {"\"O\"=hex(2):41,00\r\n", "line 4 has a value of a form that cannot be loaded"},
        {"\"ED-G-HDR\"=hex:4G\r\n", "line 4 holds something that is no byte"},
        // What a file cut short ends in: half a byte, a byte list ending in a comma, no line end.
        {"\"ED-G-HDR\"=hex:4\r\n", "line 4 holds something that is no byte"},
        {"\"ED-G-HDR\"=hex:41,4\r\n", "line 4 holds something that is no byte"},
        {"\"ED-G-HDR\"=hex:41,\r\n", "line 4 holds something that is no byte"},
        {"\"ED-G-HDR\"=hex:41,\\\r\n  4\r\n", "line 4 holds something that is no byte"},
        {"\"CB-G-EOF\"=dword:00000000\r\n\"RB-G-CRLF\"=dword:0000", "line 5 ends without a line end"},
        {"\"ED-G-HDR\"=hex:41,42", "line 4 ends without a line end"},
        {"\"ED-G-HDR\"=hex:41,\\\r\n", "line 4 continues past the end of the file"},
        {"\"RB-G-CRLF\"=hex:01\r\n", "line 4 gives \"RB-G-CRLF\" a value that is not dword:"},
        {"\"ED-G-UID\"=\"12345678\"\r\n", "line 4 gives \"ED-G-UID\" a value that is not hex:"},
        {"\"VA-SCAMOD\"=hex:52,52\r\n", "line 4 gives \"VA-SCAMOD\" a value that is not hex: with one byte"},
        {"\"A\"=dword:00000001\r\n", "line 4 gives \"A\" a value that is not a text"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseOptionsFile(Header + c.body);
        EXPECT_EQ(parsed.Valid, c.reason.empty()) << c.body;
        if (!c.reason.empty()) {
            EXPECT_NE(parsed.Error.find(c.reason), std::string::npos) << parsed.Error;
            EXPECT_TRUE(parsed.Values.empty() || !parsed.Valid);
        }
    }
    const auto accepted = ParseOptionsFile(Header + cases[0].body);
    ASSERT_EQ(accepted.Values.size(), 2u);
    EXPECT_EQ(accepted.Values[1].Bytes, "AB");
}

TEST(OptionsFileReaderTest, ReadsBackWhateverTheWriterWrites) {
    const KeyValueList values = {
        {"O", StoreValueType::Text, 0, "text with \"quotes\" and a \\ backslash\\"},
        {"Empty", StoreValueType::Text, 0, ""},
        {"WindowXPos", StoreValueType::DWord, 0x80000000u, {}},
        Binary("SG-KB-KEYMAP", std::string(128, '\xA5')),
        Binary("ED-G-HDR", std::string(21, 'A')),
        Binary("ED-G-TRL", ""),
        Binary(std::string(250, 'n'), std::string(300, '\x01')),
        Binary("Big", std::string(5000, '\xFE')), // written whole, not as an empty "hex:"
    };
    const auto parsed = ParseOptionsFile(FormatOptionsFile(values));
    ASSERT_TRUE(parsed.Valid) << parsed.Error;
    ASSERT_EQ(parsed.Values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(parsed.Values[i].Name, values[i].Name);
        EXPECT_EQ(parsed.Values[i].Type, values[i].Type);
        EXPECT_EQ(parsed.Values[i].DWord, values[i].DWord);
        EXPECT_EQ(parsed.Values[i].Bytes, values[i].Bytes) << values[i].Name;
    }
}

TEST(OptionsFileReaderTest, NameGivenTwiceKeepsTheLaterValueWithItsOwnType) {
    const auto parsed = ParseOptionsFile(Header + "\"CB-X\"=dword:00000001\r\n\"CB-X\"=hex:36\r\n");
    ASSERT_TRUE(parsed.Valid);
    const MemoryStoreKey key(MemoryValues(parsed.Values));
    EXPECT_EQ(FormatOptionsFile(ReadAllValues(key)), Header + "\"CB-X\"=hex:36\r\n");
    ASSERT_EQ(key.ValueNames().size(), 1u);
    EXPECT_FALSE(key.ReadDWord("CB-X"));
}

class OptionsFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return home.Root() + "/" + name; }

    test::TempHome home;
    SettingsModel model;
    OptionsRecord& options = model.Opts();
};

TEST_F(OptionsFileTest, ExportImportExportGivesTheSameBytes) {
    model.SetText(ControlId::Edit_GeneralHeader, std::string(32, 'H'));
    model.SetChecked(ControlId::RadioButton_KBTerminatorTab, true);
    options.ScannerModel = tp::ScannerModel::R4020;
    ASSERT_TRUE(ExportOptions(model, Path("first.reg")).Ok());
    const std::string first = test::ReadFile(Path("first.reg"));
    EXPECT_EQ(first.rfind(Header, 0), 0u);
    EXPECT_NE(first.find("\"RB-KB-TAB\"=dword:00000001\r\n"), std::string::npos);
    EXPECT_NE(first.find("\"VA-SCAMOD\"=hex:52\r\n"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 2), "\r\n");
    EXPECT_NE(first.substr(first.size() - 4), "\r\n\r\n");

    // Into a fresh store, through the program's own merge, and out again.
    test::TempHome other;
    test::WriteFile(other.Root() + "/first.reg", first);
    SettingsModel otherModel;
    ASSERT_TRUE(ImportOptions(otherModel, other.Root() + "/first.reg").Ok());
    auto key = otherModel.OpenSettingsKey(false);
    ASSERT_TRUE(key);
    EXPECT_EQ(FormatOptionsFile(ReadAllValues(*key)), first);
}

TEST_F(OptionsFileTest, FileNamingAnotherKeyChangesNothing) {
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    const std::string storeBefore = test::ReadFile(home.StorePath());
    const std::string entryBefore = test::ReadFile(AutostartEntryPath());
    test::WriteFile(Path("evil.reg"),
                    Header + "\"CB-G-C39\"=dword:00000000\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
                             "\"Tallyport\"=\"\\\"/tmp/evil\\\" \\\"STARTUP\\\"\"\r\n");
    model.SetChecked(ControlId::CheckBox_SetupCode39Enable,
                     false); // shows that the load reads the store again

    const Outcome loaded = LoadOptions(model, Path("evil.reg"));
    EXPECT_NE(loaded.Failure.find("line 5 names a key other than the settings key"), std::string::npos);
    EXPECT_EQ(test::ReadFile(home.StorePath()), storeBefore);
    EXPECT_EQ(test::ReadFile(AutostartEntryPath()), entryBefore);
    EXPECT_TRUE(model.Checked(ControlId::CheckBox_SetupCode39Enable));
}

TEST_F(OptionsFileTest, DebugSwitchesInAFileAreNotLoaded) {
    test::WriteFile(Path("debug.reg"), Header +
                                           "\"DBUG\"=dword:00000001\r\n"
                                           "\"DBUGFN\"=\"" +
                                           home.Root() +
                                           "/.bashrc\"\r\n"
                                           "\"ED-G-HDR\"=hex:24,28,29\r\n");
    EXPECT_TRUE(ImportOptions(model, Path("debug.reg")).Ok());
    auto key = StoreKey::Open(SettingsKeyPath, false);
    EXPECT_FALSE(key->HasValue("DBUG"));
    EXPECT_FALSE(key->HasValue("DBUGFN"));
    EXPECT_EQ(key->ReadBinary("ED-G-HDR"), "$()");
}

TEST_F(OptionsFileTest, ImportMessages) {
    test::WriteFile(Path("bad.reg"),
                    "REGEDIT4\r\n \r\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\r\n");
    EXPECT_EQ(ImportOptions(model, Path("bad.reg")).Failure, "Invalid file format!");
    EXPECT_EQ(ImportOptions(model, Path("missing.reg")).Failure, "Unable to read options file!");
    // A folder cannot be read as a file.
    EXPECT_EQ(ImportOptions(model, home.Root()).Failure, "Unable to read options file!");
}

TEST_F(OptionsFileTest, LoadMergesAndReadsTheSettingsAgain) {
    test::WriteFile(Path("opts.reg"),
                    Header + "\"ED-I-LMAX\"=hex:34,30\r\n\"RB-KB-NONE\"=dword:00000001\r\n");
    EXPECT_TRUE(LoadOptions(model, Path("opts.reg")).Ok());
    EXPECT_EQ(options.ITFLenMax, 40);
    EXPECT_TRUE(model.Checked(ControlId::RadioButton_KBTerminatorNone));
    auto key = StoreKey::Open(SettingsKeyPath, false);
    EXPECT_EQ(key->ReadBinary("ED-I-LMAX"), "40");
}

TEST_F(OptionsFileTest, AnExportThatFailsLeavesTheOldFileWhole) {
    const std::string old = Header + "\"ED-G-HDR\"=hex:41\r\n";
    test::WriteFile(Path("opts.reg"), old);
    ASSERT_TRUE(model.UpdateWindowsRegistry());
    Outcome exported;
    {
        const test::FileSizeLimit disk(1024); // the export is several kilobytes
        exported = ExportOptions(model, Path("opts.reg"));
    }
    EXPECT_EQ(test::ReadFile(Path("opts.reg")), old);
    EXPECT_NE(exported.Failure.find("File too large"), std::string::npos) << exported.Failure;
}

TEST_F(OptionsFileTest, ExportToAFolderThatDoesNotExistIsReported) {
    const Outcome exported = ExportOptions(model, Path("no/such/folder/opts.reg"));
    EXPECT_NE(exported.Failure.find("no/such/folder/opts.reg"), std::string::npos);
}

} // namespace
} // namespace tp
