#pragma once

#include "settings/ControlGroups.h"

#include <string>

class QWidget;

namespace tp::shell {

// The "Header:" and "Trailer:" check boxes with their text fields for one page (`forWhom` completes the
// check boxes' hints: "all barcode types", "UPC-A").
QWidget* NewHeaderTrailerBlock(const HeaderTrailerControls& controls, const std::string& forWhom);

// True for the 24 header and trailer text fields, where F10 opens the header/trailer editor.
bool IsHeaderTrailerField(ControlId control);

} // namespace tp::shell
