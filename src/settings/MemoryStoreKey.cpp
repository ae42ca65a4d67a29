#include "settings/MemoryStoreKey.h"

namespace tp {

MemoryStoreKey::MemoryStoreKey(std::shared_ptr<StoreKeyData> values) : m_values(std::move(values)) {}

void MemoryStoreKey::WriteDWord(const std::string& name, std::uint32_t value) {
    m_values->Set({name, StoreValueType::DWord, value, {}});
}

void MemoryStoreKey::WriteBinary(const std::string& name, const std::string& bytes) {
    m_values->Set({name, StoreValueType::Binary, 0, bytes});
}

void MemoryStoreKey::WriteText(const std::string& name, const std::string& text) {
    m_values->Set({name, StoreValueType::Text, 0, text});
}

bool MemoryStoreKey::DeleteValue(const std::string& name) {
    return m_values->Erase(name);
}

std::shared_ptr<StoreKeyData> MemoryValues(const KeyValueList& values) {
    auto data = std::make_shared<StoreKeyData>();
    MemoryStoreKey key(data);
    for (const auto& value : values)
        WriteValue(key, value);
    return data;
}

} // namespace tp
