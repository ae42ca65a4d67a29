#include "link/ConsoleConnView.h"

#include <unistd.h>

namespace tp {

void ConsoleConnView::HideDialog() {
    m_shown = false;
    if (m_lineOpen) {
        std::fputc('\n', m_out);
        std::fflush(m_out);
        m_lineOpen = false;
    }
}

void ConsoleConnView::SetInfo(const std::string& text) {
    // The texts are padded with blanks for the dialog's centred label; a line needs none.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (!m_shown || trimmed == m_info)
        return;
    m_info = trimmed;
    if (m_lineOpen)
        std::fputc('\n', m_out);
    m_lineOpen = false;
    std::fprintf(m_out, "%s\n", trimmed.c_str());
    std::fflush(m_out);
}

void ConsoleConnView::SetProgress(int) {}

void ConsoleConnView::SetProgressTitle(const std::string& text) {
    // Only changes are shown: thousands of blocks would otherwise repeat the same figure.
    if (!m_shown || text == m_title)
        return;
    m_title = text;
    if (::isatty(::fileno(m_out)) == 1) {
        std::fprintf(m_out, "\r%s", text.c_str());
        m_lineOpen = true;
    } else {
        std::fprintf(m_out, "%s\n", text.c_str());
    }
    std::fflush(m_out);
}

void ConsoleConnView::Beep(int, int) {
    std::fputc('\a', m_out);
    std::fflush(m_out);
}

} // namespace tp
