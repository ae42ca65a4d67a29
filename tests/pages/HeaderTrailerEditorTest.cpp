#include "app/HeaderTrailerEditor.h"

#include <gtest/gtest.h>
#include <variant>

namespace tp {
namespace {

using Row = HeaderTrailerEditor::Row;

// One step of a user at the editor: characters typed, a cell reached by the keyboard, a cell clicked.
struct Keys {
    std::string typed;
};
struct Move {
    Row row;
    int column;
};
struct Click {
    Row row;
    int column;
};
using Step = std::variant<Keys, Move, Click>;

void RunSteps(HeaderTrailerEditor& editor, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (const auto* keys = std::get_if<Keys>(&step))
            for (const char c : keys->typed)
                editor.KeyPress(c);
        else if (const auto* move = std::get_if<Move>(&step))
            editor.MoveTo(move->row, move->column);
        else if (const auto* click = std::get_if<Click>(&step))
            editor.Click(click->row, click->column);
    }
}

TEST(HeaderTrailerEditorTest, KeySequencesGiveCellsAndResult) {
    struct Case {
        const char* name;
        std::string loaded;
        std::vector<Step> steps;
        std::vector<std::pair<std::string, std::string>> cells; // HEX and CHR of columns 0, 1, ...
        int column;
        std::string result;
    };
    const Case cases[] = {
        {"two digits make a character, the third starts the next",
         "",
         {Keys{"0D41"}},
         {{"0D", "'\r'"}, {"41", "'A'"}, {"", ""}},
         1,
         "\rA"},
        {"a single digit contributes nothing", "", {Keys{"4"}}, {{"4", ""}}, 0, ""},
        {"00 empties the cell", "", {Keys{"00"}}, {{"", ""}}, 0, ""},
        {"letters beyond F are ignored, lower case taken as upper",
         "",
         {Keys{"gaGf"}},
         {{"AF", "'\xAF'"}},
         0,
         "\xAF"},
        {"backspace edits the code", "", {Keys{"41\b2"}}, {{"42", "'B'"}}, 0, "B"},
        {"the CHR row takes any key and moves on, code row in step",
         "",
         {Move{Row::Chr, 0}, Keys{"\tz"}},
         {{"09", "'\t'"}, {"7A", "'z'"}},
         2,
         "\tz"},
        {"emptied positions close up",
         "ABC",
         {Click{Row::Hex, 1}, Keys{"00"}},
         {{"41", "'A'"}, {"", ""}, {"43", "'C'"}},
         1,
         "AC"},
        {"the CHR row stays at the last position", "", {Move{Row::Chr, 31}, Keys{"xy"}}, {}, 31, "y"},
        {"a full last HEX cell refuses more digits",
         "",
         {Move{Row::Hex, 31}, Click{Row::Hex, 31}, Keys{"414"}},
         {},
         31,
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderTrailerEditor editor;
        editor.Load(c.loaded);
        RunSteps(editor, c.steps);
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(editor.HexCell(static_cast<int>(i)), c.cells[i].first) << "column " << i;
            EXPECT_EQ(editor.ChrCell(static_cast<int>(i)), c.cells[i].second) << "column " << i;
        }
        EXPECT_EQ(editor.CurrentColumn(), c.column);
        EXPECT_EQ(editor.Result(), c.result);
    }
}

TEST(HeaderTrailerEditorTest, LoadShowsCodesAndKeepsNewEntryFromThePreviousEdit) {
    HeaderTrailerEditor editor;
    editor.Load("A\r");
    EXPECT_EQ(editor.Columns(), 32);
    EXPECT_EQ(editor.HexCell(1), "0D");
    EXPECT_EQ(editor.ChrCell(1), "'\r'");
    EXPECT_EQ(editor.CurrentRow(), Row::Hex);
    EXPECT_EQ(editor.CurrentColumn(), 0);
    EXPECT_FALSE(editor.Editing());
    EXPECT_TRUE(editor.NewEntry());
    EXPECT_EQ(HeaderTrailerEditor::Heading(0), "  00");
    EXPECT_EQ(HeaderTrailerEditor::Heading(31), "  31");

    editor.KeyPress('4'); // replaces position 00 as a new entry
    EXPECT_EQ(editor.HexCell(0), "4");
    EXPECT_FALSE(editor.NewEntry());

    // The next edit starts without a new entry: a digit on a full cell goes to the next position.
    editor.Load("AB");
    editor.KeyPress('3');
    EXPECT_EQ(editor.CurrentColumn(), 1);
    EXPECT_EQ(editor.HexCell(0), "41");
    EXPECT_EQ(editor.HexCell(1), "3");
    // A click into the cell being edited keeps editing; one on another cell starts a new entry there.
    editor.Click(Row::Hex, 1);
    EXPECT_FALSE(editor.NewEntry());
    editor.Click(Row::Hex, 0);
    EXPECT_TRUE(editor.NewEntry());
}

TEST(HeaderTrailerEditorTest, TextLongerThanTheFieldWidensTheEditorAndComesBackWhole) {
    const std::string text(40, 'x');
    HeaderTrailerEditor editor;
    editor.Load(text + "y");
    EXPECT_EQ(editor.Columns(), 41);
    EXPECT_EQ(editor.ChrCell(40), "'y'");
    EXPECT_EQ(editor.Result(), text + "y");
    editor.MoveTo(Row::Chr, 99);
    EXPECT_EQ(editor.CurrentColumn(), 40);
}

TEST(HeaderTrailerEditorTest, Latin1CharactersKeepTheirByte) {
    HeaderTrailerEditor editor;
    editor.Load("\xE9");
    EXPECT_EQ(editor.HexCell(0), "E9");
    editor.MoveTo(Row::Chr, 1);
    editor.KeyPress('\xFC');
    EXPECT_EQ(editor.HexCell(1), "FC");
    EXPECT_EQ(editor.Result(), "\xE9\xFC");
}

} // namespace
} // namespace tp
