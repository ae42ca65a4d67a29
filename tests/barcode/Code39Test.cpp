#include "barcode/Code39.h"

#include "settings/WindowStartOptions.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(Code39, FullASCIIPairs) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"+H+E+L+L+O", "hello"},
        {"/KA", "+A"}, // "/K" gives "+", which does not start another pair
        {"%U", ""},
        {"$A$Z", "\x01\x1A"},
        {"%A%E", "\x1B\x1F"},
        {"/A/L/Z", "!,:"},
        {"%F%J%V%K%O%W", ";?@[_`"},
        {"%P%Q%R%S%T", "{|}~\x7F"},
        {"$M$J", "\r\n"},
        {"CODE 39", "CODE 39"},
        {"/P%X+1$", "/P%X+1$"}, // pairs that encode nothing, and a shift character at the end
        {"12/O05/O2026", "12/05/2026"},
        {"/M/N/O", "-./"},
        {"/OO", "/O"}, // a decoded "/" does not start another pair
        {"//O", "//"},
        {"++A", "+a"},
        {"%%V", "%@"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code39FullASCII(c.in), c.out) << c.in;
}

TEST(Code39, OptionsInOrder) {
    OptionsRecord options = WindowStartOptions();
    options.Code39.FullASCII = true;
    options.Code39.CDCalculate = true;
    options.Code39.StSt = true;
    BarcodeRecord record;
    record.Data = "+A+B/K"; // "ab+" with the check character "+" last
    ConvertCode39(record, options);
    EXPECT_EQ(record.Data, "*ab*");
    EXPECT_EQ(record.Ident, "M");

    options.Code39.CDInclude = true;
    record.Data = "+A+B/K";
    ConvertCode39(record, options);
    EXPECT_EQ(record.Data, "*ab+*");

    options = WindowStartOptions();
    record.Data = "+A+B";
    ConvertCode39(record, options);
    EXPECT_EQ(record.Data, "+A+B");
}

} // namespace
} // namespace tp
