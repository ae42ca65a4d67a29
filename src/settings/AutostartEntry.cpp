#include "settings/AutostartEntry.h"

#include <vector>

namespace tp {
namespace {

// Quoting of an Exec argument: inside double quotes, ", `, $ and \ are escaped with a backslash, and a
// literal % is doubled because it would otherwise start a field code. The file's own string escape then
// doubles every backslash once more.
std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

// A plain string value: only the backslash needs the file's escape.
std::string EscapeString(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

struct OwnedKey {
    const char* name;
    std::string line;
};

std::vector<OwnedKey> OwnedKeys(const std::string& programPath) {
    return {{"Exec", "Exec=" + QuoteExecArgument(programPath) + " STARTUP"},
            // An entry left behind by a removed program starts nothing.
            {"TryExec", "TryExec=" + EscapeString(programPath)}};
}

// The key of a "Key=value" or "Key[locale]=value" line, without spaces around it; empty for anything else.
std::string KeyOf(const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos || line.empty() || line[0] == '#' || line[0] == '[')
        return {};
    std::string key = line.substr(0, equals);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
        key.pop_back();
    return key;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

} // namespace

std::string AutostartEntryText(const std::string& programPath) {
    const auto owned = OwnedKeys(programPath);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tallyport\n"
           "Comment=Links R-4020 and R-4080 memory scanners to this computer\n" +
           owned[0].line + "\n" + owned[1].line +
           "\n"
           "Icon=tallyport\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n"
           // Tray programs start after the panel, so their icon has a place to go.
           "X-GNOME-Autostart-Delay=3\n"
           "X-LXQt-Need-Tray=true\n";
}

std::optional<std::string> UpdatedAutostartEntry(const std::string& existing,
                                                 const std::string& programPath) {
    auto lines = SplitLines(existing);
    const auto owned = OwnedKeys(programPath);
    std::vector<bool> found(owned.size(), false);
    bool changed = false;
    bool inMainGroup = false;
    std::size_t mainGroupEnd = lines.size();
    bool mainGroupSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] == '[') {
            if (inMainGroup)
                mainGroupEnd = i;
            inMainGroup = lines[i] == "[Desktop Entry]";
            mainGroupSeen = mainGroupSeen || inMainGroup;
            continue;
        }
        if (!inMainGroup)
            continue;
        const std::string key = KeyOf(lines[i]);
        for (std::size_t k = 0; k < owned.size(); ++k) {
            if (key != owned[k].name)
                continue;
            found[k] = true;
            if (lines[i] != owned[k].line) {
                lines[i] = owned[k].line;
                changed = true;
            }
        }
    }
    if (!mainGroupSeen)
        return AutostartEntryText(programPath); // not an entry at all: write ours
    // Keys that are missing go at the end of the main group, after its last line that is not blank.
    while (mainGroupEnd > 0 && lines[mainGroupEnd - 1].empty())
        --mainGroupEnd;
    for (std::size_t k = owned.size(); k-- > 0;) {
        if (!found[k]) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(mainGroupEnd), owned[k].line);
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

} // namespace tp
