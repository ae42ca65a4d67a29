#include "barcode/BookNumbers.h"

#include "barcode/CheckDigits.h"
#include "barcode/SymbologyHeader.h"
#include "barcode/TextEdits.h"

#include <algorithm>

namespace tp {
namespace {

bool IsEANWithPrefix(const std::string& text, const char* prefix) {
    return text.size() == 13 && AllDigits(text) && text.compare(0, 3, prefix) == 0;
}

// ISBN number formats of the ISBN page.
constexpr std::uint8_t ISBNWithSpaces = 1;
constexpr std::uint8_t ISBNWithDashes = 2;
// ISSN number format of the ISSN page.
constexpr std::uint8_t ISSNWithDashes = 1;

} // namespace

bool IsISBN(const std::string& text) {
    return IsEANWithPrefix(text, "978");
}

bool IsISSN(const std::string& text) {
    return IsEANWithPrefix(text, "977");
}

std::string EANToISBN(const std::string& ean) {
    std::string body = ean.substr(std::min<std::size_t>(3, ean.size()), 9);
    body += ISBNCheckChar(body);
    return body;
}

std::string EANToISSN(const std::string& ean) {
    std::string body = ean.substr(std::min<std::size_t>(3, ean.size()), 7);
    body += ISSNCheckChar(body);
    return body;
}

void ConvertISBN(BarcodeRecord& record, const OptionsRecord& options) {
    ApplyHeaderStep(record, options.ISBN);
    char separator = 0;
    if (options.ISBN.Format == ISBNWithDashes)
        separator = '-';
    else if (options.ISBN.Format == ISBNWithSpaces)
        separator = ' ';
    const std::string& d = record.Data;
    if (separator == 0 || d.size() != 10)
        return;
    // A fixed 1-5-3-1 grouping: the scanner does not know the registration groups.
    record.Data =
        d.substr(0, 1) + separator + d.substr(1, 5) + separator + d.substr(6, 3) + separator + d.substr(9, 1);
}

void ConvertISSN(BarcodeRecord& record, const OptionsRecord& options) {
    ApplyHeaderStep(record, options.ISSN);
    const std::string& d = record.Data;
    if (options.ISSN.Format == ISSNWithDashes && d.size() == 8)
        record.Data = d.substr(0, 4) + '-' + d.substr(4, 4);
}

} // namespace tp
