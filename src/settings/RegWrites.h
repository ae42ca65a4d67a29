#pragma once

#include "platform/Store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

// The logged writes of the settings. Each writes its value in every case; while debug logging is on it
// also reads the old value and logs the change ("REGINT [name] OLD=1 NEW=2"), and only a change.
void RegInt(StoreKey& key, const std::string& name, std::int32_t value);
void RegBool(StoreKey& key, const std::string& name, bool value);
void RegStr(StoreKey& key, const std::string& name, const std::string& text);

// The longest text a text setting may hold.
inline constexpr std::size_t MaxStoredTextLength = 128;

// A text setting: the bytes of a byte block of at most 128 bytes; nothing when it is missing, of another
// type or longer.
std::optional<std::string> RegReadStr(const StoreKey& key, const std::string& name);

} // namespace tp
