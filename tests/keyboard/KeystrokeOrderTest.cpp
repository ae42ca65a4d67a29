#include "settings/Options.h"
#include "typing/Keyboard.h"
#include "typing/RecordingKeyboardBackend.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace tp {
namespace {

// Key transitions as "+Shift +A -A -Shift": + down, - up, keys by name where that reads better.
std::string describe(const std::vector<RecordedKeyEvent>& events) {
    static const std::map<int, std::string> names{
        {8, "BkSp"}, {9, "Tab"},    {13, "Return"}, {16, "Shift"},  {17, "Ctrl"}, {18, "Alt"},
        {27, "Esc"}, {32, "Space"}, {45, "Insert"}, {46, "Delete"}, {112, "F1"}};
    std::string text;
    for (const auto& event : events) {
        text += text.empty() ? "" : " ";
        text += (event.flags & KeyEventKeyUp) ? "-" : "+";
        if (names.count(event.vk))
            text += names.at(event.vk);
        else if ((event.vk >= 'A' && event.vk <= 'Z') || (event.vk >= '0' && event.vk <= '9'))
            text += static_cast<char>(event.vk);
        else if (event.vk >= 96 && event.vk <= 105)
            text += "Num" + std::to_string(event.vk - 96);
        else
            text += std::to_string(event.vk);
    }
    return text;
}

struct TypingCase {
    const char* name;
    std::vector<std::string> lines; // typed one after the other, state carried over
    std::uint8_t terminator;
    bool functionKeys;
    std::vector<std::pair<int, KeyMapEntry>> keyMapChanges;
    const char* expected;
};

class KeystrokeOrder : public ::testing::TestWithParam<TypingCase> {
protected:
    void SetUp() override { SetKeyboard(&m_keyboard); }
    void TearDown() override { SetKeyboard(nullptr); }

