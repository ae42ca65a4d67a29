#pragma once

#include "common/HelpTopic.h"
#include "settings/ControlGroups.h"

#include <optional>
#include <string>

class QGroupBox;
class QVBoxLayout;
class QWidget;

namespace tp::shell {

// One symbology page: the controls every page has (header, trailer, identifier) and a column for the
// page's own controls.
struct SymbologyPage {
    QWidget* Page = nullptr;
    QVBoxLayout* Own = nullptr;
};

// `symbology` is the name the hints use ("Code 39"); `helpTopic` None leaves the page without a topic of its
// own.
SymbologyPage NewSymbologyPage(const SymbologyControls& controls, const std::string& symbology,
                               HelpTopic helpTopic);

// The "Min:" (and "Max:") length fields of a symbology, with the range their settings allow.
QGroupBox* NewLengthGroup(ControlId min, std::optional<ControlId> max, const std::string& symbology);

// "Calculate" (the scanner verifies the check digit) and "Include in data".
QGroupBox* NewCheckDigitGroup(const CheckDigitControls& controls);

// The pages of the symbologies, in the configuration's tab order after "Field Setup".
QWidget* NewCode128Page();
QWidget* NewCode39Page();
QWidget* NewCode93Page();
QWidget* NewCodabarPage();
QWidget* NewITFPage();
QWidget* NewUPCAPage();
QWidget* NewUPCEPage();
QWidget* NewEAN13Page();
QWidget* NewEAN8Page();
QWidget* NewISBNPage();
QWidget* NewISSNPage();

} // namespace tp::shell
