#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tp::shell {

// The "Header:" and "Trailer:" check boxes with their text fields for one page (`stem` as in the control
// names: "General", "UPCA", ...; `forWhom` completes the check boxes' hints: "all barcode types", "UPC-A").
QWidget* NewHeaderTrailerBlock(const std::string& stem, const std::string& forWhom);

// True for the 24 header and trailer text fields, where F10 opens the header/trailer editor.
bool IsHeaderTrailerField(const QString& objectName);

} // namespace tp::shell
