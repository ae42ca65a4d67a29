#include "barcode/UpcEan.h"

#include "settings/WindowStartOptions.h"

#include <functional>
#include <gtest/gtest.h>

namespace tp {
namespace {

struct Converted {
    std::string data, header, ident;
};

Converted Convert(void (*routine)(BarcodeRecord&, const OptionsRecord&), const std::string& data,
                  const std::function<void(OptionsRecord&)>& change = {}) {
    OptionsRecord options = WindowStartOptions();
    if (change)
        change(options);
    BarcodeRecord record;
    record.Data = data;
    routine(record, options);
    return {record.Data, record.Header, record.Ident};
}

TEST(UpcEan, UPCANumberSystemAndCheckDigit) {
    EXPECT_EQ(Convert(ConvertUPCA, "0036000291452").data, "036000291452");
    EXPECT_EQ(Convert(ConvertUPCA, "0036000291452", [](auto& o) { o.UPCA.NumSysAlways = false; }).data,
              "36000291452");
    EXPECT_EQ(Convert(ConvertUPCA, "0036000291452",
                      [](auto& o) {
                          o.UPCA.NumSysAlways = false;
                          o.UPCA.CheckDigit = false;
                      })
                  .data,
              "3600029145");
    // "Only if non-zero" keeps a number system digit other than 0.
    EXPECT_EQ(Convert(ConvertUPCA, "0512345678900", [](auto& o) { o.UPCA.NumSysAlways = false; }).data,
              "512345678900");
    EXPECT_EQ(Convert(ConvertUPCA, "0512345678900", [](auto& o) { o.UPCA.NumberSystem = false; }).data,
              "12345678900");
    EXPECT_EQ(Convert(ConvertUPCA, "0036000291452").ident, "A");
}

TEST(UpcEan, UPCAToEANTakesTheEANPage) {
    const auto out = Convert(ConvertUPCA, "0036000291452", [](auto& o) {
        o.UPCA.ToEAN = true;
        o.EAN13.CheckDigit = false;
        o.EAN13.Header = true;
        o.EAN13.HeaderText = "EAN:";
    });
    EXPECT_EQ(out.data, "003600029145");
    EXPECT_EQ(out.header, "EAN:");
    EXPECT_EQ(out.ident, "F");
}

TEST(UpcEan, UPCEOwnOptions) {
    EXPECT_EQ(Convert(ConvertUPCE, "654321").data, "654321");
    EXPECT_EQ(Convert(ConvertUPCE, "654321",
                      [](auto& o) {
                          o.UPCE.CheckDigit = true;
                          o.UPCE.NumberSystem = true;
                      })
                  .data,
              "06543217");
    EXPECT_EQ(Convert(ConvertUPCE, "425261", [](auto& o) { o.UPCE.CheckDigit = true; }).data, "4252614");
    EXPECT_EQ(Convert(ConvertUPCE, "425261").ident, "E");
}

TEST(UpcEan, UPCEExpandedFollowsTheUPCAPage) {
    auto toUPCA = [](OptionsRecord& o) {
        o.UPCE.ToUPCA = true;
        o.UPCE.Header = true;
        o.UPCE.HeaderText = "never";
    };
    const auto out = Convert(ConvertUPCE, "654321", toUPCA);
    EXPECT_EQ(out.data, "065100004327");
    EXPECT_EQ(out.header, "");
    EXPECT_EQ(out.ident, "A");
    EXPECT_EQ(Convert(ConvertUPCE, "425261", toUPCA).data, "042100005264");
}

TEST(UpcEan, UPCEThatIsNotSixDigitsPassesThrough) {
    auto everything = [](OptionsRecord& o) {
        o.UPCE.ToUPCA = false;
        o.UPCE.CheckDigit = true;
        o.UPCE.NumberSystem = true;
    };
    for (const char* data : {"12345", "1234567", "12345X"}) {
        EXPECT_EQ(Convert(ConvertUPCE, data, everything).data, data);
        const auto expanded = Convert(ConvertUPCE, data, [](auto& o) { o.UPCE.ToUPCA = true; });
        EXPECT_EQ(expanded.data, data);
        EXPECT_EQ(expanded.ident, "E");
    }
}

TEST(UpcEan, EAN13ToISBN) {
    auto isbn = [](std::uint8_t format) {
        return [format](OptionsRecord& o) {
            o.EAN13.ConvertToISBN = true;
            o.ISBN.Format = format;
        };
    };
    const auto dashes = Convert(ConvertEAN13, "9780306406157", isbn(2));
    EXPECT_EQ(dashes.data, "0-30640-615-2");
    EXPECT_EQ(dashes.header, "ISBN ");
    EXPECT_EQ(dashes.ident, "");
    EXPECT_EQ(Convert(ConvertEAN13, "9780306406157", isbn(0)).data, "0306406152");
    EXPECT_EQ(Convert(ConvertEAN13, "9780306406157", isbn(1)).data, "0 30640 615 2");
    EXPECT_EQ(Convert(ConvertEAN13, "9783161484100", isbn(0)).data, "316148410X");
}

TEST(UpcEan, EAN13ToISSN) {
    auto issn = [](std::uint8_t format) {
        return [format](OptionsRecord& o) {
            o.EAN13.ConvertToISBN = true;
            o.ISSN.Format = format;
        };
    };
    const auto dashes = Convert(ConvertEAN13, "9770317847001", issn(1));
    EXPECT_EQ(dashes.data, "0317-8471");
    EXPECT_EQ(dashes.header, "ISSN ");
    EXPECT_EQ(Convert(ConvertEAN13, "9770317847001", issn(0)).data, "03178471");
}

TEST(UpcEan, EAN13NotConvertedFollowsTheEANPage) {
    auto convert = [](OptionsRecord& o) { o.EAN13.ConvertToISBN = true; };
    // 979 books, a non-digit, or the conversion switched off.
    for (const char* data : {"9791234567896", "978030640615X", "4006381333931"}) {
        const auto out = Convert(ConvertEAN13, data, convert);
        EXPECT_EQ(out.data, data);
        EXPECT_EQ(out.ident, "F");
        EXPECT_EQ(out.header, "");
    }
    EXPECT_EQ(Convert(ConvertEAN13, "9780306406157").data, "9780306406157");
    EXPECT_EQ(Convert(ConvertEAN13, "4006381333931", [](auto& o) { o.EAN13.CheckDigit = false; }).data,
              "400638133393");
}

TEST(UpcEan, EAN8CheckDigit) {
    EXPECT_EQ(Convert(ConvertEAN8, "96385074").data, "96385074");
    EXPECT_EQ(Convert(ConvertEAN8, "96385074", [](auto& o) { o.EAN8.CheckDigit = false; }).data, "9638507");
    EXPECT_EQ(Convert(ConvertEAN8, "96385074").ident, "FF");
}

TEST(UpcEan, ShortDataNeverFail) {
    auto allOff = [](OptionsRecord& o) {
        o.UPCA.CheckDigit = false;
        o.UPCA.NumberSystem = false;
        o.EAN13.CheckDigit = false;
        o.EAN8.CheckDigit = false;
    };
    EXPECT_EQ(Convert(ConvertUPCA, "0", allOff).data, "");
    EXPECT_EQ(Convert(ConvertUPCA, "01", allOff).data, "");
    EXPECT_EQ(Convert(ConvertEAN13, "1", allOff).data, "");
    EXPECT_EQ(Convert(ConvertEAN8, "", allOff).data, "");
}

} // namespace
} // namespace tp
