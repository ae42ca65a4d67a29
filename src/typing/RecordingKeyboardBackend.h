#pragma once

#include "typing/KeyboardBackend.h"

#include <array>
#include <functional>
#include <vector>

namespace tp {

// Key transition flags in a record.
inline constexpr std::uint32_t KeyEventExtended = 1;
inline constexpr std::uint32_t KeyEventKeyUp = 2;

// One key transition, by the virtual-key code and PC scan code of the key.
struct RecordedKeyEvent {
    std::uint8_t vk = 0;
    std::uint8_t scan = 0;
    std::uint32_t flags = 0;
    bool operator==(const RecordedKeyEvent&) const = default;
};

// A keyboard that types nothing: a fixed US keyboard that hands every key transition it would make to a
// sink, which by default keeps them in Events(). Tests read the exact sequence; the command line prints
// it. It presses keys as a PC keyboard driver takes them: modifiers down in the order Ctrl, Shift, Alt
// and up in reverse, and a character the layout lacks as Alt + four keypad digits of its code.
// A test may also play the user's own keyboard (a lock on, a modifier held); a typed line then sets that
// state aside with the transitions such a keyboard needs (a Caps Lock tap, a modifier's release) and
// restores it after the line, without waiting, since nobody here lets go of a key.
class RecordingKeyboardBackend : public KeyboardBackend {
public:
    using Sink = std::function<void(const RecordedKeyEvent&)>;

    RecordingKeyboardBackend() = default;
    // `name`: "print" when the sink shows the keys, "none" when it drops them.
    explicit RecordingKeyboardBackend(Sink sink, std::string name = "print")
        : m_sink(std::move(sink)), m_name(std::move(name)) {}

    std::string Name() const override { return m_name; }
    void BeginLine(const std::string& characters) override;
    void EndLine() override;
    bool LayoutHasCharacter(unsigned char ch) override;
    void TypeCharacter(unsigned char ch, std::uint8_t modifiers) override;
    void PressKey(Key key, std::uint8_t modifiers) override;
    std::string KeyLabel(Key key) override;

    // Records one transition as if it had been made here, keeping the key state.
    void Record(const RecordedKeyEvent& event);

    // One byte per virtual key: bit 7 set while the key is down, bit 0 when a lock key is toggled on.
    const std::array<std::uint8_t, 256>& KeyState() const { return m_state; }

    // The user's keyboard: `vk` held down (or let go) by the user, or a lock key (20, 144) toggled on or off.
    void SetUserKeyDown(std::uint8_t vk, bool down);
    void SetUserLock(std::uint8_t vk, bool on);

    const std::vector<RecordedKeyEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    Sink m_sink;
    std::string m_name = "print";
    std::vector<RecordedKeyEvent> m_events;
    void transition(std::uint8_t vk, std::uint32_t flags);
    void pressVirtualKey(std::uint8_t vk, std::uint8_t modifiers);
    void typeAltCode(unsigned char code);

    std::array<std::uint8_t, 256> m_state{}; // bit 7 down, bit 0 toggled on, as the transitions left them
    int m_keysDown = 0;                      // keys with bit 7 set in m_state
    std::vector<std::uint8_t> m_userKeys;    // held by the user
    std::vector<std::uint8_t> m_releasedUserKeys;
    bool m_capsLockSetAside = false;
    bool m_typing = false;
};

} // namespace tp
