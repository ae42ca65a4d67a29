#pragma once

#include "platform/UiService.h"

namespace tp::cli {

// Message boxes of a command: the text on standard error as the program words it, after the program's
// name as every message of the command line starts, with CR LF line ends made plain. Questions are
// answered with their safe default.
class MessageTextUi final : public UiService {
public:
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override;

    // Once a run is cancelled, what the cancelled transaction says about its end is no news: nothing is
    // printed from then on.
    void Silence() { m_silent = true; }

private:
    bool m_silent = false;
};

} // namespace tp::cli
