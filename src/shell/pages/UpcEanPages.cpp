// The pages of the UPC and EAN symbologies and of the book numbers converted from EAN-13.
#include "shell/pages/PageBuilder.h"
#include "shell/pages/SymbologyPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace tp::shell {
namespace {

const char* const CheckDigitHint =
    "Check here if you want to have the check digit included in the barcode data.";

QCheckBox* CheckDigit(ControlId name) {
    return NewCheckBox(name, "Check Digit", CheckDigitHint);
}

} // namespace

QWidget* NewUPCAPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("UPCA"), "UPC-A", HelpTopic::UpcA);
    page.Own->addWidget(
        NewCheckBox(ControlId::CheckBox_UPCAtoEAN, "UPC-A to EAN-13",
                    "Check here to force UPC-A to EAN-13 format. (This will add a leading 0 to the "
                    "barcode data.)"));
    page.Own->addWidget(CheckDigit(ControlId::CheckBox_UPCACheckDigit));
    auto* numberSystem = new QVBoxLayout;
    numberSystem->addWidget(
        NewCheckBox(ControlId::CheckBox_UPCANumberSystem, "UPC number system",
                    "Check here if you want to have the first digit included in the barcode data."));
    QRadioButton* always = NewRadioButton(ControlId::RadioButton_UPCANumSysAlways, "always");
    QRadioButton* nonZero = NewRadioButton(ControlId::RadioButton_UPCANumSysNZ, "only if non-zero");
    MakeExclusive({always, nonZero});
    numberSystem->addWidget(always);
    numberSystem->addWidget(nonZero);
    page.Own->addWidget(NewGroup("Number System", numberSystem));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewUPCEPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("UPCE"), "UPC-E", HelpTopic::UpcE);
    page.Own->addWidget(NewCheckBox(ControlId::CheckBox_UPCEtoUPCA, "UPC-E to UPC-A",
                                    "Check here to expand UPC-E codes to corresponding UPC-A code."));
    page.Own->addWidget(
        NewCheckBox(ControlId::CheckBox_UPCENumberSystem, "UPC number system",
                    "Check here if you want to have the firsr digit included in the barcode data."));
    page.Own->addWidget(CheckDigit(ControlId::CheckBox_UPCECheckDigit));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewEAN13Page() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("EAN13"), "EAN-13", HelpTopic::Ean13);
    page.Own->addWidget(CheckDigit(ControlId::CheckBox_EAN13CheckDigit));
    page.Own->addWidget(
        NewCheckBox(ControlId::CheckBox_EAN13ConvertToISBN, "Convert to ISBN/ISSN",
                    "Check here, if you want to convert ISBN/ISSN codes. Click ISBN/ISSN tabs for "
                    "more options."));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewEAN8Page() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("EAN8"), "EAN-8", HelpTopic::Ean8);
    page.Own->addWidget(CheckDigit(ControlId::CheckBox_EAN8CheckDigit));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewISBNPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("ISBN"), "ISBN", HelpTopic::Isbn);
    page.Own->addWidget(NewRadioGroup(
        "ISBN Format", {{ControlId::RadioButton_ISBNNumeric, "only digits",
                         "Select this option for digits only as in 3827314275."},
                        {ControlId::RadioButton_ISBNWithDashes, "digits separated by dashes",
                         "Select this option for standard ISBN formatting as in 1-57610-294-7."},
                        {ControlId::RadioButton_ISBNWithSpaces, "digits separated by spaces",
                         "Select this option to separate digits by spaces as in 3 8273 1427 5."}}));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewISSNPage() {
    SymbologyPage page = NewSymbologyPage(SymbologyOf("ISSN"), "ISSN", HelpTopic::Issn);
    page.Own->addWidget(
        NewRadioGroup("ISSN Format", {{ControlId::RadioButton_ISSNNumeric, "only digits",
                                       "Select this option for digits only as in 1144875X."},
                                      {ControlId::RadioButton_ISSNWithDashes, "digits separated by dash",
                                       "Select this option for standard ISSN formatting as in 1144-857X."}}));
    page.Own->addStretch();
    return page.Page;
}

} // namespace tp::shell
