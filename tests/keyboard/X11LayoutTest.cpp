#include "platform/keyboard/x11/X11KeyboardBackend.h"
#include "support/Xvfb.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) must come after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tp {
namespace {

struct LayoutAnswer {
    unsigned char ch;
    int scan; // what VkKeyScan must answer
};

// The X11 keyboard answers as Windows does for the same layout: letters by the letter they type
// (so German swaps Y and Z), AltGr as Ctrl+Alt, -1 for characters the layout lacks.
TEST(X11Layout, AnswersLikeWindowsForUsAndGerman) {
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    const struct {
        const char* layout;
        std::vector<LayoutAnswer> answers;
    } layouts[] = {
        {"us",
         {{'a', 'A'},
          {'A', 0x100 | 'A'},
          {'1', '1'},
          {'!', 0x100 | '1'},
          {';', 0xBA},
          {'"', 0x1DE},
          {' ', ' '},
          {0xE9, -1}}},
        {"de",
         {{'z', 'Z'},
          {'y', 'Y'},
          {'Y', 0x100 | 'Y'},
          {'@', 0x600 | 'Q'},
          {'{', 0x600 | '7'},
          {'!', 0x100 | '1'},
          {0xE9, -1}}},
    };
    for (const auto& layout : layouts) {
        ASSERT_TRUE(server.SetLayout(layout.layout));
        std::string error;
        auto keyboard = X11KeyboardBackend::Open(server.DisplayName().c_str(), error);
        ASSERT_TRUE(keyboard) << error;
        for (const auto& answer : layout.answers)
            EXPECT_EQ(keyboard->VkKeyScan(answer.ch), answer.scan)
                << layout.layout << " '" << answer.ch << "'";
        EXPECT_NE(keyboard->VkKeyScan(layout.layout == std::string("de") ? 0xFC : 'q'), -1);
        EXPECT_EQ(keyboard->MapVirtualKey('A'), 30u) << "scan codes are the PC ones";
        EXPECT_EQ(keyboard->GetKeyNameText(static_cast<long>(keyboard->MapVirtualKey('Z')) << 16), "Z");
    }
}

TEST(X11Layout, KeyboardStateShowsHeldModifiers) {
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    std::string error;
    auto keyboard = X11KeyboardBackend::Open(server.DisplayName().c_str(), error);
    ASSERT_TRUE(keyboard) << error;
    Display* display = XOpenDisplay(server.DisplayName().c_str());
    ASSERT_TRUE(display);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XSync(display, False);

    std::array<std::uint8_t, 256> state{};
    keyboard->GetKeyboardState(state);
    EXPECT_TRUE(state[16] & 0x80);
    EXPECT_TRUE(state[17] & 0x80);
    EXPECT_FALSE(state[18] & 0x80);

    XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
    keyboard->GetKeyboardState(state);
    EXPECT_FALSE(state[16] & 0x80);
    XCloseDisplay(display);
}

} // namespace
} // namespace tp
