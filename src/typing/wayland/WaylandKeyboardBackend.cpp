#include "typing/wayland/WaylandKeyboardBackend.h"

#include "typing/KeyKeysyms.h"
#include "wayland/virtual-keyboard-client.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace tp {
namespace {

// Clients bind a new keyboard's keymap a moment after it appears; a key sent before may be lost.
constexpr auto firstKeymapSettle = std::chrono::milliseconds(200);

unsigned long keysymOfLatin1(unsigned char ch) {
    return ch; // Latin-1 keysyms are the character codes
}

unsigned milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

unsigned char upperLatin1(unsigned char ch) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7))
        return static_cast<unsigned char>(ch - 0x20);
    return ch;
}

// The end of the section that starts with `name` ("xkb_keycodes", "xkb_symbols"): where its "};" is.
std::size_t sectionEnd(const std::string& keymap, const char* name) {
    const std::size_t start = keymap.find(name);
    if (start == std::string::npos)
        return std::string::npos;
    return keymap.find("\n};", start);
}

} // namespace

struct WaylandKeyboardBackend::Listeners {
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t) {
        auto* self = static_cast<WaylandKeyboardBackend*>(data);
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat)
            self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
            self->m_manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    static void capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
        auto* self = static_cast<WaylandKeyboardBackend*>(data);
        if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !self->m_seatKeyboard) {
            self->m_seatKeyboard = wl_seat_get_keyboard(seat);
            wl_keyboard_add_listener(self->m_seatKeyboard, &keyboardListener, self);
        }
    }
    static void seatName(void*, wl_seat*, const char*) {}

    // The compositor's keymap for its clients is the user's layout.
    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
        auto* self = static_cast<WaylandKeyboardBackend*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && self->m_layoutText.empty()) {
            void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (text != MAP_FAILED) {
                self->m_layoutText.assign(static_cast<const char*>(text),
                                          strnlen(static_cast<const char*>(text), size));
                munmap(text, size);
            }
        }
        self->m_seatKeymapSeen = true;
        close(fd);
    }
    static void enter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
    static void leave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
    static void keyEvent(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
    static void modifiersEvent(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                               std::uint32_t, std::uint32_t) {}
    static void repeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

    static constexpr wl_registry_listener registryListener{global, globalRemove};
    static constexpr wl_seat_listener seatListener{capabilities, seatName};
    static constexpr wl_keyboard_listener keyboardListener{keymap,   enter,          leave,
                                                           keyEvent, modifiersEvent, repeatInfo};
};

std::unique_ptr<WaylandKeyboardBackend> WaylandKeyboardBackend::Open(std::string& error) {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) {
        error = "no Wayland session ($WAYLAND_DISPLAY is not set)";
        return nullptr;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        error = "cannot connect to the Wayland display '" + std::string(name) + "'";
        return nullptr;
    }
    std::unique_ptr<WaylandKeyboardBackend> backend(new WaylandKeyboardBackend(display));
    if (!backend->connect(error))
        return nullptr;
    return backend;
}

WaylandKeyboardBackend::WaylandKeyboardBackend(wl_display* display)
    : m_display(display), m_pace([display] { wl_display_roundtrip(display); }) {}

WaylandKeyboardBackend::~WaylandKeyboardBackend() {
    if (m_keyboard) {
        EndLine();
        zwp_virtual_keyboard_v1_destroy(m_keyboard);
    }
    if (m_seatKeyboard)
        wl_keyboard_destroy(m_seatKeyboard);
    if (m_manager)
        zwp_virtual_keyboard_manager_v1_destroy(m_manager);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_roundtrip(m_display); // every key reaches the compositor before we go
    wl_display_disconnect(m_display);
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    if (m_context)
        xkb_context_unref(m_context);
}

bool WaylandKeyboardBackend::connect(std::string& error) {
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &Listeners::registryListener, this);
    wl_display_roundtrip(m_display);
    if (!m_manager) {
        error = "the Wayland compositor offers no virtual keyboard (zwp_virtual_keyboard_manager_v1)";
        return false;
    }
    if (!m_seat) {
        error = "the Wayland compositor has no seat";
        return false;
    }
    wl_seat_add_listener(m_seat, &Listeners::seatListener, this);
    wl_display_roundtrip(m_display);
    if (m_seatKeyboard)
        wl_display_roundtrip(m_display); // the keymap follows the keyboard
    if (!loadLayout(error))
        return false;
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_manager, m_seat);
    if (!uploadKeymap()) {
        error = "the keymap cannot be given to the Wayland compositor";
        return false;
    }
    if (wl_display_roundtrip(m_display) < 0) {
        error = "the Wayland compositor refused the virtual keyboard";
        return false;
    }
    std::this_thread::sleep_for(firstKeymapSettle);
    return true;
}

