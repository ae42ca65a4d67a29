#include "typing/x11/X11SpareKeys.h"

#include "typing/x11/X11KeyLayout.h"

#include <thread>

namespace tp {
namespace {

// A client reads a changed key map only when it next looks a key up, which may be a little after the
// server handled the change; until then it would see the symbols from before the change.
constexpr auto clientReadTime = std::chrono::milliseconds(150);

} // namespace

X11SpareKeys::~X11SpareKeys() {
    dropKeyboardCopy();
}

void X11SpareKeys::dropKeyboardCopy() {
    if (m_xkb)
        XkbFreeKeyboard(m_xkb, XkbAllComponentsMask, True);
    m_xkb = nullptr;
    m_levels = 0;
}

int X11SpareKeys::levelsPerKey(const X11KeyLayout& layout) {
    if (m_levels > 0)
        return m_levels;
    m_xkb = XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!m_xkb)
        return 0;
    m_keyType = XkbTwoLevelIndex;
    m_levels = 2;
    // A four-level type reached with Shift and AltGr, if the keyboard has AltGr.
    const unsigned level3 = layout.Level3Mask();
    for (int index = 0; level3 && index < m_xkb->map->num_types; ++index) {
        const XkbKeyTypeRec& type = m_xkb->map->types[index];
        if (type.num_levels != 4 || type.mods.mask != (ShiftMask | level3))
            continue;
        int levelOfMask[4] = {-1, -1, -1, -1}; // by (Shift ? 1 : 0) + (AltGr ? 2 : 0)
        for (int i = 0; i < type.map_count; ++i) {
            const unsigned mask = type.map[i].mods.mask;
            if (type.map[i].active && (mask & ~(ShiftMask | level3)) == 0)
                levelOfMask[((mask & ShiftMask) ? 1 : 0) + ((mask & level3) ? 2 : 0)] = type.map[i].level;
        }
        if (levelOfMask[1] == 1 && levelOfMask[2] == 2 && levelOfMask[3] == 3) {
            m_keyType = index;
            m_levels = 4;
            break;
        }
    }
    return m_levels;
}

std::optional<X11SpareSlot> X11SpareKeys::SlotFor(KeySym keysym, const X11KeyLayout& layout) {
    if (const auto known = m_slots.find(keysym); known != m_slots.end()) {
        known->second.lastUse = ++m_useCounter;
        known->second.lastUseTime = Clock::now();
        return known->second.place;
    }
    const int levels = levelsPerKey(layout);
    if (levels == 0)
        return std::nullopt;
    std::optional<X11SpareSlot> place;
    for (const auto& [keycode, symbols] : m_keys)
        for (int level = 0; level < levels && !place; ++level)
            if (symbols[level] == NoSymbol)
                place = X11SpareSlot{keycode, level};
    for (const KeyCode keycode : layout.SpareKeycodes())
        if (!place && !m_keys.count(keycode))
            place = X11SpareSlot{keycode, 0};
    if (!place) {
        if (m_slots.empty())
            return std::nullopt;
        auto oldest = m_slots.begin();
        for (auto slot = m_slots.begin(); slot != m_slots.end(); ++slot)
            if (slot->second.lastUse < oldest->second.lastUse)
                oldest = slot;
        waitUntilClientsRead(oldest->second.lastUseTime);
        place = oldest->second.place;
        m_slots.erase(oldest);
    }
    m_keys[place->keycode][place->level] = keysym;
    writeKey(place->keycode);
    m_slots[keysym] = Slot{*place, ++m_useCounter, Clock::now()};
    return place;
}

void X11SpareKeys::waitUntilClientsRead(Clock::time_point lastUse) {
    // One wait covers every use before it, so giving up a whole generation of places costs one wait.
    if (lastUse < m_lastSettle)
        return;
    XSync(m_display, False);
    std::this_thread::sleep_for(clientReadTime);
    m_lastSettle = Clock::now();
}

void X11SpareKeys::writeKey(KeyCode keycode) {
    auto symbols = m_keys[keycode];
    // Free levels repeat a taken one: a lone letter would otherwise become a lower/upper case pair.
    KeySym filler = NoSymbol;
    for (const KeySym symbol : symbols)
        filler = filler == NoSymbol ? symbol : filler;
    for (KeySym& symbol : symbols)
        symbol = symbol == NoSymbol ? filler : symbol;

    XkbMapChangesRec changes{};
    int types[XkbNumKbdGroups] = {m_keyType};
    XkbChangeTypesOfKey(m_xkb, keycode, 1, XkbGroup1Mask, types, &changes);
    KeySym* keySymbols = XkbResizeKeySyms(m_xkb, keycode, m_levels);
    for (int level = 0; level < m_levels; ++level)
        keySymbols[level] = symbols[static_cast<std::size_t>(level)];
    changes.changed |= XkbKeySymsMask;
    changes.first_key_sym = keycode;
    changes.num_key_syms = 1;
    XkbChangeMap(m_display, m_xkb, &changes);
    XSync(m_display, False);
}

std::set<KeyCode> X11SpareKeys::Keycodes() const {
    std::set<KeyCode> keycodes;
    for (const auto& [keycode, symbols] : m_keys)
        keycodes.insert(keycode);
    return keycodes;
}

bool X11SpareKeys::OwnsRange(int first, int count) const {
    for (int keycode = first; keycode < first + count; ++keycode)
        if (keycode > 255 || !m_keys.count(static_cast<KeyCode>(keycode)))
            return false;
    return true;
}

bool X11SpareKeys::ForgetReplaced(const X11KeyLayout& layout) {
    dropKeyboardCopy(); // read again when next needed: the types may have changed too
    bool replaced = false;
    for (auto key = m_keys.begin(); key != m_keys.end();) {
        bool intact = true;
        for (int level = 0; level < 4; ++level)
            intact = intact && (key->second[level] == NoSymbol ||
                                layout.KeysymAt(key->first, 0, level) == key->second[level]);
        if (intact) {
            ++key;
            continue;
        }
        for (auto slot = m_slots.begin(); slot != m_slots.end();)
            slot = slot->second.place.keycode == key->first ? m_slots.erase(slot) : std::next(slot);
        key = m_keys.erase(key);
        replaced = true;
    }
    return replaced;
}

void X11SpareKeys::RestoreAll() {
    if (m_keys.empty())
        return;
    Clock::time_point lastUse{};
    for (const auto& [keysym, slot] : m_slots)
        lastUse = std::max(lastUse, slot.lastUseTime);
    waitUntilClientsRead(lastUse);
    for (const auto& [keycode, symbols] : m_keys) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, keycode, 1, &none, 1);
    }
    m_keys.clear();
    m_slots.clear();
    XSync(m_display, False);
    dropKeyboardCopy();
}

} // namespace tp
