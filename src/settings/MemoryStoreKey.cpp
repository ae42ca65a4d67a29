#include "settings/MemoryStoreKey.h"

#include <algorithm>

namespace tp {

MemoryStoreKey::MemoryStoreKey(std::shared_ptr<KeyValueList> values) : m_values(std::move(values)) {}

const KeyValue* MemoryStoreKey::Find(const std::string& name) const {
    const auto found =
        std::find_if(m_values->begin(), m_values->end(), [&](const KeyValue& v) { return v.Name == name; });
    return found == m_values->end() ? nullptr : &*found;
}

KeyValue& MemoryStoreKey::Slot(const std::string& name) {
    if (const KeyValue* existing = Find(name))
        return const_cast<KeyValue&>(*existing);
    m_values->push_back(KeyValue{name, StoreValueType::None, 0, {}});
    return m_values->back();
}

bool MemoryStoreKey::HasValue(const std::string& name) const {
    return Find(name) != nullptr;
}

StoreValueType MemoryStoreKey::TypeOf(const std::string& name) const {
    const KeyValue* value = Find(name);
    return value ? value->Type : StoreValueType::None;
}

std::size_t MemoryStoreKey::SizeOf(const std::string& name) const {
    const KeyValue* value = Find(name);
    if (!value)
        return 0;
    return value->Type == StoreValueType::DWord ? 4 : value->Bytes.size();
}

std::optional<std::uint32_t> MemoryStoreKey::ReadDWord(const std::string& name) const {
    const KeyValue* value = Find(name);
    if (!value || value->Type != StoreValueType::DWord)
        return std::nullopt;
    return value->DWord;
}

std::optional<std::string> MemoryStoreKey::ReadBinary(const std::string& name) const {
    const KeyValue* value = Find(name);
    if (!value || value->Type != StoreValueType::Binary)
        return std::nullopt;
    return value->Bytes;
}

std::optional<std::string> MemoryStoreKey::ReadText(const std::string& name) const {
    const KeyValue* value = Find(name);
    if (!value || value->Type != StoreValueType::Text)
        return std::nullopt;
    return value->Bytes;
}

std::vector<std::string> MemoryStoreKey::ValueNames() const {
    std::vector<std::string> names;
    for (const auto& value : *m_values)
        names.push_back(value.Name);
    return names;
}

void MemoryStoreKey::WriteDWord(const std::string& name, std::uint32_t value) {
    KeyValue& slot = Slot(name);
    slot.Type = StoreValueType::DWord;
    slot.DWord = value;
    slot.Bytes.clear();
}

void MemoryStoreKey::WriteBinary(const std::string& name, const std::string& bytes) {
    KeyValue& slot = Slot(name);
    slot.Type = StoreValueType::Binary;
    slot.DWord = 0;
    slot.Bytes = bytes;
}

void MemoryStoreKey::WriteText(const std::string& name, const std::string& text) {
    KeyValue& slot = Slot(name);
    slot.Type = StoreValueType::Text;
    slot.DWord = 0;
    slot.Bytes = text;
}

bool MemoryStoreKey::DeleteValue(const std::string& name) {
    const auto found =
        std::find_if(m_values->begin(), m_values->end(), [&](const KeyValue& v) { return v.Name == name; });
    if (found == m_values->end())
        return false;
    m_values->erase(found);
    return true;
}

} // namespace tp
