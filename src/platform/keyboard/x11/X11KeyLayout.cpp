#include "platform/keyboard/x11/X11KeyLayout.h"

#include "platform/keyboard/KeyboardBackend.h"

#include <X11/keysym.h>
#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

namespace tp {
namespace {

struct KeysymVk {
    KeySym keysym;
    std::uint8_t vk;
};

// Keys that type no character, known by their symbol on the first or second level.
constexpr KeysymVk functionKeys[] = {
    {XK_BackSpace, 8},
    {XK_Tab, 9},
    {XK_KP_Begin, 12},
    {XK_Return, 13},
    {XK_Shift_L, 16},
    {XK_Control_L, 17},
    {XK_Alt_L, 18},
    {XK_Pause, 19},
    {XK_Caps_Lock, 20},
    {XK_Escape, 27},
    {XK_space, 32},
    {XK_Prior, 33},
    {XK_Next, 34},
    {XK_End, 35},
    {XK_Home, 36},
    {XK_Left, 37},
    {XK_Up, 38},
    {XK_Right, 39},
    {XK_Down, 40},
    {XK_Print, 44},
    {XK_Insert, 45},
    {XK_Delete, 46},
    {XK_Super_L, 91},
    {XK_Super_R, 92},
    {XK_Menu, 93},
    {XK_KP_0, 96},
    {XK_KP_1, 97},
    {XK_KP_2, 98},
    {XK_KP_3, 99},
    {XK_KP_4, 100},
    {XK_KP_5, 101},
    {XK_KP_6, 102},
    {XK_KP_7, 103},
    {XK_KP_8, 104},
    {XK_KP_9, 105},
    {XK_KP_Multiply, 106},
    {XK_KP_Add, 107},
    {XK_KP_Separator, 108},
    {XK_KP_Subtract, 109},
    {XK_KP_Decimal, 110},
    {XK_KP_Divide, 111},
    {XK_Num_Lock, 144},
    {XK_Scroll_Lock, 145},
    {XK_Shift_R, 161},
    {XK_Control_R, 163},
    {XK_Alt_R, 165},
    {XK_ISO_Level3_Shift, 165},
};

// Punctuation keys named after the US character they type unshifted.
constexpr KeysymVk punctuationKeys[] = {
    {XK_semicolon, 0xBA}, {XK_equal, 0xBB},        {XK_comma, 0xBC},      {XK_minus, 0xBD},
    {XK_period, 0xBE},    {XK_slash, 0xBF},        {XK_grave, 0xC0},      {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC}, {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},
};

// Keys of the main block by position, for the keys that none of the rules above named.
struct PositionVk {
    const char* name;
    std::uint8_t vk;
};
constexpr PositionVk positionKeys[] = {
    {"TLDE", 0xC0}, {"AE01", '1'},  {"AE02", '2'},  {"AE03", '3'},  {"AE04", '4'},  {"AE05", '5'},
    {"AE06", '6'},  {"AE07", '7'},  {"AE08", '8'},  {"AE09", '9'},  {"AE10", '0'},  {"AE11", 0xBD},
    {"AE12", 0xBB}, {"AD01", 'Q'},  {"AD02", 'W'},  {"AD03", 'E'},  {"AD04", 'R'},  {"AD05", 'T'},
    {"AD06", 'Y'},  {"AD07", 'U'},  {"AD08", 'I'},  {"AD09", 'O'},  {"AD10", 'P'},  {"AD11", 0xDB},
    {"AD12", 0xDD}, {"AC01", 'A'},  {"AC02", 'S'},  {"AC03", 'D'},  {"AC04", 'F'},  {"AC05", 'G'},
    {"AC06", 'H'},  {"AC07", 'J'},  {"AC08", 'K'},  {"AC09", 'L'},  {"AC10", 0xBA}, {"AC11", 0xDE},
    {"AB01", 'Z'},  {"AB02", 'X'},  {"AB03", 'C'},  {"AB04", 'V'},  {"AB05", 'B'},  {"AB06", 'N'},
    {"AB07", 'M'},  {"AB08", 0xBC}, {"AB09", 0xBE}, {"AB10", 0xBF}, {"BKSL", 0xDC}, {"LSGT", 0xE2},
};

// Codes Windows leaves to keyboard makers, for keys of exotic layouts.
constexpr std::uint8_t spareVirtualKeys[] = {
    0x92, 0x93, 0x94, 0x95, 0x96, 0xE1, 0xE3, 0xE4, 0xE6, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE,
    0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,
    0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xB8, 0xB9, 0xD8, 0xD9, 0xDA};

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
    m_keycodeOfVk = {};
    m_vkOfKeycode = {};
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
        assignVirtualKeys(group, ownKeycodes, display);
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

std::optional<int> X11KeyLayout::scanModifiersOfLevel(KeyCode keycode, int group, int level) const {
    if (level == 0)
        return 0;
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
    return ((*best & ShiftMask) ? ScanShift : 0) | ((*best & m_level3Mask) ? ScanCtrl | ScanAlt : 0);
}

void X11KeyLayout::assignVirtualKeys(int group, const std::set<KeyCode>& ownKeycodes, Display*) {
    auto& keycodeOfVk = m_keycodeOfVk[group];
    auto& vkOfKeycode = m_vkOfKeycode[group];
    const auto assign = [&](int keycode, std::uint8_t vk) {
        if (!keycodeOfVk[vk])
            keycodeOfVk[vk] = static_cast<KeyCode>(keycode);
        if (!vkOfKeycode[keycode])
            vkOfKeycode[keycode] = vk;
    };
    const auto usable = [&](int keycode) {
        return !ownKeycodes.count(keycode) && XkbKeyNumGroups(m_xkb, keycode) > 0;
    };
    const int first = m_xkb->min_key_code;
    const int last = m_xkb->max_key_code;

    for (int keycode = first; keycode <= last; ++keycode) {
        if (!usable(keycode))
            continue;
        for (int level = 0; level < 2; ++level) {
            const KeySym keysym = KeysymAt(keycode, group, level);
            for (const auto& key : functionKeys)
                if (keysym == key.keysym)
                    assign(keycode, key.vk);
            if (keysym >= XK_F1 && keysym <= XK_F24)
                assign(keycode, static_cast<std::uint8_t>(112 + (keysym - XK_F1)));
        }
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        const KeySym keysym = usable(keycode) ? KeysymAt(keycode, group, 0) : NoSymbol;
        if (keysym >= XK_a && keysym <= XK_z && !vkOfKeycode[keycode] && !keycodeOfVk['A' + (keysym - XK_a)])
            assign(keycode, static_cast<std::uint8_t>('A' + (keysym - XK_a)));
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        if (!usable(keycode) || vkOfKeycode[keycode])
            continue;
        for (int level = 0; level < 2; ++level) {
            const KeySym keysym = KeysymAt(keycode, group, level);
            if (keysym >= XK_0 && keysym <= XK_9 && !keycodeOfVk['0' + (keysym - XK_0)]) {
                assign(keycode, static_cast<std::uint8_t>('0' + (keysym - XK_0)));
                break;
            }
        }
    }
    for (int keycode = first; keycode <= last; ++keycode) {
        if (!usable(keycode) || vkOfKeycode[keycode])
            continue;
        for (const auto& key : punctuationKeys)
            if (KeysymAt(keycode, group, 0) == key.keysym && !keycodeOfVk[key.vk])
                assign(keycode, key.vk);
    }
    if (m_xkb->names && m_xkb->names->keys) {
        for (int keycode = first; keycode <= last; ++keycode) {
            if (!usable(keycode) || vkOfKeycode[keycode])
                continue;
            const char* name = m_xkb->names->keys[keycode].name;
            for (const auto& key : positionKeys)
                if (std::strncmp(name, key.name, XkbKeyNameLength) == 0 && !keycodeOfVk[key.vk])
                    assign(keycode, key.vk);
        }
    }
    std::size_t nextSpare = 0;
    for (int keycode = first; keycode <= last && nextSpare < std::size(spareVirtualKeys); ++keycode) {
        if (!usable(keycode) || vkOfKeycode[keycode] || KeysymAt(keycode, group, 0) == NoSymbol)
            continue;
        while (nextSpare < std::size(spareVirtualKeys) && keycodeOfVk[spareVirtualKeys[nextSpare]])
            ++nextSpare;
        if (nextSpare < std::size(spareVirtualKeys))
            assign(keycode, spareVirtualKeys[nextSpare++]);
    }
}

void X11KeyLayout::indexCharacters(int group, const std::set<KeyCode>& ownKeycodes) {
    auto& strokes = m_strokes[group];
    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code; ++keycode) {
        const int effective = effectiveGroup(static_cast<KeyCode>(keycode), group);
        if (effective < 0 || ownKeycodes.count(keycode) || !m_vkOfKeycode[group][keycode])
            continue;
        const int width = XkbKeyGroupWidth(m_xkb, keycode, effective);
        for (int level = 0; level < width; ++level) {
            const KeySym keysym = XkbKeySymEntry(m_xkb, keycode, level, effective);
            const auto modifiers = scanModifiersOfLevel(static_cast<KeyCode>(keycode), effective, level);
            if (keysym == NoSymbol || !modifiers)
                continue;
            const auto known = strokes.find(keysym);
            if (known == strokes.end() ||
                std::popcount(static_cast<unsigned>(*modifiers)) <
                    std::popcount(static_cast<unsigned>(known->second.scanModifiers)))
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

KeyCode X11KeyLayout::KeycodeOfVk(unsigned vk, int group) const {
    return vk < 256 ? m_keycodeOfVk[group % MaxGroups][vk] : 0;
}

unsigned X11KeyLayout::VkOfKeycode(KeyCode keycode, int group) const {
    return m_vkOfKeycode[group % MaxGroups][keycode];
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
