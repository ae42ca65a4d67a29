#include "barcode/Keyboard.h"
#include "platform/keyboard/RecordingKeyboardBackend.h"
#include "settings/KeyMapBytes.h"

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

TEST(KeyMapBytes, StoresFourLittleEndianBytesPerEntryWithZeroSpare) {
    KeyMapTable table = DefaultKeyMap();
    table[3] = KeyMapEntry{0x1234, 0x41, 0x99};
    const std::string bytes = EncodeKeyMap(table);
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x2D\x00\x00\x00", 4)); // SOH: Insert
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x34\x12\x41\x00", 4));

    KeyMapTable decoded{};
    DecodeKeyMap(bytes, decoded);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(decoded[i].Key, table[i].Key) << i;
        EXPECT_EQ(decoded[i].Flags, table[i].Flags) << i;
    }
}

TEST(KeyMapBytes, ShortValueOverwritesOnlyItsBytesAndLongValueStopsAt128) {
    KeyMapTable table = DefaultKeyMap();
    DecodeKeyMap(std::string("\x09\x00\x01\x00\x70", 5), table);
    EXPECT_EQ(table[0].Key, 9);
    EXPECT_EQ(table[0].Flags, 1);
    EXPECT_EQ(table[1].Key, 0x70); // low byte replaced, high byte kept
    EXPECT_EQ(table[2].Key, DefaultKeyMap()[2].Key);

    std::string tooLong(130, '\x01');
    DecodeKeyMap(tooLong, table);
    EXPECT_EQ(table[31].Key, 0x0101);
}

} // namespace
} // namespace tp
