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

    const std::vector<RecordedKeyEvent>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

private:
    Sink m_sink;
    std::vector<RecordedKeyEvent> m_events;
    std::array<std::uint8_t, 256> m_state{}; // keys down as the recorded transitions left them
};

} // namespace tp
