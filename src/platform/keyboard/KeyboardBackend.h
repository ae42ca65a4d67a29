#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tp {

// Key transition flags, as the Windows key injection takes them.
inline constexpr std::uint32_t KeyEventExtended = 1;
inline constexpr std::uint32_t KeyEventKeyUp = 2;

// Shift state bits in the high byte of VkKeyScan's answer.
inline constexpr int ScanShift = 0x100;
inline constexpr int ScanCtrl = 0x200;
inline constexpr int ScanAlt = 0x400;

// The keyboard as the keystroke output sees it: five calls shaped like the Windows ones it was written
// for, so key codes everywhere above this line are Windows virtual-key codes (as the key map stores them).
// A back end translates them to its platform: X11 XTEST, or a recording for tests and the print mode.
class KeyboardBackend {
public:
    virtual ~KeyboardBackend() = default;

    // Injects one key transition into the focused application (flags: KeyEventExtended, KeyEventKeyUp).
    virtual void KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) = 0;
    // Scan code of a virtual key; 0 when the keyboard has no such key.
    virtual unsigned MapVirtualKey(unsigned vk) = 0;
    // Virtual key in the low byte and the needed Shift/Ctrl/Alt in the high byte for a character of the
    // current layout (AltGr counts as Ctrl+Alt); -1 when the layout cannot produce the character.
    virtual int VkKeyScan(unsigned char ch) = 0;
    // Name of the key whose scan code is in bits 16..23 of `lParam`; empty when unknown.
    virtual std::string GetKeyNameText(long lParam) = 0;
    // One byte per virtual key: bit 7 set while the key is down, bit 0 when a lock key is toggled on.
    virtual void GetKeyboardState(std::array<std::uint8_t, 256>& state) = 0;

    // Bracket the keys of one typed line. Windows applied the user's Caps Lock and held keys to injected
    // ones, which turned scans into wrong text or shortcuts; between these two calls a back end keeps the
    // user's lock and modifier state out, and EndTyping gives it back and releases every modifier the
    // typing pressed, also when the typing stopped half-way. Use TypingSession rather than calling them.
    virtual void BeginTyping() {}
    virtual void EndTyping() {}
};

// One typed line on `keyboard`: BeginTyping now, EndTyping when it goes, exceptions included.
class TypingSession {
public:
    explicit TypingSession(KeyboardBackend& keyboard) : m_keyboard(keyboard) { m_keyboard.BeginTyping(); }
    ~TypingSession() { m_keyboard.EndTyping(); }
    TypingSession(const TypingSession&) = delete;
    TypingSession& operator=(const TypingSession&) = delete;

private:
    KeyboardBackend& m_keyboard;
};

// The back end in force. Until one is installed the first call opens the X display of $DISPLAY; without
// one, keys go nowhere (a note says so on standard error once).
KeyboardBackend& Keyboard();

// Installs `backend` (not owned); nullptr returns to the default.
void SetKeyboard(KeyboardBackend* backend);

} // namespace tp
