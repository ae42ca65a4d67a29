#include "settings/KeyValue.h"

namespace tp {

KeyValueList ReadAllValues(const StoreKey& key) {
    KeyValueList values;
    for (const auto& name : key.ValueNames()) {
        KeyValue value{name, key.TypeOf(name), 0, {}};
        switch (value.Type) {
        case StoreValueType::DWord:
            value.DWord = key.ReadDWord(name).value_or(0);
            break;
        case StoreValueType::Binary:
            value.Bytes = key.ReadBinary(name).value_or(std::string());
            break;
        case StoreValueType::Text:
            value.Bytes = key.ReadText(name).value_or(std::string());
            break;
        case StoreValueType::None:
            break;
        }
        values.push_back(std::move(value));
    }
    return values;
}

void WriteValue(StoreKey& key, const KeyValue& value) {
    switch (value.Type) {
    case StoreValueType::DWord:
        key.WriteDWord(value.Name, value.DWord);
        break;
    case StoreValueType::Binary:
        key.WriteBinary(value.Name, value.Bytes);
        break;
    case StoreValueType::Text:
        key.WriteText(value.Name, value.Bytes);
        break;
    case StoreValueType::None:
        break;
    }
}

} // namespace tp
