#include "settings/OptionsFileReader.h"

#include "common/Hex.h"
#include "common/TextLines.h"
#include "settings/OptionsFileForm.h"
#include "settings/OptionsFileFormat.h"
#include "settings/RegWrites.h"
#include "settings/SettingsTable.h"

#include <cstdio>
#include <set>

namespace tp {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The byte list of a "hex:" value; false when a token is not two hexadecimal digits (a single digit is
// what a file cut mid-byte ends in, and an empty token what one cut after a comma ends in).
bool ParseByteList(const std::string& list, std::string& bytes) {
    if (Trim(list).empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string token =
            Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (token.size() != 2 || !IsHexDigits(token))
            return false;
        bytes += static_cast<char>(std::stoi(token, nullptr, 16));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// The form a value of the program must have; empty when any form will do.
std::string RequiredForm(const std::string& name, const KeyValue& value) {
    static const std::set<std::string> infoTexts = {"O", "A", "D", "P", "C", "DBUGFN"};
    if (infoTexts.count(name))
        return value.Type == StoreValueType::Text ? "" : "a text in double quotes";
    if (name == "DBUG")
        return value.Type == StoreValueType::DWord ? "" : "dword:";
    const SettingRow* row = FindSetting(name);
    if (!row)
        return "";
    switch (row->Kind) {
    case SettingKind::Bool:
    case SettingKind::Int:
        return value.Type == StoreValueType::DWord ? "" : "dword:";
    case SettingKind::Text:
        return value.Type == StoreValueType::Binary && value.Bytes.size() <= MaxStoredTextLength
                   ? ""
                   : "hex: with at most 128 bytes";
    case SettingKind::Byte:
        return value.Type == StoreValueType::Binary && value.Bytes.size() <= 1 ? "" : "hex: with one byte";
    case SettingKind::Table:
        return value.Type == StoreValueType::Binary && value.Bytes.size() <= 128 ? "" : "hex: with 128 bytes";
    }
    return "";
}

std::string Refusal(std::size_t lineNumber, const std::string& line, const std::string& reason) {
    std::string shown = line.size() > 80 ? line.substr(0, 80) + "..." : line;
    return "The options file was not loaded: line " + std::to_string(lineNumber) + " " + reason + ":\r\n" +
           shown;
}

} // namespace

std::optional<std::string> ReadOptionsFileText(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

bool HasOptionsFileHeader(const std::string& text) {
    const auto lines = SplitLines(text);
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    return line(0) == OptionsFileSignature && line(1).empty() && line(2) == OptionsFileKeyLine;
}

OptionsFileContent ParseOptionsFile(const std::string& text) {
    OptionsFileContent content;
    if (!HasOptionsFileHeader(text)) {
        content.Error = "Invalid file format!";
        if (const auto form = ForeignOptionsFileForm(text))
            content.Error += "\r\n" + *form;
        return content;
    }
    const auto lines = SplitLines(text);
    // Every entry the program writes ends in a line end: a value on a last line without one may be cut.
    const bool lastLineOpen = text.back() != '\n';
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t number = i + 1;
        if (Trim(line).empty() || line[0] == ';' || line == OptionsFileKeyLine)
            continue;
        if (line[0] == '[') {
            content.Error = Refusal(number, line, "names a key other than the settings key");
            return content;
        }
        const std::size_t nameEnd = line.find("\"=", 1);
        if (line[0] != '"' || nameEnd == std::string::npos || nameEnd == 1) {
            content.Error = Refusal(number, line, "is not a value of the settings key");
            return content;
        }
        KeyValue value;
        value.Name = line.substr(1, nameEnd - 1);
        std::string data = line.substr(nameEnd + 2);
        if (data.size() >= 2 && data.front() == '"' && data.back() == '"') {
            value.Type = StoreValueType::Text;
            value.Bytes = data.substr(1, data.size() - 2);
        } else if (data.rfind("dword:", 0) == 0 && data.size() <= 14 && IsHexDigits(data.substr(6))) {
            value.Type = StoreValueType::DWord;
            value.DWord = static_cast<std::uint32_t>(std::stoul(data.substr(6), nullptr, 16));
        } else if (data.rfind("hex:", 0) == 0) {
            std::string list = data.substr(4);
            while (!list.empty() && list.back() == '\\') {
                list.pop_back();
                if (++i >= lines.size()) {
                    content.Error = Refusal(number, line, "continues past the end of the file");
                    return content;
                }
                list += lines[i];
            }
            value.Type = StoreValueType::Binary;
            if (!ParseByteList(list, value.Bytes)) {
                content.Error = Refusal(number, line, "holds something that is no byte in its hex: list");
                return content;
            }
        } else {
            content.Error = Refusal(number, line, "has a value of a form that cannot be loaded");
            return content;
        }
        if (lastLineOpen && i + 1 == lines.size()) {
            content.Error = Refusal(number, line, "ends without a line end: the file seems cut short");
            return content;
        }
        if (const std::string form = RequiredForm(value.Name, value); !form.empty()) {
            content.Error = Refusal(number, line, "gives \"" + value.Name + "\" a value that is not " + form);
            return content;
        }
        // The debug switches are set by hand only: a file that could turn logging on and point the log at
        // any file of the user (a shell start-up file, say) would write outside the settings after all.
        if (value.Name == "DBUG" || value.Name == "DBUGFN")
            continue;
        content.Values.push_back(std::move(value));
    }
    content.Valid = true;
    return content;
}

} // namespace tp
