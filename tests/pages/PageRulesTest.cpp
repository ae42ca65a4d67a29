#include "settings/PageRules.h"

#include "platform/Store.h"
#include "settings/SettingsModel.h"
#include "support/NoticeLog.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace tp {
namespace {

const char* const Stems[] = {"UPCA",    "UPCE",   "EAN13", "EAN8",   "ISBN",   "ISSN",
                             "Code128", "Code39", "ITF",   "Code93", "Codabar"};

class PageRulesTest : public ::testing::Test {
protected:
    bool Enabled(ControlId id) const { return model.Control(id).Enabled; }
    bool Visible(ControlId id) const { return model.Control(id).Visible; }
    // By a name put together from a stem, as the window's names are.
    bool Enabled(const std::string& name) const { return Enabled(RequireControlId(name)); }
    bool Visible(const std::string& name) const { return Visible(RequireControlId(name)); }

    PageRulesTest() { notices.Attach(model); }

    test::TempHome home;
    test::NoticeLog notices;
    SettingsModel model;
    OptionsRecord& options = model.Opts();
};

TEST_F(PageRulesTest, BookNumberPagesNeedBothUpcEanAndTheConversion) {
    struct Case {
        bool upcEan, convert, ean13Page, bookPages;
    };
    for (const Case c : {Case{true, false, true, false}, Case{true, true, true, true},
                         Case{false, true, false, false}, Case{false, false, false, false}}) {
        model.SetChecked(ControlId::CheckBox_SetupEANEnable, c.upcEan);
        model.SetChecked(ControlId::CheckBox_EAN13ConvertToISBN, c.convert);
        SCOPED_TRACE(testing::Message() << "UPC/EAN " << c.upcEan << ", convert " << c.convert);
        for (const ControlId page : {ControlId::TabSheet_UPCA, ControlId::TabSheet_UPCE,
                                     ControlId::TabSheet_EAN13, ControlId::TabSheet_EAN8})
            EXPECT_EQ(Visible(page), c.ean13Page) << page;
        EXPECT_EQ(Visible(ControlId::TabSheet_ISBN), c.bookPages);
        EXPECT_EQ(Visible(ControlId::TabSheet_ISSN), c.bookPages);
    }
    // Ticking UPC / EAN again brings the book number pages back while the conversion stays ticked.
    model.SetChecked(ControlId::CheckBox_EAN13ConvertToISBN, true);
    model.SetChecked(ControlId::CheckBox_SetupEANEnable, true);
    EXPECT_TRUE(Visible(ControlId::TabSheet_ISBN));
}

TEST_F(PageRulesTest, EachPlainSymbologyPageFollowsItsCheckBox) {
    for (const char* stem : {"Code128", "Code39", "Code93", "Codabar", "ITF"}) {
        const std::string box = std::string("CheckBox_Setup") + stem + "Enable";
        const std::string page = std::string("TabSheet_") + stem;
        model.SetChecked(RequireControlId(box), false);
        EXPECT_FALSE(Visible(page)) << page;
        model.SetChecked(RequireControlId(box), true);
        EXPECT_TRUE(Visible(page)) << page;
    }
}

TEST_F(PageRulesTest, SameForAllDisablesEveryPagesHeaderControlsIncludingHiddenPages) {
    ASSERT_FALSE(Visible(ControlId::TabSheet_ISBN));
    auto expectPages = [&](bool enabled) {
        for (const std::string s : Stems)
            for (const std::string& c : {"CheckBox_" + s + "Header", "CheckBox_" + s + "Trailer",
                                         "Edit_" + s + "Header", "Edit_" + s + "Trailer"})
                EXPECT_EQ(Enabled(c), enabled) << c;
        for (const ControlId c : {ControlId::CheckBox_GeneralHeader, ControlId::CheckBox_GeneralTrailer,
                                  ControlId::Edit_GeneralHeader, ControlId::Edit_GeneralTrailer})
            EXPECT_EQ(Enabled(c), !enabled) << c;
    };
    expectPages(false); // ticked at creation
    model.SetChecked(ControlId::CheckBox_GeneralHeaderTrailer, false);
    expectPages(true);
    model.SetChecked(ControlId::CheckBox_GeneralHeaderTrailer, true);
    expectPages(false);
}

TEST_F(PageRulesTest, IdentifierEnableGovernsEveryIdFieldAndTheFlagProcessingReads) {
    for (const std::string s : Stems)
        EXPECT_FALSE(Enabled("Edit_" + s + "BarcodeID")) << s;
    model.SetChecked(ControlId::CheckBox_GeneralBarcodeID, true);
    for (const std::string s : Stems)
        EXPECT_TRUE(Enabled("Edit_" + s + "BarcodeID")) << s;
    EXPECT_TRUE(options.GeneralBarcodeID);
}

TEST_F(PageRulesTest, UpcConversionsVoidTheirPagesWhicheverBoxIsClickedLast) {
    model.SetChecked(ControlId::CheckBox_GeneralHeaderTrailer, false);
    model.SetChecked(ControlId::CheckBox_GeneralBarcodeID, true);
    model.SetChecked(ControlId::CheckBox_UPCAtoEAN, true);
    model.SetChecked(ControlId::CheckBox_UPCEtoUPCA, true);
    // Clicking the header and identifier boxes afterwards does not bring the void controls back.
    model.SetChecked(ControlId::CheckBox_GeneralHeaderTrailer, true);
    model.SetChecked(ControlId::CheckBox_GeneralHeaderTrailer, false);
    model.SetChecked(ControlId::CheckBox_GeneralBarcodeID, false);
    model.SetChecked(ControlId::CheckBox_GeneralBarcodeID, true);
    for (const ControlId c :
         {ControlId::CheckBox_UPCACheckDigit, ControlId::CheckBox_UPCANumberSystem,
          ControlId::RadioButton_UPCANumSysAlways, ControlId::RadioButton_UPCANumSysNZ,
          ControlId::Edit_UPCABarcodeID, ControlId::CheckBox_UPCAHeader, ControlId::Edit_UPCATrailer,
          ControlId::CheckBox_UPCECheckDigit, ControlId::CheckBox_UPCENumberSystem,
          ControlId::Edit_UPCEBarcodeID, ControlId::Edit_UPCEHeader})
        EXPECT_FALSE(Enabled(c)) << c;
    EXPECT_TRUE(Enabled(ControlId::Edit_EAN13Header));

    model.SetChecked(ControlId::CheckBox_UPCAtoEAN, false);
    for (const ControlId c : {ControlId::CheckBox_UPCACheckDigit, ControlId::RadioButton_UPCANumSysNZ,
                              ControlId::Edit_UPCABarcodeID, ControlId::CheckBox_UPCAHeader})
        EXPECT_TRUE(Enabled(c)) << c;
    EXPECT_FALSE(Enabled(ControlId::Edit_UPCEHeader));
}

TEST_F(PageRulesTest, IncludeInDataFollowsCalculateAndOtherFieldFollowsItsButton) {
    for (const char* stem : {"Code39", "ITF", "Codabar"}) {
        const std::string include = std::string("CheckBox_") + stem + "CDInclude";
        EXPECT_FALSE(Enabled(include));
        model.SetChecked(RequireControlId(std::string("CheckBox_") + stem + "CDCalculate"), true);
        EXPECT_TRUE(Enabled(include));
    }
    EXPECT_FALSE(Enabled(ControlId::Edit_GeneralExportSeparator));
    model.SetChecked(ControlId::RadioButton_General_other, true);
    EXPECT_TRUE(Enabled(ControlId::Edit_GeneralExportSeparator));
    model.SetChecked(ControlId::RadioButton_General_LF, true);
    EXPECT_FALSE(Enabled(ControlId::Edit_GeneralExportSeparator));
}

TEST_F(PageRulesTest, EofFieldTakesHexadecimalOnlyAndFollowsItsCheckBox) {
    const std::string message =
        "The selected value is not in hexadecimal format!\r\nDefault (1Ah) value will be used instead.";
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case c :
         {Case{"FF", true}, Case{"0d", true}, Case{"G1", false}, Case{"", false}, Case{" 1", false}}) {
        model.SetText(ControlId::Edit_EOF, c.text);
        EXPECT_EQ(ExitEofField(model), c.accepted ? std::nullopt : std::optional<std::string>(message))
            << c.text;
        EXPECT_EQ(model.Text(ControlId::Edit_EOF), c.accepted ? c.text : "1A") << c.text;
    }
    model.SetText(ControlId::Edit_EOF, "ZZ");
    notices.Clear();
    model.SetChecked(ControlId::CheckBox_EOF, false);
    EXPECT_FALSE(Enabled(ControlId::Edit_EOF));
    EXPECT_EQ(model.Text(ControlId::Edit_EOF), "1A"); // the click runs the field's check too
    EXPECT_EQ(notices.Texts.size(), 1u);
}

