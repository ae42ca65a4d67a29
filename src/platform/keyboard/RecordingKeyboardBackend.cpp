#include "platform/keyboard/RecordingKeyboardBackend.h"

#include "platform/keyboard/UsKeyboardLayout.h"

namespace tp {

void RecordingKeyboardBackend::KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
    const RecordedKeyEvent event{vk, scan, flags};
    if (flags & KeyEventKeyUp)
        m_state[vk] &= 0x7F;
    else
        m_state[vk] |= 0x80;
    if (m_sink)
        m_sink(event);
    else
        m_events.push_back(event);
}

unsigned RecordingKeyboardBackend::MapVirtualKey(unsigned vk) {
    return UsKeyboardLayout::ScanCode(vk);
}

int RecordingKeyboardBackend::VkKeyScan(unsigned char ch) {
    return UsKeyboardLayout::VkKeyScan(ch);
}

std::string RecordingKeyboardBackend::GetKeyNameText(long lParam) {
    return UsKeyboardLayout::KeyNameOfScanCode(static_cast<unsigned>(lParam >> 16) & 0xFF);
}

void RecordingKeyboardBackend::GetKeyboardState(std::array<std::uint8_t, 256>& state) {
    state = m_state;
}

} // namespace tp
