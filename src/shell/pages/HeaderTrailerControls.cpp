#include "shell/pages/HeaderTrailerControls.h"

#include "common/FillTemplate.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

namespace tp::shell {
namespace {

constexpr int MaxHeaderLength = 32;

} // namespace

QWidget* NewHeaderTrailerBlock(const HeaderTrailerControls& controls, const std::string& forWhom) {
    auto* block = new QWidget;
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* part;
        ControlId box, field;
    } rows[] = {{"Header", controls.Header, controls.HeaderText},
                {"Trailer", controls.Trailer, controls.TrailerText}};
    int row = 0;
    for (const auto& [part, boxId, fieldId] : rows) {
        const std::string caption = std::string(part) + ":";
        const std::string lower = part == std::string("Header") ? "header" : "trailer";
        QCheckBox* box = NewCheckBox(
            boxId, caption,
            FillTemplate("Please check here if you want to enable the %1 for %2.", {lower, forWhom}));
        QLineEdit* field = NewLineEdit(
            fieldId, caption, MaxHeaderLength,
            FillTemplate("Enter desired %1 text here or press F10 when in this field to enter hexadecimal "
                         "character values.",
                         {lower}));
        SetHelpTopic(box, HelpTopic::HeaderTrailer);
        SetHelpTopic(field, HelpTopic::HeaderTrailer);
        grid->addWidget(box, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    return block;
}

bool IsHeaderTrailerField(ControlId control) {
    if (control == GeneralHeaderTrailer.HeaderText || control == GeneralHeaderTrailer.TrailerText)
        return true;
    for (const SymbologyControls& page : SymbologyPages)
        if (control == page.HeaderText || control == page.TrailerText)
            return true;
    return false;
}

} // namespace tp::shell
