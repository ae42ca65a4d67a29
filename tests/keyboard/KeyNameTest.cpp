#include "typing/Keyboard.h"
#include "typing/RecordingKeyboardBackend.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(KeyName, NamesEveryKindOfEntry) {
    RecordingKeyboardBackend keyboard;
    SetKeyboard(&keyboard);
    const struct {
        std::uint16_t key;
        std::uint8_t flags;
        const char* name;
    } cases[] = {
        {0, 7, ""},
        {9, 1, "Shift+Tab"},
        {17, 64, "Ctrl (toggle mode)"},
        {17, 65, "Ctrl (next character)"}, // the whole flags byte decides the mode
        {16, 0, "Shift (next character)"},
        {18, 128, "Alt (press and release)"},
        {112, 0, "F1"},
        {135, 0, "F24"},
        {12, 3, "5 (num)"},
        {20, 1, "Caps Lock"},
        {65, 7, "Shift+Ctrl+Alt+A"},
        {48, 2, "Ctrl+0"},
        {105, 0, "9"},
        {46, 4, "Alt+Del"},
        {106, 0, "Num *"}, // from the system's key names
        {0xBA, 2, "Ctrl+;"},
        {0xFE, 1, ""}, // no scan code: no text at all, prefixes included
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.key, c.flags), c.name) << "key " << c.key << " flags " << int(c.flags);
    SetKeyboard(nullptr);
}

} // namespace
} // namespace tp