TEST_F(PageRulesTest, LengthFieldsTakeOnlyNumbersInTheirRange) {
    struct Case {
        ControlId field;
        const char* text;
        bool accepted;
        const char* range;
    };
    for (const Case c : {Case{ControlId::Edit_Code128LenMin, "0", false, "1...255"},
                         Case{ControlId::Edit_Code128LenMin, "255", true, ""},
                         Case{ControlId::Edit_Code128LenMin, "256", false, "1...255"},
                         Case{ControlId::Edit_Code39LenMax, "", false, "1...64"},
                         Case{ControlId::Edit_Code39LenMax, "x", false, "1...64"},
                         Case{ControlId::Edit_ITFLenMin, "1", false, "2...64"},
                         Case{ControlId::Edit_ITFLenMin, "64", true, ""}}) {
        SCOPED_TRACE(std::string(ControlName(c.field)) + " <- '" + c.text + "'");
        const std::string before = model.Text(c.field);
        model.SetText(c.field, c.text);
        const auto refused = model.ExitLengthField(c.field);
        EXPECT_EQ(model.Text(c.field), c.accepted ? std::string(c.text) : before);
        if (c.accepted)
            EXPECT_FALSE(refused);
        else
            EXPECT_EQ(refused, std::string("You did not enter a number in the range ") + c.range +
                                   " !\r\nPrevious value will be used.");
    }
    EXPECT_EQ(options.Code128LenMin, 255);
    EXPECT_EQ(options.ITFLenMin, 64);
}

