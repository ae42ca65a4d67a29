#include "platform/RegistryScript.h"

#include "common/Hex.h"
#include "common/TextLines.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace tp::RegistryScript {
namespace {

// Reads the two hexadecimal digits at `at`; nothing when either is missing or no digit.
std::optional<unsigned char> hexByteAt(std::string_view text, std::size_t at) {
    if (at + 2 > text.size())
        return std::nullopt;
    const int high = HexDigitValue(text[at]);
    const int low = HexDigitValue(text[at + 1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<unsigned char>(high * 16 + low);
}

bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

void appendQuoted(std::string& out, std::string_view bytes) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (isPlain(byte)) {
            out += c;
        } else {
            out += "\\x";
            out += HexPair(byte);
        }
    }
    out += '"';
}

void appendEscapedPath(std::string& out, std::string_view path) {
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPlain(byte) && c != '%') {
            out += c;
        } else {
            out += '%';
            out += HexPair(byte);
        }
    }
}

void appendValue(std::string& out, const StoreValue& value) {
    if (value.name.empty())
        out += '@';
    else
        appendQuoted(out, value.name);
    out += '=';
    switch (value.type) {
    case StoreValueType::DWord:
        out += "dword:";
        for (int shift = 24; shift >= 0; shift -= 8)
            out += HexPair(static_cast<std::uint8_t>(value.dword >> shift));
        break;
    case StoreValueType::Binary:
        out += "hex:";
        for (std::size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0)
                out += ',';
            out += HexPair(static_cast<std::uint8_t>(value.bytes[i]));
        }
        break;
    case StoreValueType::Text:
    case StoreValueType::None:
        appendQuoted(out, value.bytes);
        break;
    }
    out += '\n';
}

