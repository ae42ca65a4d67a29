#include "barcode/FormatSettings.h"

#include "barcode/FieldPage.h"
#include "settings/SettingsModel.h"

#include <string>

namespace tp {

std::array<int, 4> FieldChoices(const SettingsModel& model) {
    std::array<int, 4> choices{};
    for (std::size_t slot = 0; slot < choices.size(); ++slot)
        choices[slot] = model.ItemIndex("ComboBox_Field" + std::to_string(slot + 1));
    return choices;
}

FieldSeparator SelectedFieldSeparator(const SettingsModel& model) {
    for (int i = 0; i <= 4; ++i)
        if (model.Checked("RadioButton_FieldSep" + std::to_string(i)))
            return static_cast<FieldSeparator>(i);
    return FieldSeparator::Tab;
}

OutputFormat OutputFormatFromSettings(const SettingsModel& model) {
    return OutputFormatFor(FieldChoices(model), SelectedFieldSeparator(model));
}

DataFileSettings DataFileSettingsFromSettings(const SettingsModel& model) {
    DataFileSettings settings;
    const std::pair<const char*, LineEndChoice> lineEnds[] = {
        {"RadioButton_General_CRLF", LineEndChoice::CRLF},
        {"RadioButton_General_CR", LineEndChoice::CR},
        {"RadioButton_General_LF", LineEndChoice::LF},
        {"RadioButton_General_HTab", LineEndChoice::HTab},
        {"RadioButton_General_other", LineEndChoice::Other},
    };
    for (const auto& [control, choice] : lineEnds)
        if (model.Checked(control)) {
            settings.LineEnd = choice;
            break;
        }
    settings.ExportSeparator = model.Text("Edit_GeneralExportSeparator");
    settings.EOFEnabled = model.Checked("CheckBox_EOF");
    settings.EOFText = model.Text("Edit_EOF");
    return settings;
}

} // namespace tp
