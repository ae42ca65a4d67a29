#include "barcode/CheckDigits.h"

#include "barcode/BookNumbers.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(CheckDigits, UPCCheckDigitOfPublishedCodes) {
    // UPC-A numbers printed on packs, last digit removed.
    EXPECT_EQ(UPCCheckDigit("03600029145"), '2');
    EXPECT_EQ(UPCCheckDigit("01234567890"), '5');
    EXPECT_EQ(UPCCheckDigit("04210000526"), '4');
    // A weighted sum that is a multiple of 10 gives 0, not 10.
    EXPECT_EQ(UPCCheckDigit("00000000000"), '0');
    EXPECT_EQ(UPCCheckDigit("0360002914"), 0);
}

TEST(CheckDigits, ExpandUPCEByEveryPattern) {
    struct Case {
        const char* body;
        const char* upca;
    };
    const Case cases[] = {
        {"425261", "042100005264"}, // last digit 0..2: manufacturer ends in that digit
        {"654321", "065100004327"}, {"123453", "012300000451"}, // 3: three manufacturer digits
        {"123454", "012340000053"},                             // 4: four manufacturer digits
        {"123456", "012345000065"},                             // 5..9: five digits (UPC-E 01234565)
        {"654329", "065432000097"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandUPCE(c.body), c.upca) << c.body;
        EXPECT_EQ(UPCECheckDigit(c.body), c.upca[11]) << c.body;
    }
}

TEST(CheckDigits, ExpandUPCELeavesMalformedBodiesAlone) {
    for (const char* body : {"", "12345", "1234567", "12345A", "A23456"}) {
        EXPECT_EQ(ExpandUPCE(body), body);
        EXPECT_EQ(UPCECheckDigit(body), 0) << body;
    }
}

TEST(CheckDigits, ISBNAndISSNCheckCharacters) {
    EXPECT_EQ(ISBNCheckChar("030640615"), '2'); // 0-306-40615-2
    EXPECT_EQ(ISBNCheckChar("074753269"), '9'); // 0-7475-3269-9
    EXPECT_EQ(ISBNCheckChar("316148410"), 'X'); // 3-16-148410-X: remainder 10
    EXPECT_EQ(ISBNCheckChar("000000000"), '0'); // sum a multiple of 11
    EXPECT_EQ(ISSNCheckChar("0317847"), '1');   // 0317-8471
    EXPECT_EQ(ISSNCheckChar("2049363"), '0');   // 2049-3630: sum a multiple of 11
    EXPECT_EQ(ISSNCheckChar("1050124"), 'X');   // 1050-124X
    EXPECT_EQ(ISBNCheckChar("03064061"), 0);
    EXPECT_EQ(ISSNCheckChar("030640615"), 0);
}

TEST(CheckDigits, BookAndSerialPrefixes) {
    EXPECT_TRUE(IsISBN("9780306406157"));
    EXPECT_FALSE(IsISBN("9790306406157")); // 979 books carry no ISBN-10
    EXPECT_FALSE(IsISBN("978030640615"));
    EXPECT_FALSE(IsISBN("97803064061570"));
    EXPECT_FALSE(IsISBN("978030640615A"));
    EXPECT_TRUE(IsISSN("9770317847001"));
    EXPECT_FALSE(IsISSN("9780317847001"));
    EXPECT_EQ(EANToISBN("9780306406157"), "0306406152");
    EXPECT_EQ(EANToISBN("9783161484100"), "316148410X");
    EXPECT_EQ(EANToISSN("9770317847001"), "03178471");
    EXPECT_EQ(EANToISSN("9772049363002"), "20493630");
}

} // namespace
} // namespace tp
