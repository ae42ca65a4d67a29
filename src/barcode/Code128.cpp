#include "barcode/Code128.h"

#include "barcode/SymbologyHeader.h"

namespace tp {
namespace {

enum class CodeSet { A, B, C };

constexpr int FNC3 = 96;
constexpr int FNC2 = 97;
constexpr int Shift = 98;
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int FNC1 = 102;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;

void AppendDataValue(std::string& out, CodeSet set, int v) {
    switch (set) {
    case CodeSet::A:
        if (v < 64)
            out += static_cast<char>(v + 32);
        else if (v < 96)
            out += static_cast<char>(v - 64);
        break;
    case CodeSet::B:
        if (v < 96)
            out += static_cast<char>(v + 32);
        break;
    case CodeSet::C:
        if (v < 100) {
            out += static_cast<char>('0' + v / 10);
            out += static_cast<char>('0' + v % 10);
        }
        break;
    }
}

} // namespace

std::string DecodeCode128(const std::string& values, bool fnc2Enabled, bool ignoreFnc3,
                          std::string& code128Pending) {
    if (values.empty())
        return {};
    CodeSet set;
    switch (static_cast<unsigned char>(values[0])) {
    case StartA:
        set = CodeSet::A;
        break;
    case StartB:
        set = CodeSet::B;
        break;
    case StartC:
        set = CodeSet::C;
        break;
    default:
        return {};
    }

    bool shift = false;
    bool append = false;
    std::string out;
    // Every value is examined, however long the symbol string.
    for (std::size_t i = 1; i < values.size(); ++i) {
        const int v = static_cast<unsigned char>(values[i]);
        const bool setAorB = set != CodeSet::C;
        if (setAorB && v == Shift) {
            shift = true;
            continue;
        }
        if (setAorB && v == FNC3) {
            if (ignoreFnc3)
                continue;
            return {}; // the label is deleted from the data; held-back text stays held
        }
        if (setAorB && v == FNC2) {
            if (fnc2Enabled)
                append = true;
            continue;
        }
        if (setAorB && v == CodeC) {
            set = CodeSet::C;
            continue;
        }
        if (v == CodeB) {
            set = CodeSet::B;
            continue;
        }
        if (v == CodeA) {
            set = CodeSet::A;
            continue;
        }
        if (v == FNC1)
            continue;

        CodeSet readIn = set;
        if (shift && set != CodeSet::C)
            readIn = set == CodeSet::A ? CodeSet::B : CodeSet::A;
        shift = false;
        AppendDataValue(out, readIn, v);
    }

    if (append) {
        code128Pending += out;
        return {};
    }
    std::string result = std::move(code128Pending);
    code128Pending.clear();
    result += out;
    return result;
}

void ConvertCode128(BarcodeRecord& record, const OptionsRecord& options, std::string& code128Pending) {
    const SymbologyOptions& page = options.Code128;
    if (options.ScannerModel == ScannerModel::R4080)
        record.Data = DecodeCode128(record.Data, page.FNC2Enable, !page.FNC3Delete, code128Pending);
    ApplyHeaderStep(record, page);
}

} // namespace tp
