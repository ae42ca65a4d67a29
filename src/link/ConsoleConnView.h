#pragma once

#include "link/ConnView.h"

#include <cstdio>

namespace tp {

// Shows the dialog's texts and progress on a stream (standard error by default), for the command line,
// where no window exists. On a terminal the progress figure rewrites one line; elsewhere each change is
// one line of its own.
class ConsoleConnView final : public ConnView {
public:
    explicit ConsoleConnView(std::FILE* out = stderr) : m_out(out) {}

    void ShowDialog() override { m_shown = true; }
    void HideDialog() override;
    void SetInfo(const std::string& text) override;
    void SetProgress(int percent) override;
    void SetProgressTitle(const std::string& text) override;
    void Beep(int frequencyHz, int durationMs) override;

private:
    std::FILE* m_out;
    std::string m_info;
    std::string m_title;
    bool m_shown = false;
    bool m_lineOpen = false; // a progress line waits to be overwritten (terminals only)
};

} // namespace tp