// Reads the quoted text starting at `at` (on the opening quote); moves `at` behind the closing quote.
std::optional<std::string> unquote(std::string_view line, std::size_t& at) {
    if (at >= line.size() || line[at] != '"')
        return std::nullopt;
    std::string text;
    for (++at; at < line.size(); ++at) {
        const auto plainEnd = std::min(line.find_first_of("\"\\", at), line.size());
        text.append(line, at, plainEnd - at);
        at = plainEnd;
        if (at == line.size())
            break;
        if (line[at] == '"') {
            ++at;
            return text;
        }
        if (++at >= line.size())
            return std::nullopt;
        if (line[at] == '\\' || line[at] == '"') {
            text += line[at];
        } else if (line[at] == 'x') {
            const auto byte = hexByteAt(line, at + 1);
            if (!byte)
                return std::nullopt;
            text += static_cast<char>(*byte);
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> unescapePath(std::string_view escaped) {
    std::string path;
    for (std::size_t at = 0; at < escaped.size(); ++at) {
        if (escaped[at] != '%') {
            path += escaped[at];
            continue;
        }
        const auto byte = hexByteAt(escaped, at + 1);
        if (!byte)
            return std::nullopt;
        path += static_cast<char>(*byte);
        at += 2;
    }
    return path;
}

std::optional<std::string> parseKeyLine(std::string_view line) {
    if (line.size() < 2 || line.back() != ']')
        return std::nullopt;
    const std::string_view inner = line.substr(1, line.size() - 2);
    const std::string_view root = Root;
    if (inner == root)
        return std::string();
    if (!inner.starts_with(root) || inner.size() <= root.size() || inner[root.size()] != '\\')
        return std::nullopt;
    const auto path = unescapePath(inner.substr(root.size() + 1));
    if (!path || path->empty())
        return std::nullopt;
    const auto normal = NormalizeStorePath(*path);
    if (!normal || *normal != *path)
        return std::nullopt;
    return normal;
}

std::optional<std::string> parseHexBytes(std::string_view data) {
    std::string bytes;
    bytes.reserve(data.size() / 3 + 1);
    std::size_t at = 0;
    while (at < data.size()) {
        const auto byte = hexByteAt(data, at);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
        at += 2;
        if (at == data.size())
            break;
        if (data[at] != ',' || at + 1 == data.size())
            return std::nullopt;
        ++at;
    }
    return bytes;
}

std::optional<StoreValue> parseValueLine(std::string_view line) {
    StoreValue value;
    std::size_t at = 0;
    if (line[0] == '@') {
        at = 1;
    } else {
        auto name = unquote(line, at);
        if (!name)
            return std::nullopt;
        value.name = std::move(*name);
    }
    if (at >= line.size() || line[at] != '=')
        return std::nullopt;
    ++at;
    const std::string_view data = line.substr(at);
    if (data.starts_with("dword:")) {
        const std::string_view digits = data.substr(6);
        if (digits.size() != 8 || !IsHexDigits(digits))
            return std::nullopt;
        std::uint32_t number = 0;
        for (const char c : digits)
            number = number * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
        value.type = StoreValueType::DWord;
        value.dword = number;
    } else if (data.starts_with("hex:")) {
        auto bytes = parseHexBytes(data.substr(4));
        if (!bytes)
            return std::nullopt;
        value.type = StoreValueType::Binary;
        value.bytes = std::move(*bytes);
    } else {
        auto text = unquote(line, at);
        if (!text || at != line.size())
            return std::nullopt;
        value.type = StoreValueType::Text;
        value.bytes = std::move(*text);
    }
    return value;
}

std::string lineError(std::size_t index, const std::string& what) {
    return "line " + std::to_string(index + 1) + ": " + what;
}

} // namespace

std::string QuoteText(const std::string& bytes) {
    std::string quoted;
    appendQuoted(quoted, bytes);
    return quoted;
}

std::string EscapePath(const std::string& path) {
    std::string escaped;
    appendEscapedPath(escaped, path);
    return escaped;
}

std::string Format(const StoreDocument& document) {
    std::string text;
    text.reserve(4096);
    text += Header;
    text += '\n';
    for (const auto& key : document.Keys()) {
        text += "\n[";
        text += Root;
        if (!key.Path().empty()) {
            text += '\\';
            appendEscapedPath(text, key.Path());
        }
        text += "]\n";
        for (const auto& value : key.Values())
            appendValue(text, value);
    }
    text += '\n';
    text += Trailer;
    text += '\n';
    return text;
}

std::variant<StoreDocument, std::string> Parse(const std::string& text) {
    const auto lines = SplitLineViews(text);
    if (lines.empty() || lines[0] != Header)
        return std::string("the first line is not \"") + Header + "\"";
    if (text.back() != '\n')
        return std::string("the last line is cut short");
    std::size_t last = lines.size();
    while (last > 1 && lines[last - 1].empty())
        --last;
    if (last <= 1 || lines[last - 1] != Trailer)
        return std::string("the file ends before its closing line");

    StoreDocument document;
    StoreKeyData* key = nullptr;
    std::string joined;
    for (std::size_t index = 1; index + 1 < last; ++index) {
        std::string_view line = lines[index];
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto path = parseKeyLine(line);
            if (!path)
                return lineError(index, "not a key of " + std::string(Root));
            key = &document.FindOrCreate(*path);
            continue;
        }
        if (line[0] != '"' && line[0] != '@')
            return lineError(index, "neither a key nor a value");
        if (key == nullptr)
            return lineError(index, "a value before the first key");
        // Long byte blocks may run on over lines that end in a backslash.
        const std::size_t first = index;
        if (line.back() == '\\' && line.find("=hex:") != std::string_view::npos && index + 2 < last) {
            joined.assign(line);
            while (!joined.empty() && joined.back() == '\\' && joined.find("=hex:") != std::string::npos &&
                   index + 2 < last) {
                joined.pop_back();
                const std::string_view next = lines[++index];
                joined += next.substr(std::min(next.find_first_not_of(" \t"), next.size()));
            }
            line = joined;
        }
        auto value = parseValueLine(line);
        if (!value)
            return lineError(first, "a value that cannot be read");
        key->Set(std::move(*value));
    }
    return document;
}

} // namespace tp::RegistryScript
