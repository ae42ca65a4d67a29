#include "app/KeyMapEditor.h"

#include "app/QtVirtualKey.h"
#include "typing/Keyboard.h"

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(QtVirtualKeyTest, KeysMapToTheirWindowsCodes) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        unsigned scan;
        std::optional<std::uint16_t> vk;
    };
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {Qt::Key_A, none, 0, 0x41},
        {Qt::Key_X, Qt::ShiftModifier | Qt::ControlModifier, 0, 0x58},
        {Qt::Key_5, none, 0, 0x35},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, 0x31}, // Shift+1 reports its character
        {Qt::Key_F5, none, 0, 0x74},
        {Qt::Key_F24, none, 0, 0x87},
        {Qt::Key_Left, none, 0, 0x25},
        {Qt::Key_Delete, none, 0, 0x2E},
        {Qt::Key_7, Qt::KeypadModifier, 0, 0x67},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0, 0x6A},
        {Qt::Key_Home, Qt::KeypadModifier, 0, 0x24}, // keypad 7 without Num Lock
        {Qt::Key_Enter, Qt::KeypadModifier, 0, 0x0D},
        {Qt::Key_Semicolon, none, 0, 0xBA},
        {Qt::Key_Colon, Qt::ShiftModifier, 0, 0xBA},
        {Qt::Key_AsciiTilde, Qt::ShiftModifier, 0, 0xC0},
        {Qt::Key_Shift, Qt::ShiftModifier, 0, 0x10},
        {Qt::Key_Control, none, 0, 0x11},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, 0x09},
        // Keys of other layouts take the code of the US key at their place.
        {Qt::Key_Adiaeresis, none, 0x28, 0xDE},
        {Qt::Key_At, Qt::AltModifier | Qt::ControlModifier, 0x10, 0x51},
        {Qt::Key_Adiaeresis, none, 0, std::nullopt},
        {Qt::Key_VolumeUp, none, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.qtKey, c.modifiers, c.scan), c.vk) << std::hex << "Qt key 0x" << c.qtKey;
    EXPECT_EQ(ScanCodeOfX11KeyCode(24), 0x10u); // Q
    EXPECT_EQ(ScanCodeOfX11KeyCode(8), 0u);
    EXPECT_EQ(KeyMapModifiers(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

class KeyMapEditorTest : public ::testing::Test {
protected:
    KeyMapTable map = DefaultKeyMap();
    KeyMapEditor editor{map};
};

TEST_F(KeyMapEditorTest, GridColumnsNameEveryControlCharacter) {
    EXPECT_EQ(ControlCharName(0), "NUL");
    EXPECT_EQ(ControlCharName(10), "LF");
    EXPECT_EQ(ControlCharName(31), "US");
    EXPECT_EQ(KeyMapEditor::HexColumn(31), "1F");
    EXPECT_EQ(KeyMapEditor::HexColumn(9), "09");
    EXPECT_EQ(KeyMapEditor::DecColumn(31), "31");
    EXPECT_EQ(editor.KeyColumn(0), "");
    EXPECT_EQ(editor.KeyColumn(17), "F1");
    EXPECT_EQ(editor.KeyColumn(30), "Ctrl (next character)");
}

TEST_F(KeyMapEditorTest, CapturedKeysReplaceTheHighlightedEntry) {
    editor.SelectRow(10);
    editor.AssignKey(0x74, 0);
    EXPECT_EQ(editor.SelectedKeyText(), "F5");
    EXPECT_EQ(map[10].Key, 0x74);

    editor.SelectRow(15);
    editor.AssignKey(0x58, ModShift | ModCtrl);
    EXPECT_EQ(editor.SelectedKeyText(), "Shift+Ctrl+X");
    for (std::uint16_t released : {0x58, 0x10, 0x11})
        EXPECT_FALSE(editor.NeedsShiftAction(released)); // the entry's key is X

    editor.SelectRow(30);
    editor.AssignKey(0x11, ModCtrl);
    ASSERT_TRUE(editor.NeedsShiftAction(0x11));
    editor.ApplyShiftAction(KeyMapEditor::ShiftAction::Toggle);
    EXPECT_EQ(map[30].Flags, 64);
    EXPECT_EQ(editor.SelectedKeyText(), "Ctrl (toggle mode)");
    editor.ApplyShiftAction(KeyMapEditor::ShiftAction::PressRelease);
    EXPECT_EQ(map[30].Flags, 128);
}

TEST_F(KeyMapEditorTest, RemoveAndTabulator) {
    editor.SelectRow(3);
    editor.Remove();
    EXPECT_EQ(map[3].Key, 0);
    EXPECT_EQ(editor.SelectedKeyText(), "");
    editor.AssignTabulator(ModAlt);
    EXPECT_EQ(map[3].Key, 9);
    EXPECT_EQ(map[3].Flags, 4);
    EXPECT_EQ(editor.SelectedKeyText(), "Alt+Tab");
    editor.SelectRow(40);
    EXPECT_EQ(editor.SelectedRow(), 31);
}

} // namespace
} // namespace tp
