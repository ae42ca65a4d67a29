#include "MessageTextUi.h"

#include <cstdio>

namespace tp::cli {

MessageAnswer MessageTextUi::ShowMessage(const std::string&, const std::string& text, MessageIcon,
                                         MessageButtons buttons) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    switch (buttons) {
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

} // namespace tp::cli
