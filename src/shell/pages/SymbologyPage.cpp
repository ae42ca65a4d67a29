#include "shell/pages/SymbologyPage.h"

#include "common/FillTemplate.h"
#include "settings/SettingsTable.h"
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

namespace tp::shell {
namespace {

constexpr int IdentifierTopic = 4;
constexpr int LengthTopic = 313;
constexpr int MaxIdentifierLength = 32;
constexpr int MaxLengthDigits = 3;

const SettingRow& LengthRow(const std::string& control) {
    const auto& table = SettingsTable();
    return *std::find_if(table.begin(), table.end(),
                         [&](const SettingRow& row) { return row.Control == control; });
}

} // namespace

SymbologyPage NewSymbologyPage(const std::string& stem, const std::string& symbology, int helpTopic) {
    SymbologyPage result;
    result.Page = new QWidget;
    result.Page->setObjectName(FromLatin1("TabSheet_" + stem));
    if (helpTopic != 0)
        SetHelpTopic(result.Page, helpTopic);
    auto* columns = new QHBoxLayout(result.Page);

    auto* common = new QVBoxLayout;
    auto* headerColumn = new QVBoxLayout;
    headerColumn->addWidget(NewHeaderTrailerBlock(stem, symbology));
    common->addWidget(NewGroup("Header / Trailer", headerColumn));
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(NewLabel("I/D:"));
    QLineEdit* id =
        NewLineEdit("Edit_" + stem + "BarcodeID", "I/D:", MaxIdentifierLength,
                    "Enter barcode identifier for " + symbology +
                        " in this field. This text follows header and precedes data from barcode.");
    SetHelpTopic(id, IdentifierTopic);
    idRow->addWidget(id);
    common->addWidget(NewGroup("Bar Code Identifier", idRow));
    common->addStretch();
    columns->addLayout(common);

    result.Own = new QVBoxLayout;
    columns->addLayout(result.Own);
    return result;
}

QGroupBox* NewLengthGroup(const std::string& stem, const std::string& symbology, bool withMax) {
    auto* grid = new QGridLayout;
    int row = 0;
    for (const char* bound : {"Min", "Max"}) {
        if (bound == std::string("Max") && !withMax)
            break;
        const std::string control = "Edit_" + stem + "Len" + bound;
        const SettingRow& setting = LengthRow(control);
        const std::string caption = std::string(bound) + ":";
        QLineEdit* field = NewLineEdit(
            control, caption, MaxLengthDigits,
            FillTemplate("Enter %1 length for %2. Allowed only numeric values in the range %3...%4.",
                         {bound == std::string("Min") ? "minimum" : "maximum", symbology,
                          std::to_string(setting.LengthMin), std::to_string(setting.LengthMax)}));
        SetHelpTopic(field, LengthTopic);
        grid->addWidget(NewLabel(caption, CaptionColour::Blue), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    return NewGroup("Length", grid);
}

QGroupBox* NewCheckDigitGroup(const std::string& stem) {
    auto* column = new QVBoxLayout;
    column->addWidget(NewCheckBox(
        ("CheckBox_" + stem + "CDCalculate").c_str(), "Calculate",
        "Check here if you want the scanner to calculate and verify the check digit.", CaptionColour::Blue));
    column->addWidget(
        NewCheckBox(("CheckBox_" + stem + "CDInclude").c_str(), "Include in data",
                    "Check here if you want to have the check digit included in the barcode data."));
    return NewGroup("Check Digit", column);
}

} // namespace tp::shell
