#include "typing/x11/X11KeyLayout.h"

#include "typing/KeyKeysyms.h"

#include <X11/keysym.h>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

namespace tp {
namespace {

// Keys of the main block by position, for the keys that none of the rules above named.
struct PositionKey {
    const char* name;
    Key key;
};
constexpr PositionKey positionKeys[] = {
    {"TLDE", Key::Grave},        {"AE01", DigitKey(1)},    {"AE02", DigitKey(2)},
    {"AE03", DigitKey(3)},       {"AE04", DigitKey(4)},    {"AE05", DigitKey(5)},
    {"AE06", DigitKey(6)},       {"AE07", DigitKey(7)},    {"AE08", DigitKey(8)},
    {"AE09", DigitKey(9)},       {"AE10", DigitKey(0)},    {"AE11", Key::Minus},
    {"AE12", Key::Equal},        {"AD01", LetterKey('Q')}, {"AD02", LetterKey('W')},
    {"AD03", LetterKey('E')},    {"AD04", LetterKey('R')}, {"AD05", LetterKey('T')},
    {"AD06", LetterKey('Y')},    {"AD07", LetterKey('U')}, {"AD08", LetterKey('I')},
    {"AD09", LetterKey('O')},    {"AD10", LetterKey('P')}, {"AD11", Key::BracketLeft},
    {"AD12", Key::BracketRight}, {"AC01", LetterKey('A')}, {"AC02", LetterKey('S')},
    {"AC03", LetterKey('D')},    {"AC04", LetterKey('F')}, {"AC05", LetterKey('G')},
    {"AC06", LetterKey('H')},    {"AC07", LetterKey('J')}, {"AC08", LetterKey('K')},
    {"AC09", LetterKey('L')},    {"AC10", Key::Semicolon}, {"AC11", Key::Apostrophe},
    {"AB01", LetterKey('Z')},    {"AB02", LetterKey('X')}, {"AB03", LetterKey('C')},
    {"AB04", LetterKey('V')},    {"AB05", LetterKey('B')}, {"AB06", LetterKey('N')},
    {"AB07", LetterKey('M')},    {"AB08", Key::Comma},     {"AB09", Key::Period},
    {"AB10", Key::Slash},        {"BKSL", Key::Backslash}, {"LSGT", Key::LessGreater},
};

// Shift costs less than AltGr: a character on both levels is typed with Shift.
int strokeCost(unsigned modifiers) {
    return ((modifiers & X11Shift) ? 1 : 0) + ((modifiers & X11Level3) ? 2 : 0);
}

} // namespace

X11KeyLayout::~X11KeyLayout() {
    if (m_xkb)
        XkbFreeKeyboard(m_xkb, XkbAllComponentsMask, True);
}

bool X11KeyLayout::Load(Display* display, const std::set<KeyCode>& ownKeycodes) {
    XkbDescPtr xkb = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
    if (!xkb)
        return false;
    if (XkbGetNames(display, XkbKeyNamesMask, xkb) != Success) {
        XkbFreeKeyboard(xkb, XkbAllComponentsMask, True);
        return false;
    }
    if (m_xkb)
        XkbFreeKeyboard(m_xkb, XkbAllComponentsMask, True);
    m_xkb = xkb;
    m_keycodeOfKey = {};
    m_keyOfKeycode = {};
    m_modifierKeycodes = {};
    m_spares.clear();
    m_level3Mask = 0;
    m_numLockMask = 0;

    const auto firstKeyWith = [&](KeySym keysym) -> KeyCode {
        for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode)
            if (!ownKeycodes.count(keycode) && XkbKeyNumGroups(m_xkb, keycode) > 0 &&
                XkbKeySymEntry(m_xkb, keycode, 0, 0) == keysym)
                return static_cast<KeyCode>(keycode);
        return 0;
    };
    m_modifierKeycodes[0] = firstKeyWith(XK_Shift_L);
    m_modifierKeycodes[1] = firstKeyWith(XK_Control_L);
    m_modifierKeycodes[2] = firstKeyWith(XK_Alt_L) ? firstKeyWith(XK_Alt_L) : firstKeyWith(XK_Meta_L);
    m_modifierKeycodes[3] = firstKeyWith(XK_ISO_Level3_Shift);
    // The AltGr level is reached through the real modifier that the level-three keys carry.
    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode)
        if (XkbKeyNumGroups(m_xkb, keycode) > 0 &&
            XkbKeySymEntry(m_xkb, keycode, 0, 0) == XK_ISO_Level3_Shift)
            m_level3Mask |= m_xkb->map->modmap[keycode];
    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode)
        if (XkbKeyNumGroups(m_xkb, keycode) > 0 && XkbKeySymEntry(m_xkb, keycode, 0, 0) == XK_Num_Lock)
            m_numLockMask |= m_xkb->map->modmap[keycode];

    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode)
        if (XkbKeyNumGroups(m_xkb, keycode) == 0 && !ownKeycodes.count(keycode))
            m_spares.push_back(static_cast<KeyCode>(keycode));
    for (int group = 0; group < MaxGroups; ++group) {
        m_strokes[group].clear();
        assignKeys(group, ownKeycodes);
        indexCharacters(group, ownKeycodes);
    }
    return true;
}

