#include "MessageTextUi.h"

#include <cstdio>

namespace tp::cli {

MessageAnswer MessageTextUi::ShowMessage(const std::string&, const std::string& text, MessageIcon,
                                         MessageButtons buttons) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return SafeDefaultAnswer(buttons);
}

} // namespace tp::cli
