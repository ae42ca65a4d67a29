#include "platform/UiService.h"

#include <cstdio>

namespace tp {
namespace {

// Used where no window exists (the command line, the virtual scanner, early start-up).
class ConsoleUi final : public UiService {
public:
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon,
                              MessageButtons buttons) override {
        if (caption.empty())
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        return SafeDefaultAnswer(buttons);
    }
};

ConsoleUi consoleUi;
UiService* installed = nullptr;

} // namespace

MessageAnswer SafeDefaultAnswer(MessageButtons buttons) {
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

UiService& Ui() {
    return installed != nullptr ? *installed : consoleUi;
}

void SetUi(UiService* service) {
    installed = service;
}

} // namespace tp
