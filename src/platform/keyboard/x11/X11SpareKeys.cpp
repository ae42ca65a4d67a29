#include "platform/keyboard/x11/X11SpareKeys.h"

#include "platform/keyboard/x11/X11KeyLayout.h"

#include <thread>

namespace tp {
namespace {

// A client reads a changed key map only when it next looks a key up, which may be a little after the
// server handled the change; until then it would see the symbols from before the change.
constexpr auto clientReadTime = std::chrono::milliseconds(150);

} // namespace

std::optional<X11SpareSlot> X11SpareKeys::SlotFor(KeySym keysym, const std::vector<KeyCode>& freeKeycodes) {
    if (const auto known = m_slots.find(keysym); known != m_slots.end()) {
        known->second.lastUse = ++m_useCounter;
        known->second.lastUseTime = Clock::now();
        return known->second.place;
    }
    std::optional<X11SpareSlot> place;
    for (const auto& [keycode, symbols] : m_keys)
        for (int level = 0; level < 2 && !place; ++level)
            if (symbols[level] == NoSymbol)
                place = X11SpareSlot{keycode, level};
    for (const KeyCode keycode : freeKeycodes)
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
    // A free level repeats the other: a lone letter would be read as a lower/upper case pair.
    if (symbols[1] == NoSymbol)
        symbols[1] = symbols[0];
    if (symbols[0] == NoSymbol)
        symbols[0] = symbols[1];
    XChangeKeyboardMapping(m_display, keycode, 2, symbols.data(), 1);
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
    bool replaced = false;
    for (auto key = m_keys.begin(); key != m_keys.end();) {
        bool intact = true;
        for (int level = 0; level < 2; ++level)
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
}

} // namespace tp
