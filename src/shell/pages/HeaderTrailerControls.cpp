#include "shell/pages/HeaderTrailerControls.h"

#include "common/FillTemplate.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>
#include <array>

namespace tp::shell {
namespace {

constexpr int HeaderTrailerTopic = 3;
constexpr int MaxHeaderLength = 32;

const std::array<const char*, 12> Stems = {"General", "UPCA",    "UPCE",   "EAN13", "EAN8",   "ISBN",
                                           "ISSN",    "Code128", "Code39", "ITF",   "Code93", "Codabar"};

} // namespace

QWidget* NewHeaderTrailerBlock(const std::string& stem, const std::string& forWhom) {
    auto* block = new QWidget;
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const char* part : {"Header", "Trailer"}) {
        const std::string caption = std::string(part) + ":";
        const std::string lower = part == std::string("Header") ? "header" : "trailer";
        const std::string boxName = "CheckBox_" + stem + part;
        QCheckBox* box = NewCheckBox(
            boxName.c_str(), caption,
            FillTemplate("Please check here if you want to enable the %1 for %2.", {lower, forWhom}));
        QLineEdit* field = NewLineEdit(
            "Edit_" + stem + part, caption, MaxHeaderLength,
            FillTemplate("Enter desired %1 text here or press F10 when in this field to enter hexadecimal "
                         "character values.",
                         {lower}));
        SetHelpTopic(box, HeaderTrailerTopic);
        SetHelpTopic(field, HeaderTrailerTopic);
        grid->addWidget(box, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    return block;
}

bool IsHeaderTrailerField(const QString& objectName) {
    for (const char* stem : Stems)
        for (const char* part : {"Header", "Trailer"})
            if (objectName == QString::fromLatin1("Edit_%1%2").arg(QLatin1String(stem), QLatin1String(part)))
                return true;
    return false;
}

} // namespace tp::shell
