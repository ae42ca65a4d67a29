#include "X11TypingFixture.h"
#include "settings/Options.h"
#include "support/TempHome.h"
#include "support/Xvfb.h"
#include "typing/Keyboard.h"
#include "typing/x11/X11KeyboardBackend.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace tp {
namespace {

std::string printableAscii() {
    std::string text;
    for (int c = 0x20; c < 0x7F; ++c)
        text.push_back(static_cast<char>(c));
    return text;
}

std::string latin1Letters() {
    std::string text;
    for (int c = 0xA0; c <= 0xFF; ++c)
        text.push_back(static_cast<char>(c));
    return text;
}

TEST_P(X11Typing, EveryCharacterArrivesAsItselfAndNoModifierStaysDown) {
    // Printable ASCII holds the characters German types with AltGr (@ { [ ] } \ | ~) and swaps y and z;
    // the Latin-1 letters hold some the layout has (umlauts, sharp s) and many it lacks.
    const std::string ascii = printableAscii() + "yzYZ";
    EXPECT_EQ(typed(ascii), ascii + "\r");
    const std::string latin1 = latin1Letters();
    EXPECT_EQ(typed(latin1), ascii + "\r" + latin1 + "\r");
    EXPECT_FALSE(m_recorder->AnyModifierDown());
    EXPECT_EQ(m_recorder->KeysDown(), "");
}

TEST_P(X11Typing, LongLineArrivesWhole) {
    std::string line;
    const std::string pattern = "Scan 0123456789-ABCxyz/\xE4\xF6\xFC\xDF\xE9@";
    while (line.size() < 2000)
        line += pattern;
    line.resize(2000);
    EXPECT_EQ(typed(line), line + "\r");
    EXPECT_EQ(m_recorder->KeysDown(), "");
}

TEST_P(X11Typing, KeyMapTypesFunctionKeysAndModifiedKeys) {
    m_options.FunctionKeyEmulation = true;
    m_options.KBTerminator = 9;
    m_options.KeyMap[30] = KeyMapEntry{17, 0x40, 0}; // Ctrl toggles
    // Tab between fields, F1 for DC1, Ctrl+a and Ctrl+b while Ctrl is toggled on, Shift for one letter.
    EXPECT_EQ(typed("a\tb\x11\x1E"
                    "ab\x1E\x0F"
                    "c"),
              std::string("a\tb<F1>\x01\x02"
                          "C\t"));
    EXPECT_FALSE(m_recorder->AnyModifierDown());
}

TEST_P(X11Typing, LetterKeysAreTheKeysOfTheirLetterInTheLayout) {
    // A key map's Ctrl+Z must be the key that types z, wherever the layout puts it.
    m_keyboard->PressKey(LetterKey('Z'), 0);
    m_keyboard->PressKey(LetterKey('Y'), ModShift);
    m_keyboard->PressKey(LetterKey('A'), 0);
    m_keyboard->PressKey(Key::Return, 0);
    m_keyboard->Sync();
    EXPECT_EQ(m_recorder->Text(), "zYa\r");
    EXPECT_FALSE(m_recorder->AnyModifierDown());
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11Typing, ::testing::Values("us", "de", "fr"),
                         [](const auto& info) { return std::string(info.param); });

TEST(X11TypingLayoutChange, FollowsANewLayoutWithoutReopening) {
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    ASSERT_TRUE(server.SetLayout("us"));
    test::KeyRecorder recorder(server.DisplayName());
    ASSERT_TRUE(recorder.Ok());
    std::string error;
    auto keyboard = X11KeyboardBackend::Open(server.DisplayName().c_str(), error);
    ASSERT_TRUE(keyboard) << error;
    SetKeyboard(keyboard.get());
    OptionsRecord options;
    options.KBTerminator = 13;

    TypingSession(options).TypeString("yz@\xFC");
    keyboard->Sync();
    // The recorder translates keys when it reads them: it must be done with the first line before the
    // layout changes, or it would read that line with the new layout.
    ASSERT_EQ(recorder.Text(), "yz@\xFC\r");
    ASSERT_TRUE(server.SetLayout("de")); // y and z swap places, @ moves to AltGr+Q, the umlaut gets a key
    TypingSession(options).TypeString("yz@\xFC");
    keyboard->Sync();
    SetKeyboard(nullptr);
    EXPECT_EQ(recorder.Text(), "yz@\xFC\ryz@\xFC\r");
    EXPECT_EQ(recorder.KeysDown(), "");
}

// A client that reads keys through an input context leaves the key map to Xlib, which fetches changed keys
// only when it translates a key after hearing of the change, and misses changes it hears of while such a
// fetch runs. Each line needs characters the us layout lacks; the last needs some for which the spare keys
// must be mapped anew (the layout has too few of them for every Latin-1 letter) right after the line
// before, which a loaded client may still be translating. Run it in a loop with both cores busy.
TEST(X11TypingInputMethod, ClientWithoutItsOwnMapRefreshGetsEveryCharacter) {
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    ASSERT_TRUE(server.SetLayout("us"));
    test::KeyRecorder recorder(server.DisplayName(), test::KeyRecorder::Reading::InputMethod);
    ASSERT_TRUE(recorder.Ok());
    std::string error;
    auto keyboard = X11KeyboardBackend::Open(server.DisplayName().c_str(), error);
    ASSERT_TRUE(keyboard) << error;
    SetKeyboard(keyboard.get());
    OptionsRecord options;
    options.KBTerminator = 13;
    TypingSession typing(options);
    for (const char* line :
         {"\xFC\xE9", "caf\xE9", "\xE0\xE7\xF1\xDF\xFC", "\xBF\xD1o\xF1o? \xC7\xC9\xC8\xCA \xAB\xBB"})
        typing.TypeString(line);
    keyboard->Sync();
    SetKeyboard(nullptr);
    EXPECT_EQ(recorder.Text(),
              "\xFC\xE9\rcaf\xE9\r\xE0\xE7\xF1\xDF\xFC\r\xBF\xD1o\xF1o? \xC7\xC9\xC8\xCA \xAB\xBB\r");
}

TEST(TypeCommand, TypesTheTextWithTheChosenTerminator) {
    test::TempHome home;
    test::Xvfb server;
    ASSERT_TRUE(server.Ok()) << server.Error();
    ASSERT_TRUE(server.SetLayout("de"));
    test::KeyRecorder recorder(server.DisplayName());
    ASSERT_TRUE(recorder.Ok());
    setenv("DISPLAY", server.DisplayName().c_str(), 1);
    EXPECT_EQ(test::RunAndWait({TALLYPORT_CLI, "type", "--backend", "x11", "--terminator", "tab",
                                "Gr\\xfc\\xdfe, Zoe & Yves! 5\\x80\\\\\\xa4"}),
              0);
    EXPECT_EQ(recorder.Text(), "Gr\xFC\xDF"
                               "e, Zoe & Yves! 5\x80\\\xA4\t");
    EXPECT_EQ(recorder.KeysDown(), "");
}

} // namespace
} // namespace tp
