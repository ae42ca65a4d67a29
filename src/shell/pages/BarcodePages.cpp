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

QGroupBox* YesNoGroup(const char* title, const char* name) {
    auto* column = new QVBoxLayout;
    QCheckBox* box = NewCheckBox(name, "Yes / No");
    box->setAccessibleName(QString::fromLatin1(title));
    column->addWidget(box);
    return NewGroup(title, column);
}

} // namespace

QWidget* NewCode128Page() {
    SymbologyPage page = NewSymbologyPage("Code128", "Code 128", 312);
    auto* fnc2 = new QVBoxLayout;
    fnc2->addWidget(
        NewCheckBox("CheckBox_Code128FNC2Enable", "Enable",
                    "If enabled, a barcode containing function code 2 will be used as header for the "
                    "next scanned barcode."));
    page.Own->addWidget(NewGroup("FNC2 Concatenation", fnc2));
    page.Own->addWidget(NewRadioGroup(
        "FNC3",
        {{"RadioButton_Code128FNC3Ignore", "ignore FNC3 character",
          "Select this option to allow labels containing function code 3 in data. (The function code "
          "itself will be ignored.)"},
         {"RadioButton_Code128FNC3Delete", "delete label from data",
          "Labels with function code 3 are used for scanner setup. If selected, these barcodes will not "
          "be transmitted."}}));
    page.Own->addWidget(NewLengthGroup("Code128", "Code 128", false));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCode39Page() {
    SymbologyPage page = NewSymbologyPage("Code39", "Code 39", 317);
    page.Own->addWidget(NewCheckDigitGroup("Code39"));
    page.Own->addWidget(NewLengthGroup("Code39", "Code 39", true));
    page.Own->addWidget(YesNoGroup("Start/Stop Character", "CheckBox_Code39StSt"));
    page.Own->addWidget(YesNoGroup("Full ASCII Character Set", "CheckBox_Code39FullASCII"));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCode93Page() {
    SymbologyPage page = NewSymbologyPage("Code93", "Code 93", 318);
    page.Own->addWidget(NewLengthGroup("Code93", "Code 93", true));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewCodabarPage() {
    SymbologyPage page = NewSymbologyPage("Codabar", "Codabar", 0);
    page.Own->addWidget(NewCheckDigitGroup("Codabar"));
    page.Own->addWidget(NewLengthGroup("Codabar", "Codabar", true));
    page.Own->addWidget(
        NewRadioGroup("Start/Stop Characters", {{"RadioButton_CodabarStStNone", "None", ""},
                                                {"RadioButton_CodabarStStABCD", "A, B, C, D", ""},
                                                {"RadioButton_CodabarStStDC", "DC1...DC4", ""},
                                                {"RadioButton_CodabarStStATBN", "a/t, b/n, c/*, d/e", ""}}));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewITFPage() {
    SymbologyPage page = NewSymbologyPage("ITF", "Interleaved 2 of 5", 0);
    page.Own->addWidget(NewCheckDigitGroup("ITF"));
    page.Own->addWidget(NewLengthGroup("ITF", "Interleaved 2 of 5", true));
    page.Own->addWidget(
        NewCheckBox("CheckBox_ITFRemoveLdg0", "Remove first digit if 0",
                    "Check here if you do not want to have the first digit in data, if it is 0."));
    page.Own->addStretch();
    return page.Page;
}

} // namespace tp::shell