bool WaylandKeyboardBackend::loadLayout(std::string& error) {
    m_context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!m_context) {
        error = "libxkbcommon cannot start";
        return false;
    }
    // Without a keyboard on the seat, the layout the XKB_DEFAULT_* variables name (as the compositor
    // itself falls back to).
    if (!m_layoutText.empty())
        m_keymap = xkb_keymap_new_from_string(m_context, m_layoutText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                              XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!m_keymap) {
        m_keymap = xkb_keymap_new_from_names(m_context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (m_keymap) {
            char* text = xkb_keymap_get_as_string(m_keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
            m_layoutText = text ? text : "";
            std::free(text);
        }
    }
    if (!m_keymap || m_layoutText.empty()) {
        error = "the keyboard layout cannot be read";
        return false;
    }
    indexLayout();
    return true;
}

void WaylandKeyboardBackend::indexLayout() {
    m_strokes.clear();
    m_freeKeycodes.clear();
    for (unsigned keycode = 8; keycode <= 255; ++keycode) {
        if (keycode > xkb_keymap_max_keycode(m_keymap) ||
            xkb_keymap_num_layouts_for_key(m_keymap, keycode) == 0) {
            m_freeKeycodes.insert(keycode);
            continue;
        }
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap, keycode, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, level, &symbols) != 1)
                continue;
            xkb_mod_mask_t masks[8];
            const std::size_t count =
                xkb_keymap_key_get_mods_for_level(m_keymap, keycode, 0, level, masks, 8);
            if (count == 0)
                continue;
            xkb_mod_mask_t best = masks[0];
            for (std::size_t i = 1; i < count; ++i)
                if (__builtin_popcount(masks[i]) < __builtin_popcount(best))
                    best = masks[i];
            const auto known = m_strokes.find(symbols[0]);
            if (known == m_strokes.end() || __builtin_popcount(best) < __builtin_popcount(known->second.mask))
                m_strokes[symbols[0]] = Stroke{keycode, best};
        }
    }
    for (const auto& [keysym, keycode] : m_extra)
        m_freeKeycodes.erase(keycode);
}

