// The pages of the non-UPC symbologies.
#include "shell/pages/PageBuilder.h"
#include "shell/pages/SymbologyPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tp::shell {
namespace {

QGroupBox* YesNoGroup(const char* title, ControlId name) {
    auto* column = new QVBoxLayout;
    QCheckBox* box = NewCheckBox(name, "Yes / No");
    box->setAccessibleName(QString::fromLatin1(title));
    column->addWidget(box);
    return NewGroup(title, column);
}

} // namespace

QWidget* NewCode128Page() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("Code128"), "Code 128", HelpTopic::Code128);
    auto* fnc2 = new QVBoxLayout;
    fnc2->addWidget(
        NewCheckBox(ControlId::CheckBox_Code128FNC2Enable, "Enable",
                    "If enabled, a barcode containing function code 2 will be used as header for the "
                    "next scanned barcode."));
    page.Own->addWidget(NewGroup("FNC2 Concatenation", fnc2));
    page.Own->addWidget(NewRadioGroup(
        "FNC3",
        {{ControlId::RadioButton_Code128FNC3Ignore, "ignore FNC3 character",
          "Select this option to allow labels containing function code 3 in data. (The function code "
          "itself will be ignored.)"},
         {ControlId::RadioButton_Code128FNC3Delete, "delete label from data",
          "Labels with function code 3 are used for scanner setup. If selected, these barcodes will not "
          "be transmitted."}}));
    page.Own->addWidget(NewLengthGroup(ControlId::Edit_Code128LenMin, std::nullopt, "Code 128"));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCode39Page() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("Code39"), "Code 39", HelpTopic::Code39);
    page.Own->addWidget(
        NewCheckDigitGroup({ControlId::CheckBox_Code39CDCalculate, ControlId::CheckBox_Code39CDInclude}));
    page.Own->addWidget(
        NewLengthGroup(ControlId::Edit_Code39LenMin, ControlId::Edit_Code39LenMax, "Code 39"));
    page.Own->addWidget(YesNoGroup("Start/Stop Character", ControlId::CheckBox_Code39StSt));
    page.Own->addWidget(YesNoGroup("Full ASCII Character Set", ControlId::CheckBox_Code39FullASCII));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCode93Page() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("Code93"), "Code 93", HelpTopic::Code93);
    page.Own->addWidget(
        NewLengthGroup(ControlId::Edit_Code93LenMin, ControlId::Edit_Code93LenMax, "Code 93"));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCodabarPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("Codabar"), "Codabar", HelpTopic::None);
    page.Own->addWidget(
        NewCheckDigitGroup({ControlId::CheckBox_CodabarCDCalculate, ControlId::CheckBox_CodabarCDInclude}));
    page.Own->addWidget(
        NewLengthGroup(ControlId::Edit_CodabarLenMin, ControlId::Edit_CodabarLenMax, "Codabar"));
    page.Own->addWidget(NewRadioGroup("Start/Stop Characters",
                                      {{ControlId::RadioButton_CodabarStStNone, "None", ""},
                                       {ControlId::RadioButton_CodabarStStABCD, "A, B, C, D", ""},
                                       {ControlId::RadioButton_CodabarStStDC, "DC1...DC4", ""},
                                       {ControlId::RadioButton_CodabarStStATBN, "a/t, b/n, c/*, d/e", ""}}));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewITFPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("ITF"), "Interleaved 2 of 5", HelpTopic::None);
    page.Own->addWidget(
        NewCheckDigitGroup({ControlId::CheckBox_ITFCDCalculate, ControlId::CheckBox_ITFCDInclude}));
    page.Own->addWidget(
        NewLengthGroup(ControlId::Edit_ITFLenMin, ControlId::Edit_ITFLenMax, "Interleaved 2 of 5"));
    page.Own->addWidget(
        NewCheckBox(ControlId::CheckBox_ITFRemoveLdg0, "Remove first digit if 0",
                    "Check here if you do not want to have the first digit in data, if it is 0."));
    page.Own->addStretch();
    return page.Page;
}

} // namespace tp::shell
