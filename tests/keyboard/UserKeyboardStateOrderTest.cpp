#include "settings/Options.h"
#include "typing/Keyboard.h"
#include "typing/RecordingKeyboardBackend.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tp {
namespace {

// Key transitions as "+Caps -Caps +Shift +A": + down, - up.
std::string describe(const std::vector<RecordedKeyEvent>& events) {
    std::string text;
    for (const auto& event : events) {
        text += text.empty() ? "" : " ";
        text += (event.flags & KeyEventKeyUp) ? "-" : "+";
        switch (event.vk) {
        case 13:
            text += "Return";
            break;
        case 16:
            text += "Shift";
            break;
        case 17:
            text += "Ctrl";
            break;
        case 20:
            text += "Caps";
            break;
        default:
            text += static_cast<char>(event.vk);
        }
    }
    return text;
}

class UserKeyboardStateOrder : public ::testing::Test {
protected:
    void SetUp() override {
        m_options.FunctionKeyEmulation = true;
        m_options.KBTerminator = 13;
        SetKeyboard(&m_keyboard);
    }
    void TearDown() override { SetKeyboard(nullptr); }

    std::uint8_t state(std::uint8_t vk) { return m_keyboard.KeyState()[vk]; }

    RecordingKeyboardBackend m_keyboard;
    OptionsRecord m_options;
    TypingSession m_typing{m_options};
};

TEST_F(UserKeyboardStateOrder, CapsLockIsTurnedOffForTheLineAndOnAgainAfterTheTerminator) {
    m_keyboard.SetUserLock(20, true);
    m_typing.TypeString("Ab");
    EXPECT_EQ(describe(m_keyboard.Events()),
              "+Caps -Caps +Shift +A -A -Shift +B -B +Return -Return +Caps -Caps");
    EXPECT_EQ(state(20), 1);
}

TEST_F(UserKeyboardStateOrder, HeldCtrlIsReleasedBeforeTheFirstKeyAndPressedAfterTheLast) {
    m_keyboard.SetUserKeyDown(17, true);
    m_typing.TypeString("\x1E"
                        "a"); // the key map's own Ctrl for the next character still applies
    EXPECT_EQ(describe(m_keyboard.Events()), "-Ctrl +Ctrl +A -A -Ctrl +Return -Return +Ctrl");
    EXPECT_EQ(state(17), 0x80);
}

TEST_F(UserKeyboardStateOrder, ModifiersTypingPressedAreReleasedWhenTypingFailsHalfWay) {
    int transitions = 0;
    RecordingKeyboardBackend failing([&](const RecordedKeyEvent& event) {
        m_keyboard.Record(event);
        if (++transitions == 2) // the A of Shift+A never arrives
            throw std::runtime_error("display gone");
    });
    SetKeyboard(&failing);
    EXPECT_THROW(m_typing.TypeString("Ab"), std::runtime_error);
    EXPECT_EQ(describe(m_keyboard.Events()), "+Shift +A -A -Shift");
    const auto& keys = failing.KeyState();
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(keys[vk] & 0x80, 0) << "key " << vk << " left down";
}

TEST_F(UserKeyboardStateOrder, NothingChangesWithoutLocksOrHeldKeys) {
    m_keyboard.SetUserLock(144, true); // keypad keys arrive by their virtual key: Num Lock does not matter
    m_typing.TypeString("a");
    EXPECT_EQ(describe(m_keyboard.Events()), "+A -A +Return -Return");
    EXPECT_EQ(state(144), 1);
}

} // namespace
} // namespace tp
