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

std::size_t StoreNameHash::operator()(const std::string& name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return hash;
}

bool StoreNameEqual::operator()(const std::string& a, const std::string& b) const {
    return SameStoreName(a, b);
}

const StoreValue* StoreKeyData::Find(const std::string& name) const {
    const auto found = m_positions.find(name);
    return found == m_positions.end() ? nullptr : &m_values[found->second];
}

void StoreKeyData::Set(StoreValue value) {
    const auto [position, added] = m_positions.try_emplace(value.name, m_values.size());
    if (added) {
        m_values.push_back(std::move(value));
        return;
    }
    // A rewrite keeps the value's place and the name's first spelling.
    StoreValue& old = m_values[position->second];
    old.type = value.type;
    old.dword = value.dword;
    old.bytes = std::move(value.bytes);
}

bool StoreKeyData::Erase(const std::string& name) {
    const auto found = m_positions.find(name);
    if (found == m_positions.end())
        return false;
    const std::size_t erased = found->second;
    m_positions.erase(found);
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(erased));
    for (auto& [ignored, position] : m_positions)
        if (position > erased)
            --position;
    return true;
}

const StoreKeyData* StoreDocument::Find(const std::string& path) const {
    const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                    [&](const StoreKeyData& k) { return SameStoreName(k.Path(), path); });
    return found == m_keys.end() ? nullptr : &*found;
}

StoreKeyData& StoreDocument::FindOrCreate(const std::string& path) {
    if (!path.empty()) {
        const auto lastSeparator = path.rfind('\\');
        FindOrCreate(lastSeparator == std::string::npos ? std::string() : path.substr(0, lastSeparator));
    }
    const auto found = std::find_if(m_keys.begin(), m_keys.end(),
                                    [&](const StoreKeyData& k) { return SameStoreName(k.Path(), path); });
    if (found != m_keys.end())
        return *found;
    m_keys.emplace_back(path);
    return m_keys.back();
}

bool StoreDocument::EraseTree(const std::string& path) {
    if (Find(path) == nullptr)
        return false;
    std::erase_if(m_keys, [&](const StoreKeyData& k) {
        return SameStoreName(k.Path(), path) || isBelow(k.Path(), path);
    });
    return true;
}

} // namespace tp
