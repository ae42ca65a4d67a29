#pragma once

#include <string>

namespace tp {

// UPC check digit of 11 digit characters; code 0 for any other length.
char UPCCheckDigit(const std::string& digits);

// The 12-digit UPC-A ("0", ten digits, check digit) that six UPC-E body digits stand for. Anything
// that is not exactly six digits is returned unchanged: there is no pattern to expand it by.
std::string ExpandUPCE(const std::string& body);

// Check digit of six UPC-E body digits (that of their UPC-A expansion); code 0 when not six digits.
char UPCECheckDigit(const std::string& body);

// ISBN-10 check character of 9 digits, ISSN check character of 7 digits; code 0 for other lengths.
char ISBNCheckChar(const std::string& digits);
char ISSNCheckChar(const std::string& digits);

} // namespace tp