// Every enabled and visible state of the model, to compare two models.
std::map<ControlId, std::pair<bool, bool>> States(const SettingsModel& model) {
    std::map<ControlId, std::pair<bool, bool>> states;
    for (const ControlId name : AllControls())
        states[name] = {model.Control(name).Enabled, model.Control(name).Visible};
    return states;
}

TEST_F(PageRulesTest, LoadedSettingsLeaveTheStatesTheRulesGiveWhateverTheOrder) {
    const std::vector<std::pair<ControlId, bool>> values = {{ControlId::CheckBox_UPCAtoEAN, true},
                                                            {ControlId::CheckBox_EAN13ConvertToISBN, true},
                                                            {ControlId::CheckBox_GeneralHeaderTrailer, false},
                                                            {ControlId::CheckBox_GeneralBarcodeID, true},
                                                            {ControlId::CheckBox_SetupCode93Enable, false},
                                                            {ControlId::CheckBox_ITFCDCalculate, true},
                                                            {ControlId::RadioButton_General_other, true},
                                                            {ControlId::CheckBox_UPCEtoUPCA, true}};
    for (const auto& [name, checked] : values)
        model.SetChecked(name, checked);
    ASSERT_TRUE(model.UpdateWindowsRegistry());

    SettingsModel loaded;
    loaded.ReadWindowsRegistry();
    SettingsModel reversed;
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        reversed.SetChecked(value->first, value->second);

    EXPECT_EQ(States(loaded), States(model));
    EXPECT_EQ(States(reversed), States(model));
    EXPECT_TRUE(loaded.Control(ControlId::TabSheet_ISBN).Visible);
    EXPECT_FALSE(loaded.Control(ControlId::TabSheet_Code93).Visible);
    EXPECT_FALSE(loaded.Control(ControlId::Edit_UPCAHeader).Enabled);
    EXPECT_TRUE(loaded.Control(ControlId::Edit_EAN8Header).Enabled);
}

TEST_F(PageRulesTest, TheCommandLinesSetRunsTheRules) {
    ASSERT_TRUE(model.SetFromDisplay(*FindSetting("CB-G-UPC"), "0") == std::nullopt);
    EXPECT_FALSE(Visible(ControlId::TabSheet_EAN8));
    ASSERT_TRUE(model.SetFromDisplay(*FindSetting("CB-G-HDTR"), "0") == std::nullopt);
    EXPECT_TRUE(Enabled(ControlId::Edit_ISSNTrailer));
}

} // namespace
} // namespace tp
