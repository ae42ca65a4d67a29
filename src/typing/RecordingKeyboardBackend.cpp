#include "typing/RecordingKeyboardBackend.h"

#include "typing/UsKeyboardLayout.h"
#include "typing/VirtualKeys.h"

#include <algorithm>
#include <cstdio>

namespace tp {
namespace {

constexpr std::uint8_t VkCapsLock = 20;
constexpr std::uint8_t VkNumLock = 144;
constexpr std::uint8_t VkShift = 16;
constexpr std::uint8_t VkCtrl = 17;
constexpr std::uint8_t VkAlt = 18;
constexpr std::uint8_t VkNumpad0 = 96;

bool isModifierKey(std::uint8_t vk) {
    return (vk >= 16 && vk <= 18) || (vk >= 160 && vk <= 165) || vk == 91 || vk == 92;
}

constexpr std::uint8_t modifiersReleaseOrder[] = {18, 164, 165, 16, 160, 161, 17, 162, 163, 91, 92};

} // namespace

void RecordingKeyboardBackend::Record(const RecordedKeyEvent& event) {
    const std::uint8_t vk = event.vk;
    const bool wasDown = (m_state[vk] & 0x80) != 0;
    m_keysDown += (event.flags & KeyEventKeyUp) ? -int{wasDown} : int{!wasDown};
    if (event.flags & KeyEventKeyUp) {
        m_state[vk] &= 0x7F;
    } else {
        if ((vk == VkCapsLock || vk == VkNumLock) && !(m_state[vk] & 0x80))
            m_state[vk] ^= 1;
        m_state[vk] |= 0x80;
    }
    if (m_sink)
        m_sink(event);
    else
        m_events.push_back(event);
}

bool RecordingKeyboardBackend::LayoutHasCharacter(unsigned char ch) {
    return UsKeyboardLayout::VkKeyScan(ch) != -1;
}

void RecordingKeyboardBackend::TypeCharacter(unsigned char ch, std::uint8_t modifiers) {
    const int scan = UsKeyboardLayout::VkKeyScan(ch);
    if (scan == -1) {
        typeAltCode(ch);
        return;
    }
    if (scan & UsKeyboardLayout::ScanShift)
        modifiers |= ModShift;
    pressVirtualKey(static_cast<std::uint8_t>(scan & 0xFF), modifiers);
}

void RecordingKeyboardBackend::PressKey(Key key, std::uint8_t modifiers) {
    if (const std::uint8_t vk = VirtualKeyOf(key))
        pressVirtualKey(vk, modifiers);
}

void RecordingKeyboardBackend::pressVirtualKey(std::uint8_t vk, std::uint8_t modifiers) {
    if (modifiers & ModCtrl)
        transition(VkCtrl, 0);
    if (modifiers & ModShift)
        transition(VkShift, 0);
    if (modifiers & ModAlt)
        transition(VkAlt, 0);
    transition(vk, 0);
    transition(vk, KeyEventKeyUp);
    if (modifiers & ModAlt)
        transition(VkAlt, KeyEventKeyUp);
    if (modifiers & ModShift)
        transition(VkShift, KeyEventKeyUp);
    if (modifiers & ModCtrl)
        transition(VkCtrl, KeyEventKeyUp);
}

void RecordingKeyboardBackend::typeAltCode(unsigned char code) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%4.4d", code);
    transition(VkAlt, 0);
    for (int i = 0; i < 4; ++i)
        pressVirtualKey(static_cast<std::uint8_t>(VkNumpad0 + (digits[i] - '0')), 0);
    transition(VkAlt, KeyEventKeyUp);
}

std::string RecordingKeyboardBackend::KeyLabel(Key key) {
    return UsKeyboardLayout::KeyNameOfScanCode(UsKeyboardLayout::ScanCode(VirtualKeyOf(key)));
}

void RecordingKeyboardBackend::SetUserKeyDown(std::uint8_t vk, bool down) {
    std::erase(m_userKeys, vk);
    m_keysDown += (down ? 1 : 0) - ((m_state[vk] & 0x80) ? 1 : 0);
    if (down) {
        m_userKeys.push_back(vk);
        m_state[vk] |= 0x80;
    } else {
        m_state[vk] &= 0x7F;
    }
}

void RecordingKeyboardBackend::SetUserLock(std::uint8_t vk, bool on) {
    m_state[vk] = static_cast<std::uint8_t>((m_state[vk] & 0xFE) | (on ? 1 : 0));
}

void RecordingKeyboardBackend::transition(std::uint8_t vk, std::uint32_t flags) {
    Record({vk, static_cast<std::uint8_t>(UsKeyboardLayout::ScanCode(vk)), flags});
}

void RecordingKeyboardBackend::BeginLine(const std::string&) {
    EndLine();
    m_typing = true;
    // A PC keyboard driver applies Caps Lock to injected letters; Num Lock does not matter, as its keypad
    // keys arrive by their virtual key.
    m_capsLockSetAside = (m_state[VkCapsLock] & 1) != 0;
    if (m_capsLockSetAside) {
        transition(VkCapsLock, 0);
        transition(VkCapsLock, KeyEventKeyUp);
    }
    for (const std::uint8_t vk : m_userKeys)
        if (isModifierKey(vk) && (m_state[vk] & 0x80)) {
            m_releasedUserKeys.push_back(vk);
            transition(vk, KeyEventKeyUp);
        }
}

void RecordingKeyboardBackend::EndLine() {
    if (!m_typing)
        return;
    m_typing = false;
    // The common end: the line let go of every key it pressed and no user key waits to be pressed again.
    if (m_releasedUserKeys.empty() && !m_capsLockSetAside &&
        m_keysDown == static_cast<int>(m_userKeys.size()))
        return;
    const auto userHolds = [this](unsigned vk) {
        return std::find(m_userKeys.begin(), m_userKeys.end(), vk) != m_userKeys.end();
    };
    const auto released = [this](unsigned vk) {
        return std::find(m_releasedUserKeys.begin(), m_releasedUserKeys.end(), vk) !=
               m_releasedUserKeys.end();
    };
    const auto releaseIfTypingHolds = [&](unsigned vk) {
        if ((m_state[vk] & 0x80) && (!userHolds(vk) || released(vk)))
            transition(static_cast<std::uint8_t>(vk), KeyEventKeyUp);
    };
    // Keys first, then their modifiers in the order a key press lets go of them.
    for (unsigned vk = 1; vk < 256; ++vk)
        if (!isModifierKey(static_cast<std::uint8_t>(vk)))
            releaseIfTypingHolds(vk);
    for (const unsigned vk : modifiersReleaseOrder)
        releaseIfTypingHolds(vk);
    for (const std::uint8_t vk : m_releasedUserKeys)
        transition(vk, 0);
    m_releasedUserKeys.clear();
    if (m_capsLockSetAside != ((m_state[VkCapsLock] & 1) != 0)) {
        transition(VkCapsLock, 0);
        transition(VkCapsLock, KeyEventKeyUp);
    }
    m_capsLockSetAside = false;
}

} // namespace tp
