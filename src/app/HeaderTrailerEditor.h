#pragma once

#include <string>
#include <vector>

namespace tp {

// The rules of the header/trailer editor without its window: a text shown as a row of character cells
// (CHR, "'A'") under their two-digit codes (HEX, "41"), entered either by code or directly. The view
// forwards typed characters and cell moves and paints the cells back.
class HeaderTrailerEditor {
public:
    enum class Row { Hex, Chr };
    // Positions a header or trailer field can hold; a longer text (as an options file may bring) widens
    // the editor so that every character stays visible and comes back on OK.
    static constexpr int MinColumns = 32;

    HeaderTrailerEditor() { Load({}); }

    // Shows `text` and makes the first HEX cell current, not in edit mode. The new-entry state carries
    // over from the previous edit, as the window is one for the whole run.
    void Load(const std::string& text);

    int Columns() const { return static_cast<int>(m_hex.size()); }
    const std::string& HexCell(int column) const { return m_hex.at(column); }
    const std::string& ChrCell(int column) const { return m_chr.at(column); }
    // The heading of a character column: two blanks and the position, "  00".."  31".
    static std::string Heading(int column);

    Row CurrentRow() const { return m_row; }
    int CurrentColumn() const { return m_column; }
    bool Editing() const { return m_editing; }
    bool NewEntry() const { return m_newEntry; }

    // A typed character (Latin-1; '\b' for backspace) at the current cell.
    void KeyPress(char key);
    // Keyboard navigation: another cell becomes current and editing ends.
    void MoveTo(Row row, int column);
    // A mouse click on a cell: the cell becomes current; a click that ends no edit starts a new entry.
    void Click(Row row, int column);

    // The text the cells spell: the character of every complete CHR cell, left to right.
    std::string Result() const;

private:
    void KeyPressHex(char key);
    void KeyPressChr(char key);
    // Keeps the other row of the current column in step after its cell changed.
    void SyncFromHex();
    void SyncFromChr();
    int LastColumn() const { return Columns() - 1; }

    std::vector<std::string> m_hex;
    std::vector<std::string> m_chr;
    Row m_row = Row::Hex;
    int m_column = 0;
    bool m_editing = false;
    bool m_newEntry = true;
};

} // namespace tp
