#include "shell/pages/SymbologyPage.h"

#include "common/FillTemplate.h"
#include "settings/SettingsTable.h"
#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/pages/HeaderTrailerControls.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tp::shell {
namespace {

constexpr int MaxIdentifierLength = 32;
constexpr int MaxLengthDigits = 3;

const SettingRow& LengthRow(ControlId control) {
    const auto& table = SettingsTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const SettingRow& r) {
        return r.Control == control && r.Binding == SettingBinding::Length;
    });
    if (row == table.end())
        throw std::logic_error(std::string(ControlName(control)) + " is no length field");
    return *row;
}

} // namespace

SymbologyPage NewSymbologyPage(const SymbologyControls& controls, const std::string& symbology,
                               HelpTopic helpTopic) {
    SymbologyPage result;
    result.Page = new QWidget;
    SetControlName(result.Page, controls.Page);
    if (helpTopic != HelpTopic::None)
        SetHelpTopic(result.Page, helpTopic);
    auto* columns = new QHBoxLayout(result.Page);

    auto* common = new QVBoxLayout;
    auto* headerColumn = new QVBoxLayout;
    headerColumn->addWidget(NewHeaderTrailerBlock(controls.HeaderAndTrailer(), symbology));
    common->addWidget(NewGroup("Header / Trailer", headerColumn));
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(NewLabel("I/D:"));
    QLineEdit* id =
        NewLineEdit(controls.BarcodeID, "I/D:", MaxIdentifierLength,
                    "Enter barcode identifier for " + symbology +
                        " in this field. This text follows header and precedes data from barcode.");
    SetHelpTopic(id, HelpTopic::Identifier);
    idRow->addWidget(id);
    common->addWidget(NewGroup("Bar Code Identifier", idRow));
    common->addStretch();
    columns->addLayout(common);

    result.Own = new QVBoxLayout;
    columns->addLayout(result.Own);
    return result;
}

QGroupBox* NewLengthGroup(ControlId min, std::optional<ControlId> max, const std::string& symbology) {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [bound, control] :
         {std::pair<const char*, std::optional<ControlId>>{"Min", min}, {"Max", max}}) {
        if (!control)
            break;
        const SettingRow& setting = LengthRow(*control);
        const std::string caption = std::string(bound) + ":";
        QLineEdit* field = NewLineEdit(
            *control, caption, MaxLengthDigits,
            FillTemplate("Enter %1 length for %2. Allowed only numeric values in the range %3...%4.",
                         {bound == std::string("Min") ? "minimum" : "maximum", symbology,
                          std::to_string(setting.LengthMin), std::to_string(setting.LengthMax)}));
        SetHelpTopic(field, HelpTopic::Length);
        grid->addWidget(NewLabel(caption, CaptionColour::Blue), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    return NewGroup("Length", grid);
}

QGroupBox* NewCheckDigitGroup(const CheckDigitControls& controls) {
    auto* column = new QVBoxLayout;
    column->addWidget(NewCheckBox(
        controls.Calculate, "Calculate",
        "Check here if you want the scanner to calculate and verify the check digit.", CaptionColour::Blue));
    column->addWidget(
        NewCheckBox(controls.Include, "Include in data",
                    "Check here if you want to have the check digit included in the barcode data."));
    return NewGroup("Check Digit", column);
}

} // namespace tp::shell
