#include "barcode/OutputFormat.h"

namespace tp {

std::string FieldSeparatorText(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Tab:
        return "\t";
    case FieldSeparator::Space:
        return " ";
    case FieldSeparator::Comma:
        return ",";
    case FieldSeparator::Semicolon:
        return ";";
    case FieldSeparator::None:
        break;
    }
    return {};
}

std::string FieldSeparatorLabel(FieldSeparator separator) {
    switch (separator) {
    case FieldSeparator::Tab:
        return "HT";
    case FieldSeparator::Space:
        return "Sp";
    case FieldSeparator::Comma:
        return ",";
    case FieldSeparator::Semicolon:
        return ";";
    case FieldSeparator::None:
        break;
    }
    return {};
}

} // namespace tp
