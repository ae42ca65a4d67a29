#include "platform/StoreKeyReads.h"

namespace tp {

bool StoreKeyReads::HasValue(const std::string& name) const {
    return Data().Find(name) != nullptr;
}

StoreValueType StoreKeyReads::TypeOf(const std::string& name) const {
    const StoreValue* value = Data().Find(name);
    return value == nullptr ? StoreValueType::None : value->type;
}

std::size_t StoreKeyReads::SizeOf(const std::string& name) const {
    const StoreValue* value = Data().Find(name);
    if (value == nullptr)
        return 0;
    switch (value->type) {
    case StoreValueType::DWord:
        return sizeof(std::uint32_t);
    case StoreValueType::Text:
        return value->bytes.size() + 1;
    case StoreValueType::Binary:
    case StoreValueType::None:
        break;
    }
    return value->bytes.size();
}

const StoreValue* StoreKeyReads::findOfType(const std::string& name, StoreValueType type) const {
    const StoreValue* value = Data().Find(name);
    return value != nullptr && value->type == type ? value : nullptr;
}

std::optional<std::uint32_t> StoreKeyReads::ReadDWord(const std::string& name) const {
    const StoreValue* value = findOfType(name, StoreValueType::DWord);
    return value == nullptr ? std::nullopt : std::optional<std::uint32_t>(value->dword);
}

std::optional<std::string> StoreKeyReads::ReadBinary(const std::string& name) const {
    const StoreValue* value = findOfType(name, StoreValueType::Binary);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value->bytes);
}

std::optional<std::string> StoreKeyReads::ReadText(const std::string& name) const {
    const StoreValue* value = findOfType(name, StoreValueType::Text);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value->bytes);
}

std::vector<std::string> StoreKeyReads::ValueNames() const {
    std::vector<std::string> names;
    for (const auto& value : Data().Values())
        names.push_back(value.name);
    return names;
}

} // namespace tp