int X11KeyLayout::effectiveGroup(KeyCode keycode, int group) const {
    const int groups = XkbKeyNumGroups(m_xkb, keycode);
    return groups == 0 ? -1 : group % groups;
}

KeySym X11KeyLayout::KeysymAt(KeyCode keycode, int group, int level) const {
    if (!m_xkb || keycode < m_xkb->min_key_code || keycode > m_xkb->max_key_code)
        return NoSymbol;
    const int effective = effectiveGroup(keycode, group);
    if (effective < 0 || level >= XkbKeyGroupWidth(m_xkb, keycode, effective))
        return NoSymbol;
    return XkbKeySymEntry(m_xkb, keycode, level, effective);
}

int X11KeyLayout::levelOf(KeyCode keycode, int group, unsigned mask) const {
    const XkbKeyTypePtr type = XkbKeyKeyType(m_xkb, keycode, group);
    mask &= type->mods.mask;
    for (int i = 0; i < type->map_count; ++i)
        if (type->map[i].active && type->map[i].mods.mask == mask)
            return type->map[i].level;
    return 0;
}

std::optional<unsigned> X11KeyLayout::modifiersOfLevel(KeyCode keycode, int group, int level) const {
    if (level == 0)
        return 0u;
    const XkbKeyTypePtr type = XkbKeyKeyType(m_xkb, keycode, group);
    std::optional<unsigned> best;
    for (int i = 0; i < type->map_count; ++i) {
        const auto& entry = type->map[i];
        const unsigned mask = entry.mods.mask;
        if (!entry.active || entry.level != level || mask == 0 || (mask & ~(ShiftMask | m_level3Mask)) != 0)
            continue;
        if (!best || std::popcount(mask) < std::popcount(*best))
            best = mask;
    }
    if (!best)
        return std::nullopt;
    return ((*best & ShiftMask) ? X11Shift : 0u) | ((*best & m_level3Mask) ? X11Level3 : 0u);
}

void X11KeyLayout::assignKeys(int group, const std::set<KeyCode>& ownKeycodes) {
    auto& keycodeOfKey = m_keycodeOfKey[group];
    auto& keyOfKeycode = m_keyOfKeycode[group];
    const auto assign = [&](int keycode, Key key) {
        auto& keycodeSlot = keycodeOfKey[static_cast<std::size_t>(key)];
        if (!keycodeSlot)
            keycodeSlot = static_cast<KeyCode>(keycode);
        if (keyOfKeycode[keycode] == Key::NoKey)
            keyOfKeycode[keycode] = key;
    };
    const auto named = [&](Key key) { return keycodeOfKey[static_cast<std::size_t>(key)] != 0; };
    const auto usable = [&](int keycode) {
        return !ownKeycodes.count(keycode) && XkbKeyNumGroups(m_xkb, keycode) > 0;
    };
    const auto unnamed = [&](int keycode) { return usable(keycode) && keyOfKeycode[keycode] == Key::NoKey; };
    const int first = m_xkb->min_key_code;
    const int last = m_xkb->max_key_code;

    for (int keycode = first; keycode <= last; ++keycode) {
        if (!usable(keycode))
            continue;
        for (int level = 0; level < 2; ++level) {
            const KeySym keysym = KeysymAt(keycode, group, level);
            for (const auto& key : FunctionKeyKeysyms())
                if (keysym == key.keysym)
                    assign(keycode, key.key);
            if (keysym >= XK_F1 && keysym <= XK_F24)
                assign(keycode, FunctionKey(static_cast<int>(keysym - XK_F1) + 1));
        }
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        const KeySym keysym = usable(keycode) ? KeysymAt(keycode, group, 0) : NoSymbol;
        if (keysym >= XK_a && keysym <= XK_z && unnamed(keycode) &&
            !named(LetterKey(static_cast<char>('A' + (keysym - XK_a)))))
            assign(keycode, LetterKey(static_cast<char>('A' + (keysym - XK_a))));
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        if (!unnamed(keycode))
            continue;
        for (int level = 0; level < 2; ++level) {
            const KeySym keysym = KeysymAt(keycode, group, level);
            if (keysym >= XK_0 && keysym <= XK_9 && !named(DigitKey(static_cast<int>(keysym - XK_0)))) {
                assign(keycode, DigitKey(static_cast<int>(keysym - XK_0)));
                break;
            }
        }
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        if (!unnamed(keycode))
            continue;
        for (const auto& key : PunctuationKeyKeysyms())
            if (KeysymAt(keycode, group, 0) == key.keysym && !named(key.key))
                assign(keycode, key.key);
    }
    if (m_xkb->names && m_xkb->names->keys) {
        for (int keycode = first; keycode <= last; ++keycode) {
            if (!unnamed(keycode))
                continue;
            const char* name = m_xkb->names->keys[keycode].name;
            for (const auto& key : positionKeys)
                if (std::strncmp(name, key.name, XkbKeyNameLength) == 0 && !named(key.key))
                    assign(keycode, key.key);
        }
    }
}

