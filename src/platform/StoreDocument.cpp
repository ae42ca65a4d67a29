#include "platform/StoreDocument.h"

#include <algorithm>

namespace tp {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBelow(const std::string& path, const std::string& ancestor) {
    if (ancestor.empty())
        return true;
    return path.size() > ancestor.size() && path[ancestor.size()] == '\\' &&
           SameStoreName(path.substr(0, ancestor.size()), ancestor);
}

} // namespace

bool SameStoreName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::optional<std::string> NormalizeStorePath(const std::string& path) {
    std::string trimmed = path;
    if (!trimmed.empty() && trimmed.front() == '\\')
        trimmed.erase(0, 1);
    if (!trimmed.empty() && trimmed.back() == '\\')
        trimmed.pop_back();
    if (trimmed.empty())
        return trimmed;
    if (trimmed.front() == '\\' || trimmed.back() == '\\' || trimmed.find("\\\\") != std::string::npos)
        return std::nullopt;
    return trimmed;
}

const StoreValue* StoreKeyData::Find(const std::string& name) const {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const StoreValue& v) { return SameStoreName(v.name, name); });
    return found == values.end() ? nullptr : &*found;
}

void StoreKeyData::Set(StoreValue value) {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const StoreValue& v) { return SameStoreName(v.name, value.name); });
    if (found == values.end()) {
        values.push_back(std::move(value));
        return;
    }
    // A rewrite keeps the value's place and the name's first spelling.
    value.name = found->name;
    *found = std::move(value);
}

bool StoreKeyData::Erase(const std::string& name) {
    const auto found = std::find_if(values.begin(), values.end(),
                                    [&](const StoreValue& v) { return SameStoreName(v.name, name); });
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}

const StoreKeyData* StoreDocument::Find(const std::string& path) const {
    const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                    [&](const StoreKeyData& k) { return SameStoreName(k.path, path); });
    return found == m_keys.end() ? nullptr : &*found;
}

StoreKeyData& StoreDocument::FindOrCreate(const std::string& path) {
    if (!path.empty()) {
        const auto lastSeparator = path.rfind('\\');
        FindOrCreate(lastSeparator == std::string::npos ? std::string() : path.substr(0, lastSeparator));
    }
    const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                    [&](const StoreKeyData& k) { return SameStoreName(k.path, path); });
    if (found != m_keys.end())
        return *found;
    m_keys.push_back(StoreKeyData{path, {}});
    return m_keys.back();
}

bool StoreDocument::EraseTree(const std::string& path) {
    if (Find(path) == nullptr)
        return false;
    std::erase_if(
        m_keys, [&](const StoreKeyData& k) { return SameStoreName(k.path, path) || isBelow(k.path, path); });
    return true;
}

} // namespace tp
