#include "X11TypingFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tp {
namespace {

// The user's side of the display: another X client pressing keys, as a real keyboard would.
class UserKeyboard {
public:
    explicit UserKeyboard(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}
    ~UserKeyboard() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool Ok() const { return m_display != nullptr; }

    void Press(KeySym keysym, bool down) {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    void Tap(KeySym keysym) {
        Press(keysym, true);
        Press(keysym, false);
    }
    // Sticky keys: a modifier locked or latched without any key held.
    void LockAndLatch(unsigned locked, unsigned latched) {
        XkbLockModifiers(m_display, XkbUseCoreKbd, locked, locked);
        XkbLatchModifiers(m_display, XkbUseCoreKbd, latched, latched);
        XSync(m_display, False);
    }
    unsigned LatchedModifiers() {
        XkbStateRec state{};
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        return state.latched_mods;
    }
    unsigned LockedModifiers() {
        XkbStateRec state{};
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        return state.locked_mods;
    }
    bool Holds(KeySym keysym) {
        char keys[32] = {};
        XQueryKeymap(m_display, keys);
        const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
        return (keys[keycode / 8] & (1 << (keycode % 8))) != 0;
    }

private:
    Display* m_display;
};

// The user's keyboard beside keyboard mode, with function key emulation on for the key map's modifiers.
class X11UserKeyboardState : public X11Typing {
protected:
    void SetUp() override {
        X11Typing::SetUp();
        ASSERT_TRUE(m_user.Ok());
        m_options.FunctionKeyEmulation = true;
    }

    UserKeyboard m_user{m_server.DisplayName()};
};

TEST_P(X11UserKeyboardState, CapsLockNeitherInvertsTheTextNorIsChanged) {
    m_user.Tap(XK_Caps_Lock);
    ASSERT_TRUE(m_user.LockedModifiers() & LockMask);
    // Shift from the key map's next-character state still shifts exactly one letter.
    EXPECT_EQ(typed("Hello World abc XYZ 123 \xE4\xC4 \x0F"
                    "ab"),
              "Hello World abc XYZ 123 \xE4\xC4 Ab\r");
    EXPECT_TRUE(m_user.LockedModifiers() & LockMask);
    EXPECT_FALSE(m_recorder->AnyModifierDown());
}

TEST_P(X11UserKeyboardState, KeypadKeysOfTheKeyMapTypeThemselvesWhateverNumLock) {
    m_options.KBTerminator = 0;
    m_options.KeyMap[1] = KeyMapEntry{97, 0, 0};  // keypad 1
    m_options.KeyMap[2] = KeyMapEntry{110, 0, 0}; // keypad decimal point
    const std::string line = "\x01\x02\x10";      // the last is Clear, the keypad 5 without Num Lock
    EXPECT_EQ(typed(line), "1.<KP_Begin>");
    EXPECT_EQ(m_user.LockedModifiers(), 0u);
    m_user.Tap(XK_Num_Lock);
    const unsigned numLock = m_user.LockedModifiers();
    ASSERT_NE(numLock, 0u);
    EXPECT_EQ(typed(line), "1.<KP_Begin>1.<KP_Begin>");
    EXPECT_EQ(m_user.LockedModifiers(), numLock);
}

TEST_P(X11UserKeyboardState, StickyModifiersAreSetAsideAndKeptForTheUser) {
    m_user.LockAndLatch(ControlMask, ShiftMask);
    EXPECT_EQ(typed("scan"), "scan\r");
    EXPECT_EQ(m_user.LockedModifiers(), unsigned{ControlMask});
    EXPECT_EQ(m_user.LatchedModifiers(), unsigned{ShiftMask});
}

TEST_P(X11UserKeyboardState, CtrlHeldElsewhereIsReleasedForTheLineAndPressedAgain) {
    m_keyboard->SetHeldModifierWait(std::chrono::milliseconds(50));
    m_user.Press(XK_Control_L, true);
    // With Ctrl combined, "scan" would arrive as Ctrl+S, Ctrl+C, Ctrl+A, Ctrl+N.
    EXPECT_EQ(typed("scan"), "scan\r");
    EXPECT_TRUE(m_user.Holds(XK_Control_L));
    m_user.Press(XK_Control_L, false);
    EXPECT_EQ(m_recorder->KeysDown(), "");
}

TEST_P(X11UserKeyboardState, CtrlLetGoWhileTheLineWaitsIsNotPressedAgain) {
    m_keyboard->SetHeldModifierWait(std::chrono::seconds(30));
    m_user.Press(XK_Control_L, true);
    std::thread letGo([display = m_server.DisplayName()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        UserKeyboard(display).Press(XK_Control_L, false);
    });
    EXPECT_EQ(typed("scan"), "scan\r");
    letGo.join();
    EXPECT_EQ(m_recorder->KeysDown(), "");
}

TEST_P(X11UserKeyboardState, ToggledCtrlOfTheKeyMapStillApplies) {
    m_user.Tap(XK_Caps_Lock);
    m_options.KeyMap[30] = KeyMapEntry{17, 0x40, 0};
    m_options.KBTerminator = 9;
    EXPECT_EQ(typed("\x1E"
                    "a\x1E"
                    "b"),
              "\x01"
              "b\t");
    EXPECT_FALSE(m_recorder->AnyModifierDown());
    EXPECT_TRUE(m_user.LockedModifiers() & LockMask);
}

TEST_P(X11UserKeyboardState, ALineStoppedHalfWayLeavesNoModifierDown) {
    // Ctrl, Shift and A down as a key map's modified key presses them, then the line ends without the
    // releases: nothing may stay down, and the next line must not combine with them.
    {
        const TypedLine line(*m_keyboard, "");
        m_keyboard->HoldKey(Key::A, ModCtrl | ModShift);
    }
    m_keyboard->Sync();
    EXPECT_FALSE(m_recorder->AnyModifierDown());
    EXPECT_EQ(m_recorder->KeysDown(), "");
    EXPECT_EQ(typed("ab"), "\x01"
                           "ab\r");
}

// German letters have other key types than US ones (and Caps Lock acts on the umlauts too).
INSTANTIATE_TEST_SUITE_P(Layouts, X11UserKeyboardState, ::testing::Values("us", "de"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace tp
