#include "settings/OptionsFileForm.h"

#include "settings/OptionsFileFormat.h"

namespace tp {
namespace {

constexpr const char* newEditorHeader = "Windows Registry Editor Version 5.00";

// The first line of UTF-16 text after its byte order mark, as far as it is ASCII; the high byte of
// each unit comes first when `bigEndian`.
std::string Utf16FirstLine(const std::string& text, bool bigEndian) {
    std::string line;
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        const auto high = static_cast<unsigned char>(text[bigEndian ? i : i + 1]);
        const char low = text[bigEndian ? i + 1 : i];
        if (high != 0 || low == '\r' || low == '\n' || static_cast<unsigned char>(low) >= 0x80)
            break;
        line += low;
    }
    return line;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

std::optional<std::string> ForeignOptionsFileForm(const std::string& text) {
    std::string found;
    std::string firstLine;
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
        const bool bigEndian = text[0] == '\xFE';
        found = std::string("The file is UTF-16 text (") + (bigEndian ? "big" : "little") +
                "-endian, with a byte order mark), as newer registry editors save it";
        firstLine = Utf16FirstLine(text, bigEndian);
    } else if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        found = "The file begins with a UTF-8 byte order mark";
        firstLine = FirstLine(text.substr(3));
    } else {
        firstLine = FirstLine(text);
    }
    if (firstLine == newEditorHeader)
        found += std::string(found.empty() ? "The file begins" : ", and begins") + " with the line \"" +
                 newEditorHeader + "\" of newer registry editors";
    if (found.empty())
        return std::nullopt;
    return found + ".\r\nExpected: 8-bit text without a byte order mark whose first three lines are \"" +
           OptionsFileSignature + "\", an empty line and \"" + OptionsFileKeyLine + "\".";
}

} // namespace tp
