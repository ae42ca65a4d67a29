#pragma once

#include "link/ConnView.h"

#include <cstdio>

namespace tp {

// Shows the dialog's texts and progress as lines on a stream (standard error by default), for the
// command line, where no window exists.
class ConsoleConnView final : public ConnView {
public:
    explicit ConsoleConnView(std::FILE* out = stderr) : m_out(out) {}

    void ShowDialog() override {}
    void HideDialog() override {}
    void SetInfo(const std::string& text) override;
    void SetProgress(int percent) override;
    void SetProgressTitle(const std::string& text) override;
    void Beep(int frequencyHz, int durationMs) override;

private:
    std::FILE* m_out;
    std::string m_info;
    std::string m_title;
};

} // namespace tp
