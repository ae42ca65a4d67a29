#include "barcode/DataFileFormat.h"

#include "common/Hex.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tp {
namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return ".";
}

} // namespace

std::string DataFileLineEnd(const DataFileSettings& settings) {
    switch (settings.LineEnd) {
    case LineEndChoice::CRLF:
        return "\r\n";
    case LineEndChoice::CR:
        return "\r";
    case LineEndChoice::LF:
        return "\n";
    case LineEndChoice::HTab:
        return "\t";
    case LineEndChoice::Other:
        return settings.ExportSeparator.substr(0, 1);
    }
    return "\r\n";
}

std::optional<std::uint8_t> EndOfFileByte(const std::string& hexText) {
    if (hexText.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : hexText) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFF)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::string DataFileBytes(const std::vector<std::string>& lines, const DataFileSettings& settings,
                          bool textFileMode) {
    const std::string lineEnd = DataFileLineEnd(settings);
    std::string bytes;
    for (const std::string& line : lines) {
        if (textFileMode) {
            for (char c : line)
                if (static_cast<unsigned char>(c) >= 32 || c == '\t')
                    bytes += c;
        } else {
            bytes += line;
        }
        bytes += lineEnd;
    }
    if (settings.EOFEnabled)
        if (const auto eof = EndOfFileByte(settings.EOFText))
            bytes += static_cast<char>(*eof);
    return bytes;
}

std::string SaveAsFileName(const std::string& chosen, int filterIndex) {
    if (chosen.find('.') != std::string::npos)
        return chosen;
    if (filterIndex == SaveFilterText)
        return chosen + ".txt";
    if (filterIndex == SaveFilterBinary)
        return chosen + ".bin";
    return chosen;
}

std::string DefaultDataFileName() {
    return HomeFolder() + "/tallyport.txt";
}

std::vector<std::string> SplitDownloadText(const std::string& downloadText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < downloadText.size()) {
        const std::size_t end = downloadText.find('\r', start);
        if (end == std::string::npos) {
            lines.push_back(downloadText.substr(start));
            break;
        }
        lines.push_back(downloadText.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace tp
