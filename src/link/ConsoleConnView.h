#pragma once

#include "link/ConnView.h"

#include <cstdint>
#include <cstdio>

namespace tp {

// Shows the dialog's texts and progress on a stream (standard error by default), for the command line,
// where no window exists. On a terminal one progress line (percent, bytes, rate, time left) is rewritten
// in place; elsewhere, as in a log written from cron, progress is a plain line every ten percent.
class ConsoleConnView final : public ConnView {
public:
    explicit ConsoleConnView(std::FILE* out = stderr);

    // Quiet: nothing but errors, which go through the UI service, not through the view.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    void ShowDialog() override;
    void HideDialog() override;
    void SetInfo(const std::string& text) override;
    void SetProgress(int percent, std::uint32_t receivedBytes) override;
    void SetProgressTitle(const std::string& text) override;
    void Beep(int frequencyHz, int durationMs) override;

private:
    void endLine();
    void drawLine(unsigned percent, std::uint32_t receivedBytes);

    std::FILE* m_out;
    bool m_terminal;
    bool m_quiet = false;
    std::string m_info;
    bool m_shown = false;
    bool m_lineOpen = false; // a progress line waits to be overwritten (terminals only)
    int m_lastPercent = -1;
    std::uint64_t m_lastDraw = 0;
    // Where the data started to flow, for the rate.
    bool m_flowing = false;
    std::uint64_t m_flowStart = 0;
    std::uint32_t m_bytesAtStart = 0;
};

} // namespace tp
