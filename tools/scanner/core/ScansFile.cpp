#include "ScansFile.h"

#include "BlockCodec.h"
#include "common/Hex.h"

#include <fstream>
#include <sstream>

namespace tp::scanner {

namespace {

constexpr std::size_t TimeStampLength = 12;

std::string ParseHexPayload(std::string_view text, std::string& payload) {
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if (HexDigitValue(c) < 0)
            return std::string("'") + c + "' is not a hexadecimal digit";
        digits += c;
    }
    if (digits.size() % 2 != 0)
        return "odd number of hexadecimal digits";
    payload = *BytesFromHex(digits);
    if (payload.find(static_cast<char>(Etx)) != std::string::npos)
        return "byte 83 would end the block early";
    return {};
}

std::string UnescapeData(std::string_view text, std::string& data) {
    data.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) > 0x7F)
            return "byte " + HexBytes(std::string_view(&c, 1)) +
                   " has bit 7 set; bar code data are 7-bit (use \\xHH)";
        if (c != '\\') {
            data += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            data += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigitValue(text[i + 2]) >= 0 &&
                   HexDigitValue(text[i + 3]) >= 0) {
            const int value = HexDigitValue(text[i + 2]) << 4 | HexDigitValue(text[i + 3]);
            if (value > 0x7F)
                return "escape \\x" + std::string(text.substr(i + 2, 2)) +
                       " has bit 7 set; bar code data are 7-bit";
            data += static_cast<char>(value);
            i += 3;
        } else {
            return "unknown escape at \"" + std::string(text.substr(i, 4)) + "\" (write \\\\ or \\xHH)";
        }
    }
    return {};
}

} // namespace

std::string ParseScanLine(std::string_view line, std::string& scan) {
    scan.clear();
    if (line.substr(0, 4) == "hex " || line == "hex") {
        std::string error = ParseHexPayload(line.substr(3), scan);
        if (!error.empty())
            return error;
        if (scan.empty())
            return "hex line without bytes";
    } else {
        std::string timeStamp;
        if (!line.empty() && line[0] == '@') {
            const auto blank = line.find(' ');
            timeStamp =
                std::string(line.substr(1, blank == std::string_view::npos ? line.size() : blank - 1));
            if (timeStamp.size() != TimeStampLength ||
                timeStamp.find_first_not_of("0123456789") != std::string::npos)
                return "time stamp \"" + timeStamp + "\" is not 12 digits MMDDYYhhmmss";
            if (blank == std::string_view::npos)
                return "time stamp without a scan after it";
            line.remove_prefix(blank + 1);
        }
        if (line.empty())
            return "missing record letter";
        const char letter = line[0];
        if (letter <= ' ' || letter > '~')
            return "record letter must be a printable character";
        if (letter == 'T')
            return "record letter T marks a time stamp; write @MMDDYYhhmmss before the scan instead";
        if (line.size() < 2 || line[1] != ' ')
            return "record letter must be followed by one blank and the data";
        std::string data;
        std::string error = UnescapeData(line.substr(2), data);
        if (!error.empty())
            return error;
        if (data.empty())
            return "scan without data";
        if (!timeStamp.empty())
            scan = "T" + timeStamp;
        scan += letter;
        scan += data;
    }
    if (scan.size() > MaxPayload)
        return "scan of " + std::to_string(scan.size()) + " bytes is longer than a block carries (" +
               std::to_string(MaxPayload) + ")";
    return {};
}

ScansParseResult ParseScans(std::string_view text, std::string_view sourceName) {
    ScansParseResult result;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        std::string scan;
        std::string error = ParseScanLine(line, scan);
        if (!error.empty()) {
            result.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + error;
            result.scans.clear();
            return result;
        }
        result.scans.push_back(std::move(scan));
    }
    return result;
}

ScansParseResult LoadScansFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScansParseResult result;
        result.error = path + ": cannot be read";
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScans(text.str(), path);
}

} // namespace tp::scanner
