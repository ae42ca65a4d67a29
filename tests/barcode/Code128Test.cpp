#include "barcode/Code128.h"

#include "RecordBuffer.h"
#include "settings/WindowStartOptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace tp {
namespace {

using test::Values;

// A complete symbol as an encoder lays it out (start, data values, check value; the stop pattern
// carries no value). The scanner hands over everything but the check value; dropping it here after
// proving it right keeps the fixtures honest.
std::string AsScanned(const std::vector<int>& symbol) {
    int sum = symbol.front();
    for (std::size_t i = 1; i + 1 < symbol.size(); ++i)
        sum += static_cast<int>(i) * symbol[i];
    EXPECT_EQ(sum % 103, symbol.back()) << "fixture is not a valid Code 128 symbol";
    std::string values;
    for (std::size_t i = 0; i + 1 < symbol.size(); ++i)
        values += static_cast<char>(symbol[i]);
    return values;
}

std::string Decode(const std::string& values, bool fnc2 = false, bool ignoreFnc3 = false) {
    std::string pending;
    return DecodeCode128(values, fnc2, ignoreFnc3, pending);
}

TEST(Code128, DecodesSymbolsOfRealEncoders) {
    struct Case {
        std::vector<int> symbol;
        std::string text;
    };
    const Case cases[] = {
        {{104, 40, 41, 20}, "HI"},                                       // Start B
        {{105, 12, 34, 82}, "1234"},                                     // Start C
        {{104, 48, 42, 42, 17, 18, 19, 35, 55}, "PJJ123C"},              // Start B, mixed
        {{105, 102, 1, 9, 50, 11, 1, 53, 0, 3, 71}, "0109501101530003"}, // GS1-128: FNC1 is not text
        {{103, 33, 34, 35, 99, 12, 34, 56, 22}, "ABC123456"},            // A, then Code C for the digits
        {{105, 1, 23, 100, 65, 66, 67, 2}, "0123abc"},                   // C, then Code B
        {{103, 33, 73, 34, 75}, "A\tB"},                                 // A: 64..95 are control codes
        {{103, 33, 98, 65, 34, 45}, "AaB"},                              // A with Shift: one value read in B
        {{104, 65, 98, 77, 66, 36}, "a\rb"},                             // B with Shift: one value read in A
        {{104, 33, 101, 73, 100, 34, 98}, "A\tB"},                       // B, Code A, Code B
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(AsScanned(c.symbol)), c.text) << c.text;
}

TEST(Code128, WithoutStartValueNothingIsDecoded) {
    std::string pending = "held";
    EXPECT_EQ(DecodeCode128("", false, false, pending), "");
    EXPECT_EQ(DecodeCode128(Values({40, 41}), false, false, pending), "");
    EXPECT_EQ(DecodeCode128(Values({106, 40}), false, false, pending), "");
    EXPECT_EQ(pending, "held");
}

TEST(Code128, ShiftSurvivesControlValuesAndActsOnce) {
    // FNC1 between Shift and its value: the value is still read in the other set, the next one not.
    EXPECT_EQ(Decode(Values({103, 98, 102, 65, 65})), "a\x01");
    // In set C the values 96..99 are digits.
    EXPECT_EQ(Decode(Values({105, 96, 97, 98, 99})), "96979899");
    // Values without a character in the current set give nothing.
    EXPECT_EQ(Decode(Values({103, 96 + 7, 33})), "A");
}

TEST(Code128, FNC3DeletesTheLabelUnlessIgnored) {
    const std::string values = Values({104, 40, 96, 41});
    std::string pending = "kept";
    EXPECT_EQ(DecodeCode128(values, false, false, pending), "");
    EXPECT_EQ(pending, "kept");
    EXPECT_EQ(Decode(values, false, true), "HI");
    EXPECT_EQ(Decode(Values({105, 96, 12})), "9612"); // FNC3 exists in A and B only
}

TEST(Code128, FNC2HoldsTextForTheNextSymbol) {
    std::string pending;
    EXPECT_EQ(DecodeCode128(Values({104, 97, 40}), true, false, pending), "");
    EXPECT_EQ(DecodeCode128(Values({104, 97, 41}), true, false, pending), "");
    EXPECT_EQ(pending, "HI");
    EXPECT_EQ(DecodeCode128(Values({105, 12, 34}), true, false, pending), "HI1234");
    EXPECT_EQ(pending, "");
    // With FNC2 disabled the value is skipped and the symbol stands alone.
    EXPECT_EQ(DecodeCode128(Values({104, 97, 40}), false, false, pending), "H");
}

TEST(Code128, LongSymbolStringsAreDecodedWhole) {
    std::string values(1, static_cast<char>(104));
    values.append(299, static_cast<char>(33));
    EXPECT_EQ(Decode(values), std::string(299, 'A'));
    std::string exactly256(1, static_cast<char>(104));
    exactly256.append(255, static_cast<char>(34));
    EXPECT_EQ(Decode(exactly256), std::string(255, 'B'));
}

TEST(Code128, OnlyTheR4080SendsSymbolValues) {
    OptionsRecord options = WindowStartOptions();
    std::string pending;
    BarcodeRecord record;
    record.Data = Values({104, 40, 41});
    options.ScannerModel = tp::ScannerModel::R4080;
    ConvertCode128(record, options, pending);
    EXPECT_EQ(record.Data, "HI");
    EXPECT_EQ(record.Ident, "K");

    for (std::uint8_t model : {std::uint8_t('R'), std::uint8_t(0)}) {
        options.ScannerModel = ScannerModelFromLetter(model);
        record.Data = "HELLO-128";
        ConvertCode128(record, options, pending);
        EXPECT_EQ(record.Data, "HELLO-128");
    }
}

} // namespace
} // namespace tp
