#include "app/FormatSettings.h"

#include "barcode/FieldPage.h"
#include "settings/SettingsModel.h"

#include <gtest/gtest.h>

namespace tp::app {
namespace {

TEST(FormatSettings, InitialControlsGiveTheBarcodeAloneAndCRLFWithEOF) {
    const SettingsModel model;
    const OutputFormat format = OutputFormatFromSettings(model);
    EXPECT_EQ(format.Fields, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(format.Separator, "\t");
    const DataFileSettings file = DataFileSettingsFromSettings(model);
    EXPECT_EQ(file.LineEnd, LineEndChoice::CRLF);
    EXPECT_TRUE(file.EOFEnabled);
    EXPECT_EQ(file.EOFText, "1A");
    EXPECT_EQ(file.ExportSeparator, ";");
}

TEST(FormatSettings, ControlsChangedByTheUser) {
    SettingsModel model;
    model.SetItemIndex(ControlId::ComboBox_Field3, 2);
    model.SetChecked(ControlId::RadioButton_FieldSep3, true);
    model.SetChecked(ControlId::RadioButton_General_other, true);
    model.SetText(ControlId::Edit_GeneralExportSeparator, "|");
    model.SetChecked(ControlId::CheckBox_EOF, false);
    EXPECT_EQ(OutputFormatFromSettings(model).Fields, (std::array<std::uint8_t, 4>{1, 0, 2, 0}));
    EXPECT_EQ(OutputFormatFromSettings(model).Separator, ";");
    EXPECT_EQ(RefreshFieldPage(FieldChoices(model), SelectedFieldSeparator(model)).SeparatorVisible,
              (std::array<bool, 3>{false, true, false}));
    const DataFileSettings file = DataFileSettingsFromSettings(model);
    EXPECT_EQ(DataFileLineEnd(file), "|");
    EXPECT_FALSE(file.EOFEnabled);
}

} // namespace
} // namespace tp::app
