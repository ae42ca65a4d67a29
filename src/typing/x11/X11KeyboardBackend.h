#pragma once

#include "typing/KeyboardBackend.h"

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace tp {

class X11KeyLayout;
class X11SpareKeys;

// Types through the XTEST extension into whatever X client has the focus, finding keys and levels in the
// layout that XKB reports for the active group, re-read when the keyboard mapping changes. A character the
// layout lacks is typed on a spare key mapped to it for the purpose. Ctrl+Alt on a key with an AltGr
// symbol is AltGr, as a key map made on a PC keyboard means it. Modifier keys are pressed on the server
// only while a key needs them, and never left down.
// While a line is typed the user's keyboard state stays out of it: locked and latched modifiers are set
// aside (Num Lock is switched on for keypad digits only) and put back afterwards, and modifier keys held
// elsewhere are waited for briefly, then released for the line and pressed again after it.
class X11KeyboardBackend : public KeyboardBackend {
public:
    // Connects to `displayName` (nullptr: $DISPLAY); nullptr with the reason in `error` when impossible.
    static std::unique_ptr<X11KeyboardBackend> Open(const char* displayName, std::string& error);
    ~X11KeyboardBackend() override;

    std::string Name() const override { return "x11"; }
    void BeginLine(const std::string& characters) override;
    void EndLine() override;
    bool LayoutHasCharacter(unsigned char ch) override;
    void TypeCharacter(unsigned char ch, std::uint8_t modifiers) override;
    void PressKey(Key key, std::uint8_t modifiers) override;
    std::string KeyLabel(Key key) override;

    // Presses `key` with `modifiers` and does not let go, as a line stopped half-way leaves it; EndLine
    // lets go.
    void HoldKey(Key key, std::uint8_t modifiers);

    // How long a line waits for modifier keys held elsewhere to be let go before it releases them.
    void SetHeldModifierWait(std::chrono::milliseconds wait) { m_heldModifierWait = wait; }

    // Returns once the server has handled every key sent so far.
    void Sync();

private:
    X11KeyboardBackend(_XDisplay* display, int xkbEventBase);
    void serveEvents();
    void reloadLayout();
    bool pressNamedKey(Key key, std::uint8_t modifiers);
    void fakeKey(std::uint8_t keycode, bool down);
    void sendKeyEvent(std::uint8_t keycode, bool down);
    unsigned modifiersForKey(std::uint8_t keycode, unsigned held) const;
    void holdModifiers(unsigned wanted);
    bool isOwnMapChange(const void* xkbMapNotify) const;
    std::vector<std::uint8_t> heldModifierKeys();
    void setHeldModifiersAside();
    void setNumLock(bool on);

    _XDisplay* m_display;
    int m_xkbEventBase;
    std::unique_ptr<X11KeyLayout> m_layout;
    bool m_layoutStale = false;
    int m_group = 0;
    unsigned m_pressed = 0; // modifier keys down on the server
    std::unique_ptr<X11SpareKeys> m_spares;

    std::bitset<256> m_keysDown; // non-modifier keys we pressed and have not yet released
    bool m_typing = false;
    std::chrono::milliseconds m_heldModifierWait{300};
    std::vector<std::uint8_t> m_releasedUserKeys; // held elsewhere, released for the line
    unsigned m_userLocks = 0;   // locked modifiers (Caps Lock, Num Lock) as the user had them
    unsigned m_userLatches = 0; // sticky modifiers waiting for the user's next key
    unsigned m_locksNow = 0;    // the locks while the line is typed
    bool m_warnedUnreleasable = false;
};

} // namespace tp
