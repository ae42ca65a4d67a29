#include "typing/x11/X11SpareKeys.h"

#include "typing/x11/X11KeyLayout.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <thread>

namespace tp {
namespace {

// How long after our last key event clients may still be translating it: a client reads a press and
// the map that translates it only when it gets to them, which a busy desktop delays by a second or more.
constexpr auto clientReadTime = std::chrono::seconds(3);

constexpr const char* ownKeysPropertyName = "_TALLYPORT_SPARE_KEYS";

bool isCharacterKeysym(KeySym keysym) {
    return (keysym >= 0x20 && keysym <= 0xFF) || (keysym >= 0x1000000 && keysym <= 0x10000FF);
}

} // namespace

X11SpareKeys::X11SpareKeys(Display* display)
    : m_display(display), m_ownKeysAtom(XInternAtom(display, ownKeysPropertyName, False)) {
    adoptEarlierKeys();
}

X11SpareKeys::~X11SpareKeys() {
    writeOwnKeysProperty();
    XSync(m_display, False);
    dropKeyboardCopy();
}

void X11SpareKeys::adoptEarlierKeys() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_ownKeysAtom, 0, 256, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success ||
        !data)
        return;
    XkbDescPtr xkb = XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    for (unsigned long i = 0; xkb && format == 32 && i < count; ++i) {
        const auto keycode = static_cast<int>(reinterpret_cast<const long*>(data)[i]);
        if (keycode < xkb->min_key_code || keycode > xkb->max_key_code || XkbKeyNumGroups(xkb, keycode) == 0)
            continue;
        // Taken over only while it still holds nothing but characters: a new layout may have put a real
        // key there.
        std::array<KeySym, 4> symbols{NoSymbol, NoSymbol, NoSymbol, NoSymbol};
        const int width = std::min(4, static_cast<int>(XkbKeyGroupWidth(xkb, keycode, 0)));
        bool characters = true;
        for (int level = 0; level < width; ++level) {
            const KeySym keysym = XkbKeySymEntry(xkb, keycode, level, 0);
            characters = characters && (keysym == NoSymbol || isCharacterKeysym(keysym));
            const bool repeated = std::find(symbols.begin(), symbols.end(), keysym) != symbols.end();
            if (!repeated)
                symbols[static_cast<std::size_t>(level)] = keysym;
        }
        if (!characters)
            continue;
        m_keys[static_cast<KeyCode>(keycode)] = symbols;
        for (int level = 0; level < 4; ++level)
            if (symbols[static_cast<std::size_t>(level)] != NoSymbol && !m_slots.count(symbols[level]))
                m_slots[symbols[static_cast<std::size_t>(level)]] =
                    Slot{{static_cast<KeyCode>(keycode), level}, Clock::time_point{}};
    }
    if (xkb)
        XkbFreeKeyboard(xkb, XkbAllComponentsMask, True);
    XFree(data);
}

