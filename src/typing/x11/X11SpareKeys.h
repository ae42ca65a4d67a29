#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tp {

class X11KeyLayout;

// A place on a spare key: the key and its level (0 plain, 1 Shift, 2 AltGr, 3 Shift+AltGr).
struct X11SpareSlot {
    KeyCode keycode = 0;
    int level = 0;
};

// Characters the layout lacks, put on keys that have no symbols. A mapping stays while the program runs,
// so a character needs the remap (and the clients' re-reading of the map) only once. Each key carries four
// characters where the keyboard has an AltGr level, else two; when every place is
// taken, the one used longest ago is given up, but only once the clients have had time to read its last use.
class X11SpareKeys {
public:
    explicit X11SpareKeys(Display* display) : m_display(display) {}
    ~X11SpareKeys();
    X11SpareKeys(const X11SpareKeys&) = delete;
    X11SpareKeys& operator=(const X11SpareKeys&) = delete;

    // The place that types `keysym`, mapping it first when needed; nullopt when there is no spare key.
    std::optional<X11SpareSlot> SlotFor(KeySym keysym, const X11KeyLayout& layout);
    // The keys we hold, which the layout must not count as its own.
    std::set<KeyCode> Keycodes() const;
    // True when every key in [first, first + count) is ours: a map change there is our own doing.
    bool OwnsRange(int first, int count) const;
    // Forgets the keys whose symbols a new keyboard map replaced; true when there were such keys.
    bool ForgetReplaced(const X11KeyLayout& layout);
    // Gives every key back, after the clients have had time to read its last use.
    void RestoreAll();

private:
    using Clock = std::chrono::steady_clock;
    struct Slot {
        X11SpareSlot place;
        std::uint64_t lastUse = 0;
        Clock::time_point lastUseTime;
    };

    void waitUntilClientsRead(Clock::time_point lastUse);
    int levelsPerKey(const X11KeyLayout& layout);
    void writeKey(KeyCode keycode);
    void dropKeyboardCopy();

    Display* m_display;
    std::map<KeySym, Slot> m_slots;
    std::map<KeyCode, std::array<KeySym, 4>> m_keys; // symbols per level; NoSymbol = free place
    XkbDescPtr m_xkb = nullptr;                      // our copy of the key types and symbols
    int m_keyType = XkbTwoLevelIndex;                // the type given to our keys
    int m_levels = 0;                                // its levels; 0 until the keyboard was read
    std::uint64_t m_useCounter = 0;
    Clock::time_point m_lastSettle{};
};

} // namespace tp
