#include "platform/StoreFileKey.h"

namespace tp {
namespace {

bool sameValue(const StoreValue& a, const StoreValue& b) {
    return a.type == b.type && a.dword == b.dword && a.bytes == b.bytes;
}

} // namespace

StoreFileKey::StoreFileKey(StoreFile file, StoreKeyData snapshot)
    : m_file(std::move(file)), m_key(std::move(snapshot)) {}

StoreFileKey::~StoreFileKey() {
    Close();
}

void StoreFileKey::write(StoreValue value) {
    m_key.Set(value);
    m_changes.push_back({false, std::move(value)});
}

void StoreFileKey::WriteDWord(const std::string& name, std::uint32_t value) {
    write({name, StoreValueType::DWord, value, {}});
}

void StoreFileKey::WriteBinary(const std::string& name, const std::string& bytes) {
    write({name, StoreValueType::Binary, 0, bytes});
}

void StoreFileKey::WriteText(const std::string& name, const std::string& text) {
    write({name, StoreValueType::Text, 0, text});
}

bool StoreFileKey::DeleteValue(const std::string& name) {
    const bool existed = m_key.Erase(name);
    m_changes.push_back({true, StoreValue{name, StoreValueType::None, 0, {}}});
    return existed;
}

bool StoreFileKey::Close() {
    if (m_closed)
        return true;
    m_closed = true;
    if (m_changes.empty())
        return true;
    return m_file.Update([this](StoreDocument& document) {
        StoreKeyData& key = document.FindOrCreate(m_key.Path());
        bool changed = false;
        for (const auto& change : m_changes) {
            if (change.erase) {
                changed = key.Erase(change.value.name) || changed;
                continue;
            }
            const StoreValue* old = key.Find(change.value.name);
            if (old != nullptr && sameValue(*old, change.value))
                continue;
            changed = true;
            key.Set(change.value);
        }
        return changed;
    });
}

} // namespace tp
