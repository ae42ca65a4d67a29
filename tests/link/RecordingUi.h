#pragma once

#include "platform/UiService.h"

#include <string>
#include <vector>

namespace tp::test {

// Installs itself as the UI service for its lifetime and records the text of every box instead of
// showing it.
class RecordingUi final : public UiService {
public:
    RecordingUi() { SetUi(this); }
    ~RecordingUi() override { SetUi(nullptr); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    MessageAnswer ShowMessage(const std::string&, const std::string& text, MessageIcon icon,
                              MessageButtons) override {
        Texts.push_back(text);
        Icons.push_back(icon);
        return MessageAnswer::Ok;
    }

    std::vector<std::string> Texts;
    std::vector<MessageIcon> Icons;
};

} // namespace tp::test
