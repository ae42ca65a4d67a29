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
// can be a second or more after we sent it (GTK fetches the changed map only then). A client that leaves
// the map to Xlib fares worse: Xlib fetches the changed keys on the first key it translates after hearing
// of a change, and forgets the changes it hears of while that fetch is under way; a key changed then keeps
// its old meaning for that client. So the key map changes as seldom as it can, and only while no client
// can be translating our keys: the characters of a line are all mapped before its first key, together
// with the other characters the layout lacks as far as places last; a change waits until our last key
// event is long past; and the keys keep their characters when we end, so a late reader still finds them
// (the next start takes them over, told by a property on the root window).
class X11SpareKeys {
public:
    using Clock = std::chrono::steady_clock;

    explicit X11SpareKeys(Display* display);
    ~X11SpareKeys();
    X11SpareKeys(const X11SpareKeys&) = delete;
    X11SpareKeys& operator=(const X11SpareKeys&) = delete;

    // Maps the characters a line will type (`line`, one per typed character; those the layout has are
    // left out by the caller) before its first key, and when that changes the map, `lacking` too (the
    // characters the layout lacks that later lines may need, most wanted first) on the places left over.
    void Prepare(const std::vector<KeySym>& line, const std::vector<KeySym>& lacking,
                 const X11KeyLayout& layout);
    // The place that types `keysym` now, mapping it first when Prepare found no place; nullopt without one.
    std::optional<X11SpareSlot> SlotFor(KeySym keysym, const X11KeyLayout& layout);
    // Notes that a key event went out: clients may translate it until long after.
    void NoteKeyEvent() { m_lastKeyEvent = Clock::now(); }
    // The keys we hold, which the layout must not count as its own.
    std::set<KeyCode> Keycodes() const;
    // True when every key in [first, first + count) is ours: a map change there is our own doing.
    bool OwnsRange(int first, int count) const;
    // Forgets the keys whose symbols a new keyboard map replaced; true when there were such keys.
    bool ForgetReplaced(const X11KeyLayout& layout);

private:
    struct Slot {
        X11SpareSlot place;
        Clock::time_point lastUse;
    };

    void adoptEarlierKeys();
    void writeOwnKeysProperty();
    int levelsPerKey(const X11KeyLayout& layout);
    void mapComingCharacters(const X11KeyLayout& layout);
    std::vector<KeySym> comingCharacters(std::size_t places) const;
    std::vector<KeyCode> freeKeys(const X11KeyLayout& layout) const;
    void releaseKeysFor(const std::vector<KeySym>& coming, std::size_t needed, std::size_t perKey,
                        const X11KeyLayout& layout);
    void mapOnFreeKeys(std::vector<KeySym> keysyms, const X11KeyLayout& layout);
    void waitForLateReaders() const;
    void writeKey(KeyCode keycode);
    void dropKeyboardCopy();

    Display* m_display;
    Atom m_ownKeysAtom;
    std::map<KeySym, Slot> m_slots;
    std::map<KeyCode, std::array<KeySym, 4>> m_keys; // symbols per level; NoSymbol = free place
    std::set<KeyCode> m_released;                    // keys we held and gave up, free for new characters
    std::vector<KeySym> m_line;                      // the characters of the line that need a spare key
    std::vector<KeySym> m_lacking;                   // the others the layout lacks, most wanted first
    std::size_t m_position = 0;                      // how many of them were typed
    XkbDescPtr m_xkb = nullptr;                      // our copy of the key types and symbols
    int m_keyType = XkbTwoLevelIndex;                // the type given to our keys
    int m_levels = 0;                                // its levels; 0 until the keyboard was read
    std::optional<Clock::time_point> m_lastKeyEvent; // our last key event, if any
};

} // namespace tp
