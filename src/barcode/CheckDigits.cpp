#include "barcode/CheckDigits.h"

#include "barcode/TextEdits.h"

namespace tp {
namespace {

int DigitValue(char c) {
    return static_cast<unsigned char>(c) - '0';
}

// Modulo that stays in 0..m-1 even when an unexpected character makes the sum negative.
int PositiveModulo(int value, int m) {
    return ((value % m) + m) % m;
}

// Weights n+1 down to 2 over n characters, the rule shared by ISBN-10 and ISSN.
char Modulo11CheckChar(const std::string& digits) {
    const int n = static_cast<int>(digits.size());
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += DigitValue(digits[static_cast<std::size_t>(i)]) * (n + 1 - i);
    const int r = 11 - PositiveModulo(sum, 11);
    if (r == 10)
        return 'X';
    if (r == 11)
        return '0';
    return static_cast<char>('0' + r);
}

} // namespace

char UPCCheckDigit(const std::string& digits) {
    if (digits.size() != 11)
        return 0;
    int sum = 0;
    for (std::size_t i = 0; i < 11; ++i)
        sum += DigitValue(digits[i]) * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + PositiveModulo(10 - PositiveModulo(sum, 10), 10));
}

std::string ExpandUPCE(const std::string& body) {
    if (body.size() != 6 || !AllDigits(body))
        return body;
    const char d1 = body[0], d2 = body[1], d3 = body[2], d4 = body[3], d5 = body[4], d6 = body[5];
    std::string ten;
    switch (d6) {
    case '0':
    case '1':
    case '2':
        ten = {d1, d2, d6, '0', '0', '0', '0', d3, d4, d5};
        break;
    case '3':
        ten = {d1, d2, d3, '0', '0', '0', '0', '0', d4, d5};
        break;
    case '4':
        ten = {d1, d2, d3, d4, '0', '0', '0', '0', '0', d5};
        break;
    default:
        ten = {d1, d2, d3, d4, d5, '0', '0', '0', '0', d6};
        break;
    }
    std::string upca = "0" + ten;
    upca += UPCCheckDigit(upca);
    return upca;
}

char UPCECheckDigit(const std::string& body) {
    if (body.size() != 6 || !AllDigits(body))
        return 0;
    return ExpandUPCE(body).back();
}

char ISBNCheckChar(const std::string& digits) {
    return digits.size() == 9 ? Modulo11CheckChar(digits) : 0;
}

char ISSNCheckChar(const std::string& digits) {
    return digits.size() == 7 ? Modulo11CheckChar(digits) : 0;
}

} // namespace tp