    RecordingKeyboardBackend m_keyboard;
    OptionsRecord m_options;
    TypingSession m_typing{m_options};
};

TEST_P(KeystrokeOrder, MatchesTheKeysAUserWouldPress) {
    const TypingCase& c = GetParam();
    m_options.KBTerminator = c.terminator;
    m_options.FunctionKeyEmulation = c.functionKeys;
    for (const auto& [code, entry] : c.keyMapChanges)
        m_options.KeyMap[code] = entry;
    for (const auto& line : c.lines)
        m_typing.TypeString(line);
    EXPECT_EQ(describe(m_keyboard.Events()), c.expected);

    const auto& state = m_keyboard.KeyState();
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_EQ(state[vk] & 0x80, 0) << "key " << vk << " left down";
}

const KeyMapEntry ctrlToggle{17, 0x40, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeystrokeOrder,
    ::testing::Values(
        TypingCase{"ShiftedLetterThenPlainThenReturn",
                   {"Ab"},
                   13,
                   false,
                   {},
                   "+Shift +A -A -Shift +B -B +Return -Return"},
        TypingCase{"DigitsSpaceAndShiftedPunctuation",
                   {"1 ?"},
                   0,
                   false,
                   {},
                   "+1 -1 +Space -Space +Shift +191 -191 -Shift"},
        TypingCase{"ShiftInShiftsOnlyTheNextCharacter",
                   {"\x0Fxy"},
                   13,
                   true,
                   {},
                   "+Shift +X -X -Shift +Y -Y +Return -Return"},
        TypingCase{"NextModifiersCombineInCtrlShiftAltOrder",
                   {"\x1F\x1E\x0F"
                    "a"},
                   0,
                   true,
                   {},
                   "+Ctrl +Shift +Alt +A -A -Alt -Shift -Ctrl"},
        TypingCase{"NextModifierSurvivesTheTerminatorAndCarriesToTheNextLine",
                   {"\x0F", "a"},
                   13,
                   true,
                   {},
                   "+Return -Return +Shift +A -A -Shift +Return -Return"},
        TypingCase{"ToggledCtrlHoldsAcrossLinesUntilToggledOff",
                   {"\x1E"
                    "a",
                    "b",
                    "\x1E"
                    "c"},
                   0,
                   true,
                   {{30, ctrlToggle}},
                   "+Ctrl +A -A -Ctrl +Ctrl +B -B -Ctrl +C -C"},
        TypingCase{"LockDoesNotApplyToTheTerminator",
                   {"\x1E"
                    "a"},
                   9,
                   true,
                   {{30, ctrlToggle}},
                   "+Ctrl +A -A -Ctrl +Tab -Tab"},
        TypingCase{"ShiftLockOnAnUpperCaseLetterPressesShiftOnce",
                   {"\x0F"
                    "A"},
                   0,
                   true,
                   {{15, KeyMapEntry{16, 0x40, 0}}},
                   "+Shift +A -A -Shift"},
        TypingCase{"MappedKeyWithItsOwnModifiers",
                   {"\x01\x02"},
                   0,
                   true,
                   {{1, KeyMapEntry{9, 1, 0}}, {2, KeyMapEntry{'X', 7, 0}}},
                   "+Shift +Tab -Tab -Shift +Ctrl +Shift +Alt +X -X -Alt -Shift -Ctrl"},
        TypingCase{"MappedKeyUsesAndClearsTheNextModifier",
                   {"\x0F\x01"
                    "a"},
                   0,
                   true,
                   {},
                   "+Shift +Insert -Insert -Shift +A -A"},
        TypingCase{"ModifierEntryWithPressAndReleaseIsAKey",
                   {"\x02"},
                   0,
                   true,
                   {{2, KeyMapEntry{16, 0x80, 0}}},
                   "+Shift -Shift"},
        TypingCase{"NulHasNoKeyByDefault", {std::string("\0a", 2)}, 13, true, {}, "+A -A +Return -Return"},
        TypingCase{"ControlCharactersDroppedWithEmulationOff",
                   {"\x01\x0F\x11"
                    "a"},
                   0,
                   false,
                   {},
                   "+A -A"},
        TypingCase{"TabsSeparateFieldsOnlyWithEmulationOn", {"a\tb"}, 0, true, {}, "+A -A +Tab -Tab +B -B"},
        TypingCase{"TabsDroppedWithEmulationOff", {"a\tb"}, 0, false, {}, "+A -A +B -B"},
        TypingCase{"DefaultMapFunctionKeysAndReturn", {"\x11\x0D"}, 0, true, {}, "+F1 -F1 +Return -Return"},
        TypingCase{"CharacterTheLayoutLacksIsAnAltCode",
                   {"\xE9"},
                   0,
                   false,
                   {},
                   "+Alt +Num0 -Num0 +Num2 -Num2 +Num3 -Num3 +Num3 -Num3 -Alt"},
        TypingCase{"AltCodeNeitherUsesNorClearsTheNextModifier",
                   {"\x0F\xFF"
                    "a"},
                   0,
                   true,
                   {},
                   "+Alt +Num0 -Num0 +Num2 -Num2 +Num5 -Num5 +Num5 -Num5 -Alt +Shift +A -A -Shift"},
        TypingCase{"EmptyTextPressesOnlyTheTerminator", {""}, 13, false, {}, "+Return -Return"},
        TypingCase{"EmptyTextWithoutTerminatorTypesNothing", {""}, 0, false, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PressKey, PassesTheScanCodes) {
    RecordingKeyboardBackend keyboard;
    SetKeyboard(&keyboard);
    PressKey('A', ModShift);
    PressKey(0xFE, 0); // names no key: nothing is pressed
    SetKeyboard(nullptr);
    const std::vector<RecordedKeyEvent> expected{
        {16, 0x2A, 0}, {'A', 0x1E, 0}, {'A', 0x1E, KeyEventKeyUp}, {16, 0x2A, KeyEventKeyUp}};
    EXPECT_EQ(keyboard.Events(), expected);
}

} // namespace
} // namespace tp
