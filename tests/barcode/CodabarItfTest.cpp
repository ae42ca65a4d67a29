#include "barcode/Codabar.h"
#include "barcode/Code93AndITF.h"
#include "settings/WindowStartOptions.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

std::string Codabar(const std::string& data, std::uint8_t style, bool removeCheck = false) {
    OptionsRecord options = WindowStartOptions();
    options.Codabar.StartStop = style;
    options.Codabar.CDCalculate = removeCheck;
    BarcodeRecord record;
    record.Data = data;
    ConvertCodabar(record, options);
    return record.Data;
}

TEST(Codabar, StartStopStyles) {
    EXPECT_EQ(Codabar("A1234B", 0), "1234");
    EXPECT_EQ(Codabar("A1234B", 1), "A1234B");
    EXPECT_EQ(Codabar("A1234B", 2), "\x11"
                                    "1234\x12");
    EXPECT_EQ(Codabar("C1234D", 2), "\x13"
                                    "1234\x14");
    EXPECT_EQ(Codabar("A1234B", 3), "a1234n");
    EXPECT_EQ(Codabar("C1234D", 3), "c1234e");
    EXPECT_EQ(Codabar("D1234A", 3), "d1234t");
    EXPECT_EQ(Codabar("B1234C", 3), "b1234*");
    EXPECT_EQ(Codabar("A1234X", 3), "a1234X"); // only A..D have a lower-case stop form
}

TEST(Codabar, CheckCharacterStandsBeforeTheStop) {
    EXPECT_EQ(Codabar("A12345B", 0, true), "1234");
    EXPECT_EQ(Codabar("A12345B", 1, true), "A1234B");
}

TEST(Codabar, ShortDataNeverFail) {
    EXPECT_EQ(Codabar("A", 0, true), "");
    EXPECT_EQ(Codabar("A", 2), "\x11");
    EXPECT_EQ(Codabar("A", 3), "a");
    EXPECT_EQ(Codabar("AB", 0, true), "");
}

TEST(InterleavedAndCode93, Options) {
    OptionsRecord options = WindowStartOptions();
    BarcodeRecord record;
    auto itf = [&](const std::string& data) {
        record.Data = data;
        ConvertITF(record, options);
        return record.Data;
    };
    EXPECT_EQ(itf("0123456789"), "0123456789");
    options.ITF.RemoveLdg0 = true;
    EXPECT_EQ(itf("0123456789"), "123456789");
    EXPECT_EQ(itf("00123456"), "0123456"); // one zero only
    options.ITF.CDCalculate = true;
    EXPECT_EQ(itf("01234565"), "123456");
    options.ITF.CDInclude = true;
    EXPECT_EQ(itf("01234565"), "1234565");
    EXPECT_EQ(record.Ident, "I");

    record.Data = "TEST93";
    ConvertCode93(record, options);
    EXPECT_EQ(record.Data, "TEST93");
    EXPECT_EQ(record.Ident, "L");
}

} // namespace
} // namespace tp
