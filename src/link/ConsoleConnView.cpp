#include "link/ConsoleConnView.h"

#include "common/TickSource.h"
#include "link/DownloadProgress.h"
#include "link/ProgressLine.h"

#include <unistd.h>

namespace tp {
namespace {

// A terminal line is redrawn at least this often while the figure stands still, so the rate moves.
constexpr std::uint64_t RedrawMs = 250;

} // namespace

ConsoleConnView::ConsoleConnView(std::FILE* out) : m_out(out), m_terminal(::isatty(::fileno(out)) == 1) {}

void ConsoleConnView::ShowDialog() {
    m_shown = true;
    m_lastPercent = -1;
    m_flowing = false;
}

void ConsoleConnView::HideDialog() {
    m_shown = false;
    endLine();
}

void ConsoleConnView::endLine() {
    if (!m_lineOpen)
        return;
    std::fputc('\n', m_out);
    std::fflush(m_out);
    m_lineOpen = false;
}

void ConsoleConnView::SetInfo(const std::string& text) {
    // The texts are padded with blanks for the dialog's centred label; a line needs none.
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (!m_shown || m_quiet || trimmed == m_info)
        return;
    m_info = trimmed;
    endLine();
    std::fprintf(m_out, "%s\n", trimmed.c_str());
    std::fflush(m_out);
}

void ConsoleConnView::SetProgress(int percent, std::uint32_t receivedBytes) {
    if (!m_shown || m_quiet || percent < 0)
        return;
    const std::uint64_t now = TickCount();
    if (!m_flowing && receivedBytes > 0) {
        m_flowing = true;
        m_flowStart = now;
        m_bytesAtStart = receivedBytes;
    }
    const bool changed = percent != m_lastPercent;
    if (m_terminal) {
        if (changed || now - m_lastDraw >= RedrawMs)
            drawLine(static_cast<unsigned>(percent), receivedBytes);
    } else if (changed && (m_lastPercent < 0 || percent / 10 != m_lastPercent / 10)) {
        // A line when the figure enters the next ten percent keeps a log readable, whatever the block size.
        std::fprintf(m_out, "%s\n",
                     ProgressLineText(static_cast<unsigned>(percent), receivedBytes, 0, 0).c_str());
        std::fflush(m_out);
    }
    m_lastPercent = percent;
}

void ConsoleConnView::drawLine(unsigned percent, std::uint32_t receivedBytes) {
    const std::uint64_t now = TickCount();
    const std::string line =
        ProgressLineText(percent, receivedBytes, m_bytesAtStart, m_flowing ? now - m_flowStart : 0);
    // Carriage return, the line, and an erase of what a longer line before it left.
    std::fprintf(m_out, "\r%s\033[K", line.c_str());
    std::fflush(m_out);
    m_lineOpen = true;
    m_lastDraw = now;
}

// The title is the percentage in words; SetProgress already shows it with the figures around it.
void ConsoleConnView::SetProgressTitle(const std::string&) {}

void ConsoleConnView::Beep(int, int) {
    if (m_quiet)
        return;
    std::fputc('\a', m_out);
    std::fflush(m_out);
}

} // namespace tp
