#pragma once

#include "platform/UiService.h"

namespace tp::cli {

// Message boxes of a command: the text alone on standard error, exactly as the program words it, so
// scripts can match it. Questions are answered with their safe default.
class MessageTextUi final : public UiService {
public:
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override;
};

} // namespace tp::cli
