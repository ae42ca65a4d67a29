#include "app/HeaderTrailerEditor.h"

#include "common/Hex.h"

#include <algorithm>
#include <cctype>

namespace tp {
namespace {

std::string Quoted(char c) {
    return std::string("'") + c + "'";
}

} // namespace

void HeaderTrailerEditor::Load(const std::string& text) {
    const std::size_t columns = std::max<std::size_t>(MinColumns, text.size());
    m_hex.assign(columns, {});
    m_chr.assign(columns, {});
    for (std::size_t p = 0; p < text.size(); ++p) {
        m_hex[p] = HexPair(static_cast<std::uint8_t>(text[p]));
        m_chr[p] = Quoted(text[p]);
    }
    m_row = Row::Hex;
    m_column = 0;
    m_editing = false;
}

std::string HeaderTrailerEditor::Heading(int column) {
    std::string number = std::to_string(column);
    if (number.size() < 2)
        number = "0" + number;
    return "  " + number;
}

void HeaderTrailerEditor::KeyPress(char key) {
    if (m_row == Row::Hex)
        KeyPressHex(key);
    else
        KeyPressChr(key);
}

void HeaderTrailerEditor::KeyPressHex(char key) {
    key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    if (key == '\b') {
        std::string& cell = m_hex[m_column];
        if (!cell.empty())
            cell.pop_back();
        m_editing = true;
        SyncFromHex();
        return;
    }
    if (HexDigitValue(key) < 0)
        return;
    if (m_newEntry) {
        m_hex[m_column].clear();
        m_editing = true;
        m_newEntry = false;
    } else if (m_hex[m_column].size() >= 2) {
        if (m_column == LastColumn()) {
            m_editing = false;
            return;
        }
        ++m_column;
        m_hex[m_column].clear();
        m_editing = true;
        m_newEntry = false;
    }
    m_hex[m_column] += key;
    SyncFromHex();
}

void HeaderTrailerEditor::KeyPressChr(char key) {
    m_chr[m_column] = Quoted(key);
    // The code row follows whatever way the character came in, so the two rows never disagree.
    SyncFromChr();
    m_editing = false;
    if (m_column < LastColumn())
        ++m_column;
}

void HeaderTrailerEditor::SyncFromHex() {
    std::string& hex = m_hex[m_column];
    m_chr[m_column].clear();
    if (hex == "00") {
        hex.clear(); // a header cannot hold the character 0
        return;
    }
    if (hex.size() == 2)
        m_chr[m_column] = Quoted(static_cast<char>(HexDigitValue(hex[0]) * 16 + HexDigitValue(hex[1])));
}

void HeaderTrailerEditor::SyncFromChr() {
    const std::string& chr = m_chr[m_column];
    if (chr.size() == 3)
        m_hex[m_column] = HexPair(static_cast<std::uint8_t>(chr[1]));
}

void HeaderTrailerEditor::MoveTo(Row row, int column) {
    m_row = row;
    m_column = std::clamp(column, 0, LastColumn());
    m_editing = false;
}

void HeaderTrailerEditor::Click(Row row, int column) {
    if (row != m_row || column != m_column)
        MoveTo(row, column);
    m_newEntry = !m_editing;
}

std::string HeaderTrailerEditor::Result() const {
    std::string text;
    for (const auto& cell : m_chr)
        if (cell.size() == 3)
            text += cell[1];
    return text;
}

} // namespace tp
