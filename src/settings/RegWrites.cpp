#include "settings/RegWrites.h"

#include "settings/DebugLog.h"

namespace tp {
namespace {

// Logs "<label> [name] OLD=<old> NEW=<new>" when the value is new or changes; `oldText` is empty for a
// value that did not exist (or cannot be read as this kind).
void LogChange(const char* label, const std::string& name, const std::optional<std::string>& oldText,
               const std::string& newText) {
    if (oldText && *oldText == newText)
        return;
    std::string line = label;
    line.append(" [").append(name).append("] ");
    if (oldText)
        line.append("OLD=").append(*oldText).append(" ");
    line.append("NEW=").append(newText);
    DebugWrite(line);
}

std::optional<std::string> OldInt(const StoreKey& key, const std::string& name) {
    const auto old = key.ReadDWord(name);
    if (!old)
        return std::nullopt;
    return std::to_string(static_cast<std::int32_t>(*old));
}

} // namespace

void RegInt(StoreKey& key, const std::string& name, std::int32_t value) {
    if (DebugEnabled())
        LogChange("REGINT", name, OldInt(key, name), std::to_string(value));
    key.WriteDWord(name, static_cast<std::uint32_t>(value));
}

void RegBool(StoreKey& key, const std::string& name, bool value) {
    if (DebugEnabled()) {
        std::optional<std::string> oldText;
        if (const auto old = key.ReadDWord(name))
            oldText = std::string(1, *old != 0 ? '1' : '0');
        LogChange("REGBOOL", name, oldText, value ? "1" : "0");
    }
    key.WriteDWord(name, value ? 1 : 0);
}

void RegStr(StoreKey& key, const std::string& name, const std::string& text) {
    if (DebugEnabled()) {
        std::optional<std::string> oldText;
        if (const auto old = RegReadStr(key, name))
            oldText = "\"" + *old + "\"";
        LogChange("REGSTR", name, oldText, "\"" + text + "\"");
    }
    key.WriteBinary(name, text);
}

std::optional<std::string> RegReadStr(const StoreKey& key, const std::string& name) {
    auto bytes = key.ReadBinary(name);
    if (!bytes || bytes->size() > MaxStoredTextLength)
        return std::nullopt;
    return bytes;
}

} // namespace tp
