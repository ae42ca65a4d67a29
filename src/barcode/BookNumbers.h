#pragma once

#include "barcode/BarcodeRecord.h"
#include "settings/Options.h"

#include <string>

namespace tp {

// An EAN-13 of the book ("978") or serial ("977") prefix: exactly 13 digits.
bool IsISBN(const std::string& text);
bool IsISSN(const std::string& text);

// The ISBN-10 (digits 4..12 and their check character) and the ISSN (digits 4..10 and theirs) that an
// EAN-13 of the matching prefix carries.
std::string EANToISBN(const std::string& ean);
std::string EANToISSN(const std::string& ean);

// Take the ISBN or ISSN page's header, trailer and identifier and group the number as chosen there.
void ConvertISBN(BarcodeRecord& record, const OptionsRecord& options);
void ConvertISSN(BarcodeRecord& record, const OptionsRecord& options);

} // namespace tp
