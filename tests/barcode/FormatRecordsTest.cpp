#include "barcode/FormatRecords.h"

#include "RecordBuffer.h"
#include "settings/WindowStartOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace tp {
namespace {

using test::Buffer;
using test::Record;
using test::TimeStamped;
using test::Values;

class FormatRecordsTest : public ::testing::Test {
protected:
    FormatResult Download(const std::vector<std::uint8_t>& buffer) {
        context.KeyboardWedgeMode = false;
        return FormatRecords(buffer, options, format, context);
    }

    FormatResult Wedge(const std::vector<std::uint8_t>& buffer) {
        context.KeyboardWedgeMode = true;
        return FormatRecords(buffer, options, format, context,
                             [this](const std::string& line) { typed.push_back(line); });
    }

    OptionsRecord options = WindowStartOptions();
    OutputFormat format;
    FormatContext context{false, "SN000042", "USER0007", "", ""};
    std::vector<std::string> typed;
};

TEST_F(FormatRecordsTest, DefaultsGiveTheConvertedDataAlone) {
    const auto out = Download(Buffer({Record('F', "0036000291452")}));
    EXPECT_EQ(out.DownloadText, "036000291452\r");
    EXPECT_EQ(out.LastLine, "036000291452");
}

TEST_F(FormatRecordsTest, EveryRecordIsOneLine) {
    const auto out = Download(Buffer({Record('F', "0036000291452"), Record('B', "96385074"),
                                      Record('M', "CODE39"), Record('Z', "other")}));
    EXPECT_EQ(out.DownloadText, "036000291452\r96385074\rCODE39\rother\r");
    EXPECT_EQ(out.LastLine, "other");
}

TEST_F(FormatRecordsTest, EmptyRecordsAreSkipped) {
    context.LastLine = "earlier";
    const auto out = Download(Buffer({Record('F', ""), Record('T', "1231"), Record('M', "")}));
    EXPECT_EQ(out.DownloadText, "");
    EXPECT_EQ(out.LastLine, "earlier");
}

TEST_F(FormatRecordsTest, BarcodeFieldIsHeaderIdentifierDataTrailer) {
    options.GeneralBarcodeID = true;
    options.GeneralHeaderTrailer = false;
    options.UPCA.Header = options.UPCA.Trailer = true;
    options.UPCA.HeaderText = "H1";
    options.UPCA.TrailerText = "T1";
    EXPECT_EQ(Download(Buffer({Record('F', "0036000291452")})).LastLine, "H1A036000291452T1");
    // Letters without a routine have no identifier and no symbology header.
    EXPECT_EQ(Download(Buffer({Record('Z', "raw")})).LastLine, "raw");
}

TEST_F(FormatRecordsTest, CommonHeaderAndTrailerReplaceTheSymbologys) {
    options.GeneralHeaderTrailer = true;
    options.UPCA.Header = options.UPCA.Trailer = true;
    options.UPCA.HeaderText = "H1";
    options.UPCA.TrailerText = "T1";
    EXPECT_EQ(Download(Buffer({Record('F', "0036000291452")})).LastLine, "036000291452");
    options.GeneralHeader = options.GeneralTrailer = true;
    options.GeneralHeaderText = "<";
    options.GeneralTrailerText = ">";
    EXPECT_EQ(Download(Buffer({Record('F', "0036000291452")})).LastLine, "<036000291452>");
    EXPECT_EQ(Download(Buffer({Record('Z', "raw")})).LastLine, "<raw>");
}

TEST_F(FormatRecordsTest, FieldsAndSeparators) {
    options.TimeStampEnable = true;
    options.TimeStampFormat = 1;
    const auto buffer = Buffer({TimeStamped("123126235958", 'B', "96385074")});
    struct Case {
        std::array<std::uint8_t, 4> fields;
        std::string separator;
        std::string line;
    };
    const Case cases[] = {
        {{1, 0, 2, 0}, ",", "96385074,USER0007"}, // an empty slot adds no separator
        {{4, 3, 2, 1}, "\t", "12/31/26 23:59:58\tSN000042\tUSER0007\t96385074"},
        {{0, 0, 0, 3}, ";", "SN000042"},
        {{1, 1, 0, 0}, "", "9638507496385074"},
        {{0, 0, 0, 0}, ",", ""},
        {{1, 9, 0, 2}, " ", "96385074 USER0007"}, // an index that names no field counts as empty
    };
    for (const auto& c : cases) {
        format.Fields = c.fields;
        format.Separator = c.separator;
        EXPECT_EQ(Download(buffer).DownloadText, c.line + "\r");
    }
}

TEST_F(FormatRecordsTest, EmptyValuesKeepTheirSeparator) {
    options.TimeStampEnable = true;
    format.Fields = {1, 4, 2, 0};
    format.Separator = ",";
    context.UserID = "";
    EXPECT_EQ(Download(Buffer({Record('B', "96385074")})).LastLine, "96385074,,");
}

TEST_F(FormatRecordsTest, DisabledTimeStampIsSaidSo) {
    format.Fields = {1, 4, 0, 0};
    const auto out = Download(Buffer({TimeStamped("123126235958", 'B', "96385074")}));
    EXPECT_EQ(out.LastLine, "96385074\t[disabled]");
}

TEST_F(FormatRecordsTest, WedgeModeUsesSetupIdentityAndDeliversOnlyTheLastLine) {
    options.SetupUserID = "WEDGEUID";
    options.SetupSN = "WEDGESN1";
    options.TimeStampEnable = true;
    format.Fields = {2, 3, 1, 4};
    const auto out = Wedge(Buffer({TimeStamped("010227080910", 'F', "0036000291452")}));
    EXPECT_EQ(out.LastLine, "WEDGEUID\tWEDGESN1\t036000291452\t010227");
    EXPECT_EQ(out.DownloadText, "");
    EXPECT_TRUE(typed.empty());

    EXPECT_EQ(Wedge(Buffer({Record('B', "96385074"), Record('M', "LAST")})).LastLine,
              "WEDGEUID\tWEDGESN1\tLAST\t");
}

TEST_F(FormatRecordsTest, HeldBackCode128IsFlushedAsALineOfItsOwn) {
    options.ScannerModel = tp::ScannerModel::R4080;
    options.Code128.FNC2Enable = true;
    options.GeneralBarcodeID = true;
    options.GeneralHeaderTrailer = false;
    options.Code128.Header = true;
    options.Code128.HeaderText = "<";
    format.Fields = {1, 2, 0, 0};
    const auto buffer = Buffer({Record('K', Values({104, 97, 40, 41})), Record('B', "96385074")});

    const auto out = Download(buffer);
    EXPECT_EQ(out.DownloadText, "<KHI\rFF96385074\tUSER0007\r");
    EXPECT_EQ(out.Code128Pending, "");

    const auto wedge = Wedge(buffer);
    EXPECT_EQ(typed, std::vector<std::string>{"<KHI"});
    EXPECT_EQ(wedge.LastLine, "FF96385074\t00000000"); // keyboard mode: the setup user ID
}

TEST_F(FormatRecordsTest, HeldBackCode128JoinsTheNextCode128AcrossRuns) {
    options.ScannerModel = tp::ScannerModel::R4080;
    options.Code128.FNC2Enable = true;
    const auto first = Download(Buffer({Record('K', Values({104, 97, 40}))}));
    EXPECT_EQ(first.DownloadText, "");
    EXPECT_EQ(first.Code128Pending, "H");

    context.Code128Pending = first.Code128Pending;
    // An empty record does not end the hold; the next Code 128 record takes the held text in front.
    const auto second = Download(Buffer({Record('B', ""), Record('K', Values({104, 41}))}));
    EXPECT_EQ(second.DownloadText, "HI\r");
    EXPECT_EQ(second.Code128Pending, "");
}

TEST_F(FormatRecordsTest, Code128ThatDecodesToNothingGivesNoLine) {
    options.ScannerModel = tp::ScannerModel::R4080;
    const auto out = Download(Buffer({Record('K', Values({40, 41})), Record('K', Values({104, 96, 40})),
                                      Record('K', Values({105, 12, 34}))}));
    EXPECT_EQ(out.DownloadText, "1234\r");
}

} // namespace
} // namespace tp
