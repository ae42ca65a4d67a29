#include "shell/pages/GeneralPage.h"

#include "shell/ControlWidget.h"
#include "shell/pages/HeaderTrailerControls.h"
#include "shell/pages/PageBuilder.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tp::shell {
namespace {

QGroupBox* ReadingCodeSelection() {
    auto* grid = new QGridLayout;
    struct Symbology {
        ControlId name;
        const char* caption;
        const char* hintName;
    };
    const Symbology symbologies[] = {
        {ControlId::CheckBox_SetupCode128Enable, "Code 128", "Code 128 symbology"},
        {ControlId::CheckBox_SetupCode39Enable, "Code 39", "Code 39 symbology"},
        {ControlId::CheckBox_SetupEANEnable, "UPC / EAN", "UPC/EAN symbologies"},
        {ControlId::CheckBox_SetupITFEnable, "Interleaved 2 of 5", "Interleaved 2 of 5 symbology"},
        {ControlId::CheckBox_SetupCode93Enable, "Code 93", "Code 93 symbology"},
        {ControlId::CheckBox_SetupCodabarEnable, "Codabar", "Codabar symbology"}};
    int i = 0;
    for (const Symbology& s : symbologies) {
        grid->addWidget(NewCheckBox(s.name, s.caption,
                                    std::string("Check here to enable ") + s.hintName + ".",
                                    CaptionColour::Blue),
                        i / 3, i % 3);
        ++i;
    }
    grid->addWidget(NewNote("Change of configuration settings in blue requires to update the scanner "
                            "configuration. Please use \"Send Config\" on Setup tab.",
                            CaptionColour::Blue),
                    2, 0, 1, 3);
    return NewGroup("Reading Code Selection", grid);
}

QGroupBox* HeaderTrailer() {
    auto* column = new QVBoxLayout;
    column->addWidget(
        NewCheckBox(ControlId::CheckBox_GeneralHeaderTrailer, "Same for all symbologies",
                    "Check this box if you want to use the header and trailer below for all symbologies."));
    column->addWidget(NewHeaderTrailerBlock(GeneralHeaderTrailer, "all barcode types"));
    return NewGroup("Header / Trailer", column);
}

QGroupBox* BarcodeIdentifier() {
    auto* column = new QVBoxLayout;
    QCheckBox* enable =
        NewCheckBox(ControlId::CheckBox_GeneralBarcodeID, "Enable",
                    "Check here to enable the transmission of a barcode identifier. To specify "
                    "identifiers click the symbology tabs.");
    enable->setAccessibleName(QStringLiteral("Bar Code Identifier Enable"));
    SetHelpTopic(enable, HelpTopic::Identifier);
    column->addWidget(enable);
    return NewGroup("Bar Code Identifier", column);
}

QGroupBox* DataExportSeparator() {
    auto* grid = new QGridLayout;
    const std::string separated = "Select here if you want to have the barcodes separated by ";
    QRadioButton* crlf = NewRadioButton(ControlId::RadioButton_General_CRLF, "CR / LF",
                                        separated + "carriage return and line feed in the saved file.");
    QRadioButton* cr = NewRadioButton(ControlId::RadioButton_General_CR, "CR only",
                                      separated + "a carriage return in the saved file.");
    QRadioButton* lf = NewRadioButton(ControlId::RadioButton_General_LF, "LF only",
                                      separated + "a line feed in the saved file.");
    QRadioButton* tab = NewRadioButton(ControlId::RadioButton_General_HTab, "H.Tab.",
                                       separated + "a horizontal tabulator in the saved file.");
    QRadioButton* other = NewRadioButton(ControlId::RadioButton_General_other,
                                         "other:", separated + "a specified character in the saved file.");
    MakeExclusive({crlf, cr, lf, tab, other});
    grid->addWidget(crlf, 0, 0);
    grid->addWidget(cr, 1, 0);
    grid->addWidget(lf, 2, 0);
    grid->addWidget(tab, 0, 1);
    grid->addWidget(other, 1, 1);
    grid->addWidget(NewLineEdit(ControlId::Edit_GeneralExportSeparator, "other:", 1,
                                "Enter the user definable barcode separator in this field."),
                    1, 2);
    grid->addWidget(
        NewCheckBox(ControlId::CheckBox_EOF, "EOF:",
                    "Please check here if you need to explicitly append an EOF character at the end "
                    "of the file!"),
        2, 1);
    grid->addWidget(
        NewLineEdit(ControlId::Edit_EOF, "EOF:", 2,
                    "Enter the user definable End Of File (EOF) character that will be saved after last "
                    "barcode (2-digit hexadecimal ASCII code)."),
        2, 2);
    QGroupBox* group = NewGroup("Data Export Separator", grid);
    SetHelpTopic(group, HelpTopic::ExportSeparator);
    return group;
}

} // namespace

QWidget* NewGeneralPage() {
    auto* page = new QWidget;
    SetControlName(page, ControlId::TabSheet_General);
    auto* grid = new QGridLayout(page);
    grid->addWidget(ReadingCodeSelection(), 0, 0, 1, 2);
    grid->addWidget(HeaderTrailer(), 1, 0, 2, 1);
    grid->addWidget(BarcodeIdentifier(), 1, 1);
    grid->addWidget(DataExportSeparator(), 2, 1);
    return page;
}

} // namespace tp::shell
