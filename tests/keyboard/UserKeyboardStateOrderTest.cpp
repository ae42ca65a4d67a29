#include "barcode/Keyboard.h"
#include "platform/keyboard/RecordingKeyboardBackend.h"
#include "settings/Options.h"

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
        Options.KeyMap = DefaultKeyMap();
        Options.FunctionKeyEmulation = true;
        Options.KBTerminator = 13;
        ModifierState = {};
        SetKeyboard(&m_keyboard);
    }
    void TearDown() override { SetKeyboard(nullptr); }

    std::uint8_t state(std::uint8_t vk) {
        std::array<std::uint8_t, 256> keys{};
        m_keyboard.GetKeyboardState(keys);
        return keys[vk];
    }

    RecordingKeyboardBackend m_keyboard;
};

TEST_F(UserKeyboardStateOrder, CapsLockIsTurnedOffForTheLineAndOnAgainAfterTheTerminator) {
    m_keyboard.SetUserLock(20, true);
    TypeString("Ab");
    EXPECT_EQ(describe(m_keyboard.Events()),
              "+Caps -Caps +Shift +A -A -Shift +B -B +Return -Return +Caps -Caps");
    EXPECT_EQ(state(20), 1);
}

TEST_F(UserKeyboardStateOrder, HeldCtrlIsReleasedBeforeTheFirstKeyAndPressedAfterTheLast) {
    m_keyboard.SetUserKeyDown(17, true);
    TypeString("\x1E"
               "a"); // the key map's own Ctrl for the next character still applies
    EXPECT_EQ(describe(m_keyboard.Events()), "-Ctrl +Ctrl +A -A -Ctrl +Return -Return +Ctrl");
    EXPECT_EQ(state(17), 0x80);
}

TEST_F(UserKeyboardStateOrder, ModifiersTypingPressedAreReleasedWhenTypingFailsHalfWay) {
    int transitions = 0;
    RecordingKeyboardBackend failing([&](const RecordedKeyEvent& event) {
        m_keyboard.KeybdEvent(event.vk, event.scan, event.flags);
        if (++transitions == 2) // the A of Shift+A never arrives
            throw std::runtime_error("display gone");
    });
    SetKeyboard(&failing);
    EXPECT_THROW(TypeString("Ab"), std::runtime_error);
    EXPECT_EQ(describe(m_keyboard.Events()), "+Shift +A -A -Shift");
    std::array<std::uint8_t, 256> keys{};
    failing.GetKeyboardState(keys);
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(keys[vk] & 0x80, 0) << "key " << vk << " left down";
}

TEST_F(UserKeyboardStateOrder, NothingChangesWithoutLocksOrHeldKeys) {
    m_keyboard.SetUserLock(144, true); // keypad keys arrive by their virtual key: Num Lock does not matter
    TypeString("a");
    EXPECT_EQ(describe(m_keyboard.Events()), "+A -A +Return -Return");
    EXPECT_EQ(state(144), 1);
}

} // namespace
} // namespace tp
