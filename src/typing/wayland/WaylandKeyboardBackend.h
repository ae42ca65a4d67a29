#pragma once

#include "typing/KeyboardBackend.h"
#include "typing/TypingPace.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_keyboard;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct xkb_context;
struct xkb_keymap;

namespace tp {

// Types into native Wayland applications through the virtual keyboard that wlroots compositors (sway,
// labwc, Hyprland, river, wayfire) offer. The keymap uploaded is the user's layout, as the compositor
// gives it to its clients, plus the characters the lines need that the layout lacks, each on a free
// keycode; it is uploaded again only when a line needs new ones. One virtual keyboard serves the whole of
// keyboard mode. The virtual keyboard has a modifier state of its own, so the user's Caps Lock and held
// keys never reach the typed keys; levels are chosen by sending their modifiers, not by pressing keys.
class WaylandKeyboardBackend : public KeyboardBackend {
public:
    // Connects to $WAYLAND_DISPLAY; nullptr with the reason in `error` when there is no Wayland session
    // or its compositor offers no virtual keyboard.
    static std::unique_ptr<WaylandKeyboardBackend> Open(std::string& error);
    ~WaylandKeyboardBackend() override;

    std::string Name() const override { return "wayland"; }
    void BeginLine(const std::string& characters) override;
    void EndLine() override;
    bool LayoutHasCharacter(unsigned char ch) override;
    void TypeCharacter(unsigned char ch, std::uint8_t modifiers) override;
    void PressKey(Key key, std::uint8_t modifiers) override;
    std::string KeyLabel(Key key) override;

    // The listeners of the protocol objects (public for the C callbacks).
    struct Listeners;

private:
    struct Stroke {
        unsigned keycode = 0; // XKB keycode (evdev + 8)
        unsigned mask = 0;    // modifiers of its level
    };
    explicit WaylandKeyboardBackend(wl_display* display);
    bool connect(std::string& error);
    bool loadLayout(std::string& error);
    void indexLayout();
    bool uploadKeymap();
    void key(unsigned keycode, bool down);
    void modifiers(unsigned mask);
    void send();
    unsigned maskOf(std::uint8_t modifiers) const;
    std::optional<unsigned> keycodeOfKey(Key key) const;

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    wl_keyboard* m_seatKeyboard = nullptr;
    zwp_virtual_keyboard_manager_v1* m_manager = nullptr;
    zwp_virtual_keyboard_v1* m_keyboard = nullptr;
    xkb_context* m_context = nullptr;
    xkb_keymap* m_keymap = nullptr;            // the layout, with our characters once there are any
    std::string m_layoutText;                  // the user's layout as keymap text
    std::map<unsigned long, Stroke> m_strokes; // characters of the layout by keysym
    std::map<unsigned long, unsigned> m_extra; // characters we added, by keysym, on their keycodes
    std::set<unsigned> m_freeKeycodes;
    std::set<unsigned> m_keysDown;
    unsigned m_modifiers = 0;
    bool m_uploaded = false;
    bool m_seatKeymapSeen = false;
    TypingPace m_pace;

    friend struct Listeners;
};

} // namespace tp
