#include "barcode/DataFile.h"

#include "platform/UiService.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tp {
namespace {

namespace fs = std::filesystem;

TEST(DataFileFormat, LinesLineEndsAndEndOfFile) {
    const std::vector<std::string> lines{"123", "456"};
    DataFileSettings settings;
    EXPECT_EQ(DataFileBytes(lines, settings, true), "123\r\n456\r\n\x1A");
    EXPECT_EQ(DataFileBytes(lines, settings, false), "123\r\n456\r\n\x1A");
    EXPECT_EQ(DataFileBytes({}, settings, false), "\x1A");
    settings.EOFEnabled = false;
    EXPECT_EQ(DataFileBytes({}, settings, false), "");

    struct Case {
        LineEndChoice choice;
        std::string separator, lineEnd;
    };
    const Case cases[] = {
        {LineEndChoice::CRLF, ";", "\r\n"}, {LineEndChoice::CR, ";", "\r"},
        {LineEndChoice::LF, ";", "\n"},     {LineEndChoice::HTab, ";", "\t"},
        {LineEndChoice::Other, ";", ";"},   {LineEndChoice::Other, "|x", "|"},
        {LineEndChoice::Other, "", ""},
    };
    for (const auto& c : cases) {
        settings.LineEnd = c.choice;
        settings.ExportSeparator = c.separator;
        EXPECT_EQ(DataFileBytes(lines, settings, false), "123" + c.lineEnd + "456" + c.lineEnd);
    }
}

TEST(DataFileFormat, EndOfFileByteIsHexadecimal) {
    EXPECT_EQ(EndOfFileByte("1A"), 0x1A);
    EXPECT_EQ(EndOfFileByte("1a"), 0x1A);
    EXPECT_EQ(EndOfFileByte("0"), 0x00);
    EXPECT_EQ(EndOfFileByte("FF"), 0xFF);
    for (const char* invalid : {"", "ZZ", "1G", " 1", "100", "-1"})
        EXPECT_FALSE(EndOfFileByte(invalid).has_value()) << invalid;
}

TEST(DataFileFormat, TextModeDropsControlCharactersButTab) {
    const std::vector<std::string> lines{"\x02H1\t123\r\x1F", "caf\xE9"};
    DataFileSettings settings;
    settings.EOFEnabled = false;
    EXPECT_EQ(DataFileBytes(lines, settings, true), "H1\t123\r\ncaf\xE9\r\n");
    EXPECT_EQ(DataFileBytes(lines, settings, false), "\x02H1\t123\r\x1F\r\ncaf\xE9\r\n");
}

TEST(DataFileFormat, SaveAsExtension) {
    EXPECT_EQ(SaveAsFileName("/tmp/data", SaveFilterText), "/tmp/data.txt");
    EXPECT_EQ(SaveAsFileName("/tmp/data", SaveFilterBinary), "/tmp/data.bin");
    EXPECT_EQ(SaveAsFileName("/tmp/data", SaveFilterAny), "/tmp/data");
    EXPECT_EQ(SaveAsFileName("/tmp/data.csv", SaveFilterText), "/tmp/data.csv");
    EXPECT_EQ(SaveAsFileName("/home/u/scans.2026/data", SaveFilterText), "/home/u/scans.2026/data");
}

TEST(DataFileFormat, DownloadTextSplitsAtCarriageReturns) {
    EXPECT_EQ(SplitDownloadText("a\rb\r"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitDownloadText("\r\r"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(SplitDownloadText("a\nb\rc"), (std::vector<std::string>{"a\nb", "c"}));
    EXPECT_TRUE(SplitDownloadText("").empty());
}

TEST(DataFileFormat, DefaultNameIsInTheHomeFolder) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(DefaultDataFileName(), std::string(home) + "/tallyport.txt");
}

class ScriptedUi : public UiService {
public:
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                              MessageButtons) override {
        shown.push_back(caption + ": " + text);
        lastIcon = icon;
        return answer;
    }
    MessageAnswer answer = MessageAnswer::Ok;
    std::vector<std::string> shown;
    MessageIcon lastIcon = MessageIcon::Information;
};

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/tp-datafile-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        folder = templ;
        SetUi(&ui);
    }
    void TearDown() override {
        SetUi(nullptr);
        fs::remove_all(folder);
    }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
    ScriptedUi ui;
    DataFile data;
    DataFileSettings settings;
};

