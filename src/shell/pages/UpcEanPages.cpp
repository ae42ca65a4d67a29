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

QCheckBox* CheckDigit(const char* name) {
    return NewCheckBox(name, "Check Digit", CheckDigitHint);
}

} // namespace

QWidget* NewUPCAPage() {
    SymbologyPage page = NewSymbologyPage("UPCA", "UPC-A", 306);
    page.Own->addWidget(
        NewCheckBox("CheckBox_UPCAtoEAN", "UPC-A to EAN-13",
                    "Check here to force UPC-A to EAN-13 format. (This will add a leading 0 to the "
                    "barcode data.)"));
    page.Own->addWidget(CheckDigit("CheckBox_UPCACheckDigit"));
    auto* numberSystem = new QVBoxLayout;
    numberSystem->addWidget(
        NewCheckBox("CheckBox_UPCANumberSystem", "UPC number system",
                    "Check here if you want to have the first digit included in the barcode data."));
    QRadioButton* always = NewRadioButton("RadioButton_UPCANumSysAlways", "always");
    QRadioButton* nonZero = NewRadioButton("RadioButton_UPCANumSysNZ", "only if non-zero");
    MakeExclusive({always, nonZero});
    numberSystem->addWidget(always);
    numberSystem->addWidget(nonZero);
    page.Own->addWidget(NewGroup("Number System", numberSystem));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewUPCEPage() {
    SymbologyPage page = NewSymbologyPage("UPCE", "UPC-E", 307);
    page.Own->addWidget(NewCheckBox("CheckBox_UPCEtoUPCA", "UPC-E to UPC-A",
                                    "Check here to expand UPC-E codes to corresponding UPC-A code."));
    page.Own->addWidget(
        NewCheckBox("CheckBox_UPCENumberSystem", "UPC number system",
                    "Check here if you want to have the firsr digit included in the barcode data."));
    page.Own->addWidget(CheckDigit("CheckBox_UPCECheckDigit"));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewEAN13Page() {
    SymbologyPage page = NewSymbologyPage("EAN13", "EAN-13", 308);
    page.Own->addWidget(CheckDigit("CheckBox_EAN13CheckDigit"));
    page.Own->addWidget(
        NewCheckBox("CheckBox_EAN13ConvertToISBN", "Convert to ISBN/ISSN",
                    "Check here, if you want to convert ISBN/ISSN codes. Click ISBN/ISSN tabs for "
                    "more options."));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewEAN8Page() {
    SymbologyPage page = NewSymbologyPage("EAN8", "EAN-8", 309);
    page.Own->addWidget(CheckDigit("CheckBox_EAN8CheckDigit"));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewISBNPage() {
    SymbologyPage page = NewSymbologyPage("ISBN", "ISBN", 310);
    page.Own->addWidget(NewRadioGroup(
        "ISBN Format",
        {{"RadioButton_ISBNNumeric", "only digits", "Select this option for digits only as in 3827314275."},
         {"RadioButton_ISBNWithDashes", "digits separated by dashes",
          "Select this option for standard ISBN formatting as in 1-57610-294-7."},
         {"RadioButton_ISBNWithSpaces", "digits separated by spaces",
          "Select this option to separate digits by spaces as in 3 8273 1427 5."}}));
    page.Own->addStretch();
    return page.Page;
}

QWidget* NewISSNPage() {
    SymbologyPage page = NewSymbologyPage("ISSN", "ISSN", 311);
    page.Own->addWidget(NewRadioGroup(
        "ISSN Format",
        {{"RadioButton_ISSNNumeric", "only digits", "Select this option for digits only as in 1144875X."},
         {"RadioButton_ISSNWithDashes", "digits separated by dash",
          "Select this option for standard ISSN formatting as in 1144-857X."}}));
    page.Own->addStretch();
    return page.Page;
}

} // namespace tp::shell
