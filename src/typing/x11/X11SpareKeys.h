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

// Characters the layout lacks, put on keys that have no symbols.
// A client translates a key press with the key map of the moment it reads the press, which under load
// can be a second or more after we sent it (GTK fetches the changed map only then), and some clients keep
// the map they read at their first key. So the characters of a line are all mapped before its first key,
// each on a key of its own while there are free keys; a mapped key is changed again only once its last
// press is long past; and the keys keep their characters when we end, so a late reader still finds them
// (the next start takes them over, told by a property on the root window).
class X11SpareKeys {
public:
    explicit X11SpareKeys(Display* display);
    ~X11SpareKeys();
    X11SpareKeys(const X11SpareKeys&) = delete;
    X11SpareKeys& operator=(const X11SpareKeys&) = delete;

    // Maps the characters a line will type (`keysyms`, one per typed character; those the layout has are
    // left out by the caller) before its first key.
    void Prepare(const std::vector<KeySym>& keysyms, const X11KeyLayout& layout);
    // The place that types `keysym` now, mapping it first when Prepare found no place; nullopt without one.
    std::optional<X11SpareSlot> SlotFor(KeySym keysym, const X11KeyLayout& layout);
    // The keys we hold, which the layout must not count as its own.
    std::set<KeyCode> Keycodes() const;
    // True when every key in [first, first + count) is ours: a map change there is our own doing.
    bool OwnsRange(int first, int count) const;
    // Forgets the keys whose symbols a new keyboard map replaced; true when there were such keys.
    bool ForgetReplaced(const X11KeyLayout& layout);

private:
    using Clock = std::chrono::steady_clock;
    struct Slot {
        X11SpareSlot place;
        Clock::time_point lastUse;
    };

    void adoptEarlierKeys();
    void writeOwnKeysProperty();
    int levelsPerKey(const X11KeyLayout& layout);
    void mapComingCharacters(const X11KeyLayout& layout);
    void mapComingCharacters(const X11KeyLayout& layout, int levels, std::size_t places);
    std::vector<KeyCode> freeKeys(const X11KeyLayout& layout) const;
    void releaseKeysNotIn(const std::set<KeySym>& coming);
    void writeKey(KeyCode keycode);
    void dropKeyboardCopy();

    Display* m_display;
    Atom m_ownKeysAtom;
    std::map<KeySym, Slot> m_slots;
    std::map<KeyCode, std::array<KeySym, 4>> m_keys; // symbols per level; NoSymbol = free place
    std::set<KeyCode> m_released;                    // keys we held and gave up, free for new characters
    std::vector<KeySym> m_line;                      // the characters of the line that need a spare key
    std::size_t m_position = 0;                      // how many of them were typed
    XkbDescPtr m_xkb = nullptr;                      // our copy of the key types and symbols
    int m_keyType = XkbTwoLevelIndex;                // the type given to our keys
    int m_levels = 0;                                // its levels; 0 until the keyboard was read
};

} // namespace tp
