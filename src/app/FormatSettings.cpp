#include "app/FormatSettings.h"

#include "barcode/FieldPage.h"
#include "settings/ControlGroups.h"
#include "settings/SettingsModel.h"

#include <string>

namespace tp::app {

std::array<int, 4> FieldChoices(const SettingsModel& model) {
    std::array<int, 4> choices{};
    for (std::size_t slot = 0; slot < choices.size(); ++slot)
        choices[slot] = model.ItemIndex(FieldLists[slot]);
    return choices;
}

FieldSeparator SelectedFieldSeparator(const SettingsModel& model) {
    for (std::size_t i = 0; i < FieldSeparatorButtons.size(); ++i)
        if (model.Checked(FieldSeparatorButtons[i]))
            return static_cast<FieldSeparator>(i);
    return FieldSeparator::Tab;
}

OutputFormat OutputFormatFromSettings(const SettingsModel& model) {
    return OutputFormatFor(FieldChoices(model), SelectedFieldSeparator(model));
}

DataFileSettings DataFileSettingsFromSettings(const SettingsModel& model) {
    DataFileSettings settings;
    const std::pair<ControlId, LineEndChoice> lineEnds[] = {
        {ControlId::RadioButton_General_CRLF, LineEndChoice::CRLF},
        {ControlId::RadioButton_General_CR, LineEndChoice::CR},
        {ControlId::RadioButton_General_LF, LineEndChoice::LF},
        {ControlId::RadioButton_General_HTab, LineEndChoice::HTab},
        {ControlId::RadioButton_General_other, LineEndChoice::Other},
    };
    for (const auto& [control, choice] : lineEnds)
        if (model.Checked(control)) {
            settings.LineEnd = choice;
            break;
        }
    settings.ExportSeparator = model.Text(ControlId::Edit_GeneralExportSeparator);
    settings.EOFEnabled = model.Checked(ControlId::CheckBox_EOF);
    settings.EOFText = model.Text(ControlId::Edit_EOF);
    return settings;
}

} // namespace tp::app
