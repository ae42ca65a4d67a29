#pragma once

#include "platform/UiService.h"

#include <string>
#include <vector>

namespace tp::test {

// Answers every box with its default and keeps its text; installed for the lifetime of the object.
class RecordingUi final : public UiService {
public:
    RecordingUi() { SetUi(this); }
    ~RecordingUi() override { SetUi(nullptr); }

    MessageAnswer ShowMessage(const std::string&, const std::string& text, MessageIcon,
                              MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::Ok;
    }

    std::vector<std::string> messages;
};

} // namespace tp::test
