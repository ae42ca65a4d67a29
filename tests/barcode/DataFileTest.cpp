#include "barcode/DataFile.h"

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

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/tp-datafile-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        folder = templ;
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
    DataFile data;
    DataFileSettings settings;
};

TEST_F(DataFileTest, TwoDownloadsAreSavedTogether) {
    data.AddDownload("123\r");
    data.AddDownload("456\r");
    EXPECT_TRUE(data.DataUnsaved());
    const auto path = (folder / "scans.txt").string();
    ASSERT_TRUE(data.SaveDataFile(path, settings).Ok());
    EXPECT_EQ(Contents(path), "123\r\n456\r\n\x1A");
    EXPECT_FALSE(data.DataUnsaved());
    EXPECT_EQ(data.DataFileName(), path);
    EXPECT_EQ(data.Caption(), "Tallyport (" + path + ")");

    // A download without records still marks the data shown as unsaved.
    data.AddDownload("");
    EXPECT_TRUE(data.DataUnsaved());

    data.ClearData();
    EXPECT_TRUE(data.Lines().empty());
    EXPECT_FALSE(data.DataUnsaved());
    EXPECT_EQ(data.Caption(), "Tallyport");
}

TEST_F(DataFileTest, EmptyDisplayStaysSaved) {
    data.AddDownload("");
    EXPECT_FALSE(data.DataUnsaved());
    ASSERT_TRUE(data.SaveDataFile((folder / "empty").string(), settings).Ok());
    EXPECT_EQ(Contents(folder / "empty"), "\x1A");
}

TEST_F(DataFileTest, SaveAsChoosesTextOrBinaryForLaterSaves) {
    data.AddDownload("\x02H1-123\r");
    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterText, settings).Ok());
    EXPECT_TRUE(data.TextFileMode());
    EXPECT_EQ(Contents(folder / "data.txt"), "H1-123\r\n\x1A");
    EXPECT_EQ(data.DataFileName(), (folder / "data.txt").string());

    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterBinary, settings).Ok());
    EXPECT_FALSE(data.TextFileMode());
    EXPECT_EQ(Contents(folder / "data.bin"), "\x02H1-123\r\n\x1A");

    ASSERT_TRUE(data.SaveAs((folder / "data").string(), SaveFilterAny, settings).Ok());
    EXPECT_EQ(Contents(folder / "data"), "\x02H1-123\r\n\x1A");
}

TEST_F(DataFileTest, WriteErrorsAreReportedAndNothingIsMarkedSaved) {
    data.AddDownload("123\r");
    ASSERT_TRUE(data.SaveDataFile((folder / "first.txt").string(), settings).Ok());
    data.AddDownload("456\r");

    const std::string failing[] = {(folder / "missing" / "scans.txt").string(), folder.string(), "/dev/full"};
    // The name without its folder, and the system's reason.
    const std::string reasons[] = {"scans.txt: No such file or directory",
                                   folder.filename().string() + ": Is a directory",
                                   "full: No space left on device"};
    for (std::size_t i = 0; i < std::size(failing); ++i) {
        EXPECT_EQ(data.SaveDataFile(failing[i], settings).Failure, "Unable to write file " + reasons[i])
            << failing[i];
        EXPECT_TRUE(data.DataUnsaved());
        EXPECT_EQ(data.DataFileName(), "");
        EXPECT_EQ(data.Caption(), "Tallyport");
        EXPECT_EQ(data.Lines().size(), 2u);
    }
}

} // namespace
} // namespace tp