void X11KeyLayout::indexCharacters(int group, const std::set<KeyCode>& ownKeycodes) {
    auto& strokes = m_strokes[group];
    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode) {
        const int effective = effectiveGroup(static_cast<KeyCode>(keycode), group);
        if (effective < 0 || ownKeycodes.count(keycode))
            continue;
        const int width = XkbKeyGroupWidth(m_xkb, keycode, effective);
        for (int level = 0; level < width; ++level) {
            const KeySym keysym = XkbKeySymEntry(m_xkb, keycode, level, effective);
            const auto modifiers = modifiersOfLevel(static_cast<KeyCode>(keycode), effective, level);
            if (keysym == NoSymbol || !modifiers)
                continue;
            const auto known = strokes.find(keysym);
            if (known == strokes.end() || strokeCost(*modifiers) < strokeCost(known->second.modifiers))
                strokes[keysym] = X11KeyStroke{static_cast<KeyCode>(keycode), *modifiers};
        }
    }
}

std::optional<X11KeyStroke> X11KeyLayout::Find(KeySym keysym, int group) const {
    const auto& strokes = m_strokes[group % MaxGroups];
    const auto found = strokes.find(keysym);
    if (found == strokes.end())
        return std::nullopt;
    return found->second;
}

KeyCode X11KeyLayout::KeycodeOfKey(Key key, int group) const {
    return key < Key::Count ? m_keycodeOfKey[group % MaxGroups][static_cast<std::size_t>(key)] : 0;
}

bool X11KeyLayout::HasLevel3Symbol(KeyCode keycode, int group, bool shift) const {
    if (!m_xkb || m_level3Mask == 0)
        return false;
    const int effective = effectiveGroup(keycode, group);
    if (effective < 0)
        return false;
    const int level = levelOf(keycode, effective, m_level3Mask | (shift ? ShiftMask : 0));
    return level >= 2 && KeysymAt(keycode, group, level) != NoSymbol;
}

unsigned X11KeyLayout::ModifiersOfKey(KeyCode keycode) const {
    if (!m_xkb || keycode < m_xkb->min_key_code || keycode > m_xkb->max_key_code)
        return 0;
    return m_xkb->map->modmap[keycode];
}

bool X11KeyLayout::IsKeypadKey(KeyCode keycode, int group) const {
    if (!m_xkb || m_numLockMask == 0 || keycode < m_xkb->min_key_code || keycode > m_xkb->max_key_code)
        return false;
    const int effective = effectiveGroup(keycode, group);
    return effective >= 0 && (XkbKeyKeyType(m_xkb, keycode, effective)->mods.mask & m_numLockMask) != 0;
}

KeyCode X11KeyLayout::ModifierKeycode(unsigned modifier) const {
    switch (modifier) {
    case X11Shift:
        return m_modifierKeycodes[0];
    case X11Control:
        return m_modifierKeycodes[1];
    case X11Alt:
        return m_modifierKeycodes[2];
    case X11Level3:
        return m_modifierKeycodes[3];
    }
    return 0;
}

} // namespace tp
