#pragma once

#include "platform/UiService.h"

#include <string>
#include <vector>

namespace tp::test {

// Installs itself as the UI service for its lifetime, keeps every box instead of showing it and answers
// it with OK.
class RecordingUi final : public UiService {
public:
    RecordingUi() { SetUi(this); }
    ~RecordingUi() override { SetUi(nullptr); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                              MessageButtons) override {
        Captions.push_back(caption);
        Texts.push_back(text);
        Icons.push_back(icon);
        return MessageAnswer::Ok;
    }

    void Clear() {
        Captions.clear();
        Texts.clear();
        Icons.clear();
    }

    std::vector<std::string> Captions;
    std::vector<std::string> Texts;
    std::vector<MessageIcon> Icons;
};

} // namespace tp::test
