#pragma once

#include "typing/Key.h"

#include <cstdint>
#include <optional>

namespace tp {

// Virtual-key codes are how the key map and the terminator are stored; the typing translates them here,
// once, into the keys the back ends know. nullopt for codes that name no key we can press.
std::optional<Key> KeyOfVirtualKey(unsigned vk);

// The virtual-key code of a key, for the recording back end, whose record is in stored codes.
std::uint8_t VirtualKeyOf(Key key);

} // namespace tp