bool WaylandKeyboardBackend::uploadKeymap() {
    std::string keymap = m_layoutText;
    std::string names, symbols;
    for (const auto& [keysym, keycode] : m_extra) {
        std::string name;
        if (const char* known = xkb_keymap_key_get_name(m_keymap, keycode))
            name = known;
        else
            names += "\t<T" + std::to_string(keycode) + "> = " + std::to_string(keycode) + ";\n";
        if (name.empty())
            name = "T" + std::to_string(keycode);
        char symbol[64];
        xkb_keysym_get_name(static_cast<xkb_keysym_t>(keysym), symbol, sizeof symbol);
        symbols += "\tkey <" + name + "> { [ " + symbol + " ] };\n";
    }
    if (!names.empty()) {
        const std::size_t end = sectionEnd(keymap, "xkb_keycodes");
        if (end == std::string::npos)
            return false;
        keymap.insert(end + 1, names);
    }
    if (!symbols.empty()) {
        const std::size_t end = sectionEnd(keymap, "xkb_symbols");
        if (end == std::string::npos)
            return false;
        keymap.insert(end + 1, symbols);
    }
    const int fd = memfd_create("tallyport-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    const std::size_t size = keymap.size() + 1;
    const bool written = write(fd, keymap.c_str(), size) == static_cast<ssize_t>(size);
    if (written)
        zwp_virtual_keyboard_v1_keymap(m_keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
    close(fd);
    m_uploaded = written;
    return written;
}

void WaylandKeyboardBackend::BeginLine(const std::string& characters) {
    EndLine();
    m_pace.BeginLine();
    bool added = false;
    for (const char c : characters) {
        const unsigned long keysym = keysymOfLatin1(static_cast<unsigned char>(c));
        if (m_strokes.count(keysym) || m_extra.count(keysym) || m_freeKeycodes.empty())
            continue;
        m_extra[keysym] = *m_freeKeycodes.begin();
        m_freeKeycodes.erase(m_freeKeycodes.begin());
        added = true;
    }
    if (added) {
        uploadKeymap();
        wl_display_roundtrip(m_display);
    }
}

void WaylandKeyboardBackend::EndLine() {
    for (const unsigned keycode : std::set<unsigned>(m_keysDown))
        key(keycode, false);
    if (m_modifiers != 0)
        modifiers(0);
    wl_display_flush(m_display);
}

bool WaylandKeyboardBackend::LayoutHasCharacter(unsigned char ch) {
    return m_strokes.count(keysymOfLatin1(ch)) != 0;
}

void WaylandKeyboardBackend::TypeCharacter(unsigned char ch, std::uint8_t extraModifiers) {
    const unsigned long keysym = keysymOfLatin1(ch);
    if (const auto stroke = m_strokes.find(keysym); stroke != m_strokes.end()) {
        modifiers(stroke->second.mask | maskOf(extraModifiers));
        key(stroke->second.keycode, true);
        key(stroke->second.keycode, false);
        modifiers(0);
    } else if (const auto extra = m_extra.find(keysym); extra != m_extra.end()) {
        key(extra->second, true);
        key(extra->second, false);
    }
    m_pace.Typed();
}

void WaylandKeyboardBackend::PressKey(Key pressed, std::uint8_t pressedModifiers) {
    if (ModifierOfKey(pressed)) {
        // A modifier key alone: the application sees it go down and up.
        if (const auto keycode = keycodeOfKey(pressed)) {
            modifiers(maskOf(pressedModifiers));
            key(*keycode, true);
            modifiers(maskOf(pressedModifiers | ModifierOfKey(pressed)));
            key(*keycode, false);
            modifiers(0);
        }
    } else if (const auto keycode = keycodeOfKey(pressed)) {
        modifiers(maskOf(pressedModifiers));
        key(*keycode, true);
        key(*keycode, false);
        modifiers(0);
    }
    m_pace.Typed();
}

std::optional<unsigned> WaylandKeyboardBackend::keycodeOfKey(Key key) const {
    // A key by its symbol on the first two levels, else (punctuation keys) by its US place.
    const unsigned long keysym = KeysymOfKey(key);
    for (unsigned keycode = 8; keysym && keycode <= 255; ++keycode) {
        if (keycode > xkb_keymap_max_keycode(m_keymap) ||
            xkb_keymap_num_layouts_for_key(m_keymap, keycode) == 0)
            continue;
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            if (xkb_keymap_key_get_syms_by_level(m_keymap, keycode, 0, level, &symbols) == 1 &&
                symbols[0] == keysym && !m_extra.count(symbols[0]))
                return keycode;
        }
    }
    static const struct {
        Key key;
        const char* name;
    } places[] = {{Key::Semicolon, "AC10"},    {Key::Equal, "AE12"},       {Key::Comma, "AB08"},
                  {Key::Minus, "AE11"},        {Key::Period, "AB09"},      {Key::Slash, "AB10"},
                  {Key::Grave, "TLDE"},        {Key::BracketLeft, "AD11"}, {Key::Backslash, "BKSL"},
                  {Key::BracketRight, "AD12"}, {Key::Apostrophe, "AC11"},  {Key::LessGreater, "LSGT"}};
    for (const auto& place : places)
        if (place.key == key) {
            const xkb_keycode_t keycode = xkb_keymap_key_by_name(m_keymap, place.name);
            if (keycode != XKB_KEYCODE_INVALID)
                return keycode;
        }
    return std::nullopt;
}

std::string WaylandKeyboardBackend::KeyLabel(Key named) {
    const auto keycode = keycodeOfKey(named);
    if (!keycode)
        return {};
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_keymap, *keycode, 0, 0, &symbols) != 1)
        return {};
    const xkb_keysym_t keysym = symbols[0];
    if ((keysym > 0x20 && keysym < 0x7F) || (keysym > 0xA0 && keysym <= 0xFF))
        return std::string(1, static_cast<char>(upperLatin1(static_cast<unsigned char>(keysym))));
    char name[64];
    return xkb_keysym_get_name(keysym, name, sizeof name) > 0 ? name : "";
}

unsigned WaylandKeyboardBackend::maskOf(std::uint8_t modifiers) const {
    unsigned mask = 0;
    const auto bit = [this](const char* name) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(m_keymap, name);
        return index == XKB_MOD_INVALID ? 0u : 1u << index;
    };
    if (modifiers & ModShift)
        mask |= bit(XKB_MOD_NAME_SHIFT);
    if (modifiers & ModCtrl)
        mask |= bit(XKB_MOD_NAME_CTRL);
    if (modifiers & ModAlt)
        mask |= bit(XKB_MOD_NAME_ALT);
    return mask;
}

void WaylandKeyboardBackend::key(unsigned keycode, bool down) {
    if (wl_display_get_error(m_display) != 0)
        return; // the connection is gone; nothing more reaches the compositor
    if (down)
        m_keysDown.insert(keycode);
    else
        m_keysDown.erase(keycode);
    zwp_virtual_keyboard_v1_key(m_keyboard, milliseconds(), keycode - 8,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    send();
}

void WaylandKeyboardBackend::send() {
    // A compositor busy with its clients reads us late: wait for room rather than overfill the socket,
    // which the Wayland library takes as a fatal error.
    while (wl_display_flush(m_display) < 0 && errno == EAGAIN) {
        pollfd room{wl_display_get_fd(m_display), POLLOUT, 0};
        poll(&room, 1, -1);
    }
}

void WaylandKeyboardBackend::modifiers(unsigned mask) {
    if (mask == m_modifiers)
        return;
    m_modifiers = mask;
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, mask, 0, 0, 0);
    send();
}

} // namespace tp
