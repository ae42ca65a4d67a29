#pragma once

#include "platform/Store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tp {

// One named value as a key holds it; a list of them keeps the key's value order.
struct KeyValue {
    std::string Name;
    StoreValueType Type = StoreValueType::None;
    std::uint32_t DWord = 0;
    std::string Bytes; // the byte block or the text
};
using KeyValueList = std::vector<KeyValue>;

// Copies every value of `key` in its listed order.
KeyValueList ReadAllValues(const StoreKey& key);

// Writes one value into `key` with its own type.
void WriteValue(StoreKey& key, const KeyValue& value);

} // namespace tp
