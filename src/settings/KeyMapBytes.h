#pragma once

#include "settings/Options.h"

#include <string>

namespace tp {

// The stored form of the key map: 32 entries of four bytes (key code little-endian, flags, spare).
inline constexpr std::size_t KeyMapByteSize = 128;

// The 128 bytes of `table`; the spare bytes are written as 0.
std::string EncodeKeyMap(const KeyMapTable& table);

// Copies `bytes` over the start of `table`, byte for byte; a shorter value leaves the rest as it was,
// bytes beyond 128 are ignored.
void DecodeKeyMap(const std::string& bytes, KeyMapTable& table);

} // namespace tp
