#include "MessageTextUi.h"

#include "CliSettings.h"

#include <cstdio>

namespace tp::cli {

MessageAnswer MessageTextUi::ShowMessage(const std::string&, const std::string& text, MessageIcon,
                                         MessageButtons buttons) {
    if (!m_silent) {
        PrintMessage(text);
        std::fflush(stderr);
    }
    return SafeDefaultAnswer(buttons);
}

} // namespace tp::cli
