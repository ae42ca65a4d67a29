#pragma once

#include "platform/keyboard/KeyboardBackend.h"

#include <functional>
#include <vector>

namespace tp {

// One injected key transition.
struct RecordedKeyEvent {
    std::uint8_t vk = 0;
    std::uint8_t scan = 0;
    std::uint32_t flags = 0;
    bool operator==(const RecordedKeyEvent&) const = default;
};

// A keyboard that types nothing: it answers with a fixed US layout and hands every key transition to a
// sink, which by default keeps them in Events(). Tests read the exact sequence; the command line prints it.
// A test may also play the user's own keyboard (a lock on, a modifier held); a typed line then sets that
// state aside with the transitions a Windows-style keyboard needs (a Caps Lock tap, a modifier's release)
// and restores it after the line, without waiting, since nobody here lets go of a key.
class RecordingKeyboardBackend : public KeyboardBackend {
public:
    using Sink = std::function<void(const RecordedKeyEvent&)>;

    RecordingKeyboardBackend() = default;
    explicit RecordingKeyboardBackend(Sink sink) : m_sink(std::move(sink)) {}

    void KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
    unsigned MapVirtualKey(unsigned vk) override;
    int VkKeyScan(unsigned char ch) override;
    std::string GetKeyNameText(long lParam) override;
    void GetKeyboardState(std::array<std::uint8_t, 256>& state) override;
    void BeginTyping() override;
    void EndTyping() override;

    // The user's keyboard: `vk` held down (or let go) by the user, or a lock key (20, 144) toggled on or off.
    void SetUserKeyDown(std::uint8_t vk, bool down);
    void SetUserLock(std::uint8_t vk, bool on);

    const std::vector<RecordedKeyEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    Sink m_sink;
    std::vector<RecordedKeyEvent> m_events;
    void transition(std::uint8_t vk, std::uint32_t flags);

    std::array<std::uint8_t, 256> m_state{}; // bit 7 down, bit 0 toggled on, as the transitions left them
    int m_keysDown = 0;                      // keys with bit 7 set in m_state
    std::vector<std::uint8_t> m_userKeys;    // held by the user
    std::vector<std::uint8_t> m_releasedUserKeys;
    bool m_capsLockSetAside = false;
    bool m_typing = false;
};

} // namespace tp
