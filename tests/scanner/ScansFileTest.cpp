#include "ScansFile.h"

#include "MemoryFill.h"
#include "PtyClient.h"

#include <gtest/gtest.h>

using namespace tp::scanner;

namespace {

TEST(ScansFile, ReadsEveryLineForm) {
    const auto result = ParseScans("# a comment\n"
                                   "F 0036000291452\r\n"
                                   "\n"
                                   "   # indented comment\n"
                                   "@121526103000 M CODE 39 \n"
                                   "K a\\\\b\\x1Fc\n"
                                   "hex 7F 31 4D41\n",
                                   "scans");
    ASSERT_EQ(result.error, "");
    const ScanList expected = {"F0036000291452", "T121526103000MCODE 39 ",
                               "Ka\\b\x1F"
                               "c",
                               Bytes("7F 31 4D 41")};
    EXPECT_EQ(result.scans, expected);
}

TEST(ScansFile, NamesTheLineOfEachMistake) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"F", "record letter must be followed by one blank and the data"},
        {"F ", "scan without data"},
        {"F0036000291452", "record letter must be followed by one blank"},
        {"T 121526103000F1", "record letter T marks a time stamp"},
        {"@1215261030 F 123", "time stamp \"1215261030\" is not 12 digits"},
        {"@12152610300x F 123", "is not 12 digits"},
        {"@121526103000", "time stamp without a scan"},
        {"M caf\xC3\xA9", "bit 7 set"},
        {"M a\\x80", "bit 7 set"},
        {"M a\\q", "unknown escape"},
        {"hex 4G", "'G' is not a hexadecimal digit"},
        {"hex 4", "odd number of hexadecimal digits"},
        {"hex", "hex line without bytes"},
        {"hex 46 83 31", "byte 83 would end the block early"},
    };
    for (const Case& c : cases) {
        const auto result = ParseScans(std::string("F 123\n# fine\n") + c.line + "\nF 456\n", "memory.scans");
        EXPECT_NE(result.error.find("memory.scans:3: "), std::string::npos)
            << c.line << " -> " << result.error;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.line << " -> " << result.error;
        EXPECT_TRUE(result.scans.empty());
    }
}

TEST(ScansFile, RefusesScansLongerThanABlock) {
    EXPECT_EQ(ParseScans("M " + std::string(126, '1'), "x").error, "");
    EXPECT_NE(ParseScans("M " + std::string(127, '1'), "x").error.find("longer than a block carries"),
              std::string::npos);
    EXPECT_NE(ParseScans("@121526103000 M " + std::string(114, '1'), "x").error.find("x:1:"),
              std::string::npos);
}

TEST(ScansFile, ReadsTheShippedSampleAndNamesAMissingFile) {
    const auto sample = LoadScansFile(TALLYPORT_SOURCE_DIR "/tools/scanner/samples/all-symbologies.scans");
    ASSERT_EQ(sample.error, "");
    std::string letters;
    for (const auto& scan : sample.scans)
        letters += scan[0] == 'T' ? scan[13] : scan[0];
    for (char letter : std::string("BEFIKLMNQ"))
        EXPECT_NE(letters.find(letter), std::string::npos) << letter;
    EXPECT_EQ(LoadScansFile("/nonexistent/x.scans").error, "/nonexistent/x.scans: cannot be read");
}

TEST(MemoryFill, ReachesExactlyTheAskedRecordBytes) {
    for (std::size_t target : {2u, 14u, 15u, 16u, 29u, 30u, 32770u, 65536u}) {
        ScanList scans = {"F 1"};
        ASSERT_EQ(FillToRecordBytes(scans, target), "") << target;
        EXPECT_EQ(RecordBytes(scans), std::max<std::size_t>(target, 3)) << target;
        for (const auto& scan : scans)
            EXPECT_GE(scan.size(), 2u) << target;
    }
    ScanList one = {"F1"};
    EXPECT_NE(FillToRecordBytes(one, 3), "");
}

} // namespace
