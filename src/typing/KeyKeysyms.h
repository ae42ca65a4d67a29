#pragma once

#include "typing/Key.h"

#include <span>

namespace tp {

// A key and the X keysym it has on its first or second level (XKB keysyms, as X11 and Wayland share them).
struct KeysymKey {
    unsigned long keysym;
    Key key;
};

// Keys that type no character (and Space), by their keysym; Shift, Ctrl and Alt by their left key.
std::span<const KeysymKey> FunctionKeyKeysyms();
// Punctuation keys by the character they type unshifted on a US keyboard.
std::span<const KeysymKey> PunctuationKeyKeysyms();

// The keysym that names `key` (letters lower case, digits, the US punctuation); 0 when none does.
unsigned long KeysymOfKey(Key key);

} // namespace tp
