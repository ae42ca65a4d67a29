#pragma once

#include "platform/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tp {

struct StoreValue {
    std::string name;
    StoreValueType type = StoreValueType::None;
    std::uint32_t dword = 0;
    std::string bytes; // the byte block or the text
};

// One key: its path below the per-user root without the leading backslash ("Software\Norvane"), the
// root itself being "", and its values in the order they were first written. The values are looked up
// by name through an index, as a full save sets every value of a key and a scan per value would make it
// quadratic.
class StoreKeyData {
public:
    StoreKeyData() = default;
    explicit StoreKeyData(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    const std::vector<StoreValue>& Values() const { return m_values; }

    const StoreValue* Find(const std::string& name) const;
    void Set(StoreValue value);
    bool Erase(const std::string& name);

private:
    std::size_t slotOf(const std::string& name) const;
    void rebuildIndex();

    std::string m_path;
    std::vector<StoreValue> m_values;
    // Open addressing over the case-folded names: each slot holds a position in m_values plus one, 0 when
    // free; kept at most half full.
    std::vector<std::uint32_t> m_slots;
};

// The whole store in memory. Names and paths compare without regard to ASCII case, as the registry
// they stand in for does; the spelling of the first write is kept.
class StoreDocument {
public:
    const StoreKeyData* Find(const std::string& path) const;
    // Creates the key and every key above it that is missing.
    StoreKeyData& FindOrCreate(const std::string& path);
    // Removes the key and every key below it; false when the key did not exist.
    bool EraseTree(const std::string& path);

    const std::vector<StoreKeyData>& Keys() const { return m_keys; }

private:
    void rebuildIndex();

    std::vector<StoreKeyData> m_keys; // parents before children, else in order of creation
    // The position in m_keys of each key by its case-folded path: a store of many keys is read and
    // searched without a walk over all of them per key.
    std::unordered_map<std::string, std::size_t> m_index;
};

bool SameStoreName(const std::string& a, const std::string& b);

// "\Software\Norvane\" -> "Software\Norvane"; nothing when a part of the path is empty.
std::optional<std::string> NormalizeStorePath(const std::string& path);

} // namespace tp
