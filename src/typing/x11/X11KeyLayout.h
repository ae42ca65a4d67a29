#pragma once

#include "typing/Key.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace tp {

// The X modifier keys that a key press may need held.
inline constexpr unsigned X11Shift = 1;
inline constexpr unsigned X11Control = 2;
inline constexpr unsigned X11Alt = 4;
inline constexpr unsigned X11Level3 = 8;

// How a character is typed: its key and the modifiers of its level (X11Shift, X11Level3).
struct X11KeyStroke {
    KeyCode keycode = 0;
    unsigned modifiers = 0;
};

// The server's keyboard map read through XKB: for each layout group, the key of each named key (letters
// by the letter they type, so y and z follow a German layout; punctuation keys by their symbol, else by
// their place), and the key and modifiers of every character the group can type. Keys without any symbol
// are the spare keys free for temporary mappings.
class X11KeyLayout {
public:
    static constexpr int MaxGroups = XkbNumKbdGroups;

    X11KeyLayout() = default;
    ~X11KeyLayout();
    X11KeyLayout(const X11KeyLayout&) = delete;
    X11KeyLayout& operator=(const X11KeyLayout&) = delete;

    // Reads the map; `ownKeycodes` (keys we mapped ourselves) count neither as keys nor as spares.
    bool Load(Display* display, const std::set<KeyCode>& ownKeycodes);

    std::optional<X11KeyStroke> Find(KeySym keysym, int group) const;
    KeyCode KeycodeOfKey(Key key, int group) const;
    // True when the key types a symbol on the AltGr level (with Shift too when `shift`).
    bool HasLevel3Symbol(KeyCode keycode, int group, bool shift) const;
    KeyCode ModifierKeycode(unsigned modifier) const;
    // The real modifier that selects the AltGr level; 0 when the keyboard has none.
    unsigned Level3Mask() const { return ModifierKeycode(X11Level3) ? m_level3Mask : 0; }
    // The real modifier that Num Lock locks; 0 when the keyboard has no Num Lock key.
    unsigned NumLockMask() const { return m_numLockMask; }
    // The real modifiers that pressing the key sets (its entry in the modifier map).
    unsigned ModifiersOfKey(KeyCode keycode) const;
    // True when Num Lock chooses what the key types (a keypad key).
    bool IsKeypadKey(KeyCode keycode, int group) const;
    KeySym KeysymAt(KeyCode keycode, int group, int level) const;
    const std::vector<KeyCode>& SpareKeycodes() const { return m_spares; }

private:
    int effectiveGroup(KeyCode keycode, int group) const;
    int levelOf(KeyCode keycode, int group, unsigned mask) const;
    std::optional<unsigned> modifiersOfLevel(KeyCode keycode, int group, int level) const;
    void assignKeys(int group, const std::set<KeyCode>& ownKeycodes);
    void indexCharacters(int group, const std::set<KeyCode>& ownKeycodes);

    XkbDescPtr m_xkb = nullptr;
    unsigned m_level3Mask = 0;
    unsigned m_numLockMask = 0;
    std::array<std::array<KeyCode, static_cast<std::size_t>(Key::Count)>, MaxGroups> m_keycodeOfKey{};
    std::array<std::array<Key, 256>, MaxGroups> m_keyOfKeycode{};
    std::array<std::unordered_map<KeySym, X11KeyStroke>, MaxGroups> m_strokes;
    std::array<KeyCode, 4> m_modifierKeycodes{};
    std::vector<KeyCode> m_spares;
};

} // namespace tp
