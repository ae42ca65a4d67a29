#include "platform/StoreDocument.h"

#include <algorithm>

namespace tp {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string folded(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        c = lowerAscii(c);
    return lower;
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

std::size_t StoreKeyData::slotOf(const std::string& name) const {
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    while (m_slots[slot] != 0 && !SameStoreName(m_values[m_slots[slot] - 1].name, name))
        slot = (slot + 1) & mask;
    return slot;
}

void StoreKeyData::rebuildIndex() {
    std::size_t size = 16;
    while (size < 2 * (m_values.size() + 1))
        size *= 2;
    m_slots.assign(size, 0);
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_slots[slotOf(m_values[i].name)] = static_cast<std::uint32_t>(i + 1);
}

const StoreValue* StoreKeyData::Find(const std::string& name) const {
    if (m_slots.empty())
        return nullptr;
    const std::uint32_t position = m_slots[slotOf(name)];
    return position == 0 ? nullptr : &m_values[position - 1];
}

void StoreKeyData::Set(StoreValue value) {
    if (2 * (m_values.size() + 1) > m_slots.size())
        rebuildIndex();
    const std::size_t slot = slotOf(value.name);
    if (m_slots[slot] == 0) {
        m_values.push_back(std::move(value));
        m_slots[slot] = static_cast<std::uint32_t>(m_values.size());
        return;
    }
    // A rewrite keeps the value's place and the name's first spelling.
    StoreValue& old = m_values[m_slots[slot] - 1];
    old.type = value.type;
    old.dword = value.dword;
    old.bytes = std::move(value.bytes);
}

bool StoreKeyData::Erase(const std::string& name) {
    const StoreValue* found = Find(name);
    if (found == nullptr)
        return false;
    m_values.erase(m_values.begin() + (found - m_values.data()));
    rebuildIndex();
    return true;
}

void StoreDocument::rebuildIndex() {
    m_index.clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_index.emplace(folded(m_keys[i].Path()), i);
}

const StoreKeyData* StoreDocument::Find(const std::string& path) const {
    const auto found = m_index.find(folded(path));
    return found == m_index.end() ? nullptr : &m_keys[found->second];
}

StoreKeyData& StoreDocument::FindOrCreate(const std::string& path) {
    // Walks up to the nearest key that exists and creates the missing ones below it from the top down.
    std::vector<std::string> missing;
    std::string current = path;
    for (;;) {
        if (const auto found = m_index.find(folded(current)); found != m_index.end()) {
            if (missing.empty())
                return m_keys[found->second];
            break;
        }
        const bool root = current.empty();
        const auto lastSeparator = current.rfind('\\');
        missing.push_back(std::move(current));
        if (root)
            break;
        current =
            lastSeparator == std::string::npos ? std::string() : missing.back().substr(0, lastSeparator);
    }
    for (auto key = missing.rbegin(); key != missing.rend(); ++key) {
        m_index.emplace(folded(*key), m_keys.size());
        m_keys.emplace_back(std::move(*key));
    }
    return m_keys.back();
}

bool StoreDocument::EraseTree(const std::string& path) {
    if (Find(path) == nullptr)
        return false;
    std::erase_if(m_keys, [&](const StoreKeyData& k) {
        return SameStoreName(k.Path(), path) || isBelow(k.Path(), path);
    });
    rebuildIndex();
    return true;
}

} // namespace tp