void X11SpareKeys::writeOwnKeysProperty() {
    std::vector<long> keycodes;
    for (const auto& [keycode, symbols] : m_keys)
        keycodes.push_back(keycode);
    XChangeProperty(m_display, DefaultRootWindow(m_display), m_ownKeysAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(keycodes.data()),
                    static_cast<int>(keycodes.size()));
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

std::vector<KeyCode> X11SpareKeys::freeKeys(const X11KeyLayout& layout) const {
    std::vector<KeyCode> keys(m_released.begin(), m_released.end());
    for (const KeyCode keycode : layout.SpareKeycodes())
        if (!m_keys.count(keycode) && !m_released.count(keycode))
            keys.push_back(keycode);
    return keys;
}

void X11SpareKeys::Prepare(const std::vector<KeySym>& line, const std::vector<KeySym>& lacking,
                           const X11KeyLayout& layout) {
    m_line = line;
    m_lacking = lacking;
    m_position = 0;
    mapComingCharacters(layout);
}

void X11SpareKeys::mapComingCharacters(const X11KeyLayout& layout) {
    const auto perKey = static_cast<std::size_t>(levelsPerKey(layout));
    if (perKey == 0)
        return;
    // The characters the rest of the line needs, in the order they come, as many as there are places;
    // fewer when kept keys hold too many other characters, so that at least the next one gets a place.
    for (std::size_t places = (m_keys.size() + freeKeys(layout).size()) * perKey; places > 0; places /= 2) {
        const std::vector<KeySym> coming = comingCharacters(places);
        std::vector<KeySym> unmapped;
        for (const KeySym keysym : coming)
            if (!m_slots.count(keysym))
                unmapped.push_back(keysym);
        if (unmapped.empty())
            return;
        releaseKeysFor(coming, unmapped.size(), perKey, layout);
        if (freeKeys(layout).size() * perKey >= unmapped.size()) {
            mapOnFreeKeys(std::move(unmapped), layout);
            return;
        }
    }
}

std::vector<KeySym> X11SpareKeys::comingCharacters(std::size_t places) const {
    std::vector<KeySym> coming;
    for (std::size_t i = m_position; i < m_line.size() && coming.size() < places; ++i)
        if (std::find(coming.begin(), coming.end(), m_line[i]) == coming.end())
            coming.push_back(m_line[i]);
    return coming;
}

void X11SpareKeys::releaseKeysFor(const std::vector<KeySym>& coming, std::size_t needed, std::size_t perKey,
                                  const X11KeyLayout& layout) {
    // The keys whose characters the rest of the line does not need, least recently used first.
    std::vector<std::pair<Clock::time_point, KeyCode>> unneeded;
    for (const auto& [keycode, symbols] : m_keys) {
        Clock::time_point lastUse{};
        bool needed = false;
        for (const KeySym keysym : symbols) {
            needed = needed || std::find(coming.begin(), coming.end(), keysym) != coming.end();
            if (const auto slot = m_slots.find(keysym); keysym != NoSymbol && slot != m_slots.end())
                lastUse = std::max(lastUse, slot->second.lastUse);
        }
        if (!needed)
            unneeded.emplace_back(lastUse, keycode);
    }
    std::sort(unneeded.begin(), unneeded.end());
    std::size_t free = freeKeys(layout).size() * perKey;
    for (const auto& [lastUse, keycode] : unneeded) {
        if (free >= needed)
            break;
        for (auto slot = m_slots.begin(); slot != m_slots.end();)
            slot = slot->second.place.keycode == keycode ? m_slots.erase(slot) : std::next(slot);
        m_keys.erase(keycode);
        m_released.insert(keycode);
        free += perKey;
    }
}

void X11SpareKeys::mapOnFreeKeys(std::vector<KeySym> keysyms, const X11KeyLayout& layout) {
    for (const KeySym keysym : m_lacking)
        if (!m_slots.count(keysym) && std::find(keysyms.begin(), keysyms.end(), keysym) == keysyms.end())
            keysyms.push_back(keysym);
    waitForLateReaders();
    // A key of its own for each character while keys last, then the other levels of the new keys: a key
    // that clients have already seen pressed never changes while it is ours.
    const std::vector<KeyCode> fresh = freeKeys(layout);
    std::vector<KeyCode> written;
    std::size_t next = 0;
    for (int level = 0; level < m_levels && next < keysyms.size(); ++level)
        for (std::size_t key = 0; key < fresh.size() && next < keysyms.size(); ++key) {
            const KeyCode keycode = fresh[key];
            m_keys[keycode][static_cast<std::size_t>(level)] = keysyms[next];
            m_slots[keysyms[next++]] = Slot{{keycode, level}, Clock::time_point{}};
            m_released.erase(keycode);
            if (std::find(written.begin(), written.end(), keycode) == written.end())
                written.push_back(keycode);
        }
    for (const KeyCode keycode : written)
        writeKey(keycode);
    XSync(m_display, False);
}

void X11SpareKeys::waitForLateReaders() const {
    // A client still translating our keys when it hears of the change may miss it (see the class).
    if (m_lastKeyEvent)
        std::this_thread::sleep_until(*m_lastKeyEvent + clientReadTime);
}

std::optional<X11SpareSlot> X11SpareKeys::SlotFor(KeySym keysym, const X11KeyLayout& layout) {
    // The line's characters come in the order Prepare was given them; one typed outside a line (or a
    // line longer than the places) maps what comes next.
    if (m_position < m_line.size() && m_line[m_position] == keysym) {
        if (!m_slots.count(keysym))
            mapComingCharacters(layout);
        ++m_position;
    } else if (!m_slots.count(keysym)) {
        m_line = {keysym};
        m_position = 0;
        mapComingCharacters(layout);
        m_position = 1;
    }
    const auto slot = m_slots.find(keysym);
    if (slot == m_slots.end())
        return std::nullopt;
    slot->second.lastUse = Clock::now();
    return slot->second.place;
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
}

std::set<KeyCode> X11SpareKeys::Keycodes() const {
    std::set<KeyCode> keycodes(m_released.begin(), m_released.end());
    for (const auto& [keycode, symbols] : m_keys)
        keycodes.insert(keycode);
    return keycodes;
}

bool X11SpareKeys::OwnsRange(int first, int count) const {
    const auto keycodes = Keycodes();
    for (int keycode = first; keycode < first + count; ++keycode)
        if (keycode > 255 || !keycodes.count(static_cast<KeyCode>(keycode)))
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
    // A new map has its own spare keys; those we gave up are no longer ours to reuse.
    if (replaced)
        m_released.clear();
    return replaced;
}

} // namespace tp
