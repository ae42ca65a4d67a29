#include "typing/portal/GVariantListParser.h"

#include <cctype>

namespace tp {

std::optional<std::vector<InputSource>> GVariantListParser::Pairs() {
    return list<InputSource>([this](InputSource& pair) {
        return take('(') && string(pair.type) && take(',') && string(pair.id) && take(')');
    });
}

std::optional<std::vector<std::string>> GVariantListParser::Strings() {
    return list<std::string>([this](std::string& text) { return string(text); });
}

template <class Item, class ReadItem>
std::optional<std::vector<Item>> GVariantListParser::list(ReadItem readItem) {
    skipSpace();
    if (m_text.substr(m_at, 1) == "@") { // a type annotation, printed for an empty array
        while (m_at < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    std::vector<Item> items;
    if (!take('['))
        return std::nullopt;
    if (!take(']')) {
        do {
            if (!readItem(items.emplace_back()))
                return std::nullopt;
        } while (take(','));
        if (!take(']'))
            return std::nullopt;
    }
    skipSpace();
    if (m_at != m_text.size())
        return std::nullopt;
    return items;
}

void GVariantListParser::skipSpace() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
        ++m_at;
}

bool GVariantListParser::take(char wanted) {
    skipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != wanted)
        return false;
    ++m_at;
    return true;
}

// A quoted string: single quotes, or double quotes when it holds a single quote; backslash escapes.
bool GVariantListParser::string(std::string& out) {
    skipSpace();
    if (m_at >= m_text.size() || (m_text[m_at] != '\'' && m_text[m_at] != '"'))
        return false;
    const char quote = m_text[m_at++];
    for (; m_at < m_text.size(); ++m_at) {
        char c = m_text[m_at];
        if (c == quote) {
            ++m_at;
            return true;
        }
        if (c == '\\' && ++m_at < m_text.size())
            c = m_text[m_at];
        out += c;
    }
    return false; // unterminated
}

} // namespace tp
