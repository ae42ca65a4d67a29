#pragma once

#include "platform/keyboard/KeyboardBackend.h"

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

// Types through the XTEST extension into whatever X client has the focus. Key codes arrive as Windows
// virtual keys and are translated with the layout that XKB reports for the active group, re-read when
// the keyboard mapping changes. What Windows itself would do with the injected keys is done here too:
// Ctrl+Alt on a key with an AltGr symbol is AltGr, and Alt + keypad digits enter the character with that
// code. X has no such input method, so the character is typed on a spare key mapped to it for the purpose.
// Modifier keys are pressed on the server only while a key needs them, and never left down.
// While a line is typed the user's keyboard state stays out of it: locked and latched modifiers are set
// aside (Num Lock is switched on for keypad digits only) and put back afterwards, and modifier keys held
// elsewhere are waited for briefly, then released for the line and pressed again after it.
class X11KeyboardBackend : public KeyboardBackend {
public:
    // Connects to `displayName` (nullptr: $DISPLAY); nullptr with the reason in `error` when impossible.
    static std::unique_ptr<X11KeyboardBackend> Open(const char* displayName, std::string& error);
    ~X11KeyboardBackend() override;

    void KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
    unsigned MapVirtualKey(unsigned vk) override;
    int VkKeyScan(unsigned char ch) override;
    std::string GetKeyNameText(long lParam) override;
    void GetKeyboardState(std::array<std::uint8_t, 256>& state) override;
    void BeginTyping() override;
    void EndTyping() override;

    // How long a line waits for modifier keys held elsewhere to be let go before it releases them.
    void SetHeldModifierWait(std::chrono::milliseconds wait) { m_heldModifierWait = wait; }

    // Returns once the server has handled every key sent so far.
    void Sync();

private:
    X11KeyboardBackend(_XDisplay* display, int xkbEventBase);
    void serveEvents();
    void reloadLayout();
    void modifierDown(unsigned modifier);
    void modifierUp(unsigned modifier);
    void typeCharacterCode(unsigned char code);
    void fakeKey(std::uint8_t keycode, bool down);
    unsigned modifiersForKey(std::uint8_t keycode) const;
    void holdModifiers(unsigned wanted);
    void releaseUnheldModifiers();
    bool isOwnMapChange(const void* xkbMapNotify) const;
    std::vector<std::uint8_t> heldModifierKeys();
    void setHeldModifiersAside();
    void setNumLock(bool on);

    _XDisplay* m_display;
    int m_xkbEventBase;
    std::unique_ptr<X11KeyLayout> m_layout;
    bool m_layoutStale = false;
    int m_group = 0;
    unsigned m_held = 0;     // Shift, Ctrl, Alt as the injected transitions hold them
    unsigned m_untapped = 0; // held modifiers no key has used yet: released alone, they are a tap
    unsigned m_pressed = 0;  // modifier keys down on the server
    unsigned m_altCode = 0;
    int m_altCodeDigits = 0;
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