TEST_F(DataFileTest, TwoDownloadsAreSavedTogether) {
    data.AddDownload("123\r");
    data.AddDownload("456\r");
    EXPECT_TRUE(data.DataUnsaved());
    const auto path = (folder / "scans.txt").string();
    ASSERT_TRUE(data.SaveDataFile(path, settings));
    EXPECT_EQ(Contents(path), "123\r\n456\r\n\x1A");
    EXPECT_FALSE(data.DataUnsaved());
    EXPECT_EQ(data.DataFileName(), path);
    EXPECT_EQ(data.Caption(), "Tallyport (" + path + ")");
    EXPECT_TRUE(ui.shown.empty());

    // A download without records still marks the data shown as unsaved.
    data.AddDownload("");
    EXPECT_TRUE(data.DataUnsaved());
}

TEST_F(DataFileTest, EmptyDisplayStaysSaved) {
    data.AddDownload("");
    EXPECT_FALSE(data.DataUnsaved());
    ASSERT_TRUE(data.SaveDataFile((folder / "empty").string(), settings));
    EXPECT_EQ(Contents(folder / "empty"), "\x1A");
}

TEST_F(DataFileTest, SaveAsChoosesTextOrBinaryForLaterSaves) {
    data.AddDownload("\x02H1-123\r");
    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterText, settings));
    EXPECT_TRUE(data.TextFileMode());
    EXPECT_EQ(Contents(folder / "data.txt"), "H1-123\r\n\x1A");
    EXPECT_EQ(data.DataFileName(), (folder / "data.txt").string());

    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterBinary, settings));
    EXPECT_FALSE(data.TextFileMode());
    EXPECT_EQ(Contents(folder / "data.bin"), "\x02H1-123\r\n\x1A");

    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterAny, settings));
    EXPECT_EQ(Contents(folder / "data"), "\x02H1-123\r\n\x1A");
}

TEST_F(DataFileTest, WriteErrorsAreReportedAndNothingIsMarkedSaved) {
    data.AddDownload("123\r");
    ASSERT_TRUE(data.SaveDataFile((folder / "first.txt").string(), settings));
    data.AddDownload("456\r");

    const std::string failing[] = {(folder / "missing" / "scans.txt").string(), folder.string(), "/dev/full"};
    // The name without its folder, and the system's reason.
    const std::string reasons[] = {"scans.txt: No such file or directory",
                                   folder.filename().string() + ": Is a directory",
                                   "full: No space left on device"};
    for (std::size_t i = 0; i < std::size(failing); ++i) {
        ui.shown.clear();
        EXPECT_FALSE(data.SaveDataFile(failing[i], settings)) << failing[i];
        EXPECT_EQ(ui.shown, std::vector<std::string>{"Error: Unable to write file " + reasons[i]});
        EXPECT_EQ(ui.lastIcon, MessageIcon::Warning);
        EXPECT_TRUE(data.DataUnsaved());
        EXPECT_EQ(data.DataFileName(), "");
        EXPECT_EQ(data.Caption(), "Tallyport");
        EXPECT_EQ(data.Lines().size(), 2u);
    }
}

TEST_F(DataFileTest, NewAsksBeforeDiscardingUnsavedData) {
    data.AddDownload("123\r");
    ui.answer = MessageAnswer::No;
    EXPECT_FALSE(data.NewData());
    EXPECT_EQ(data.Lines().size(), 1u);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0],
              "Warning: Your downloaded data has not been saved yet. Do you really want to erase the data?");

    ui.answer = MessageAnswer::Yes;
    EXPECT_TRUE(data.NewData());
    EXPECT_TRUE(data.Lines().empty());
    EXPECT_FALSE(data.DataUnsaved());

    ui.shown.clear();
    EXPECT_TRUE(data.NewData()); // nothing unsaved: no question
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace tp
