#pragma once

#include "settings/SettingsModel.h"

#include <string>
#include <vector>

namespace tp::test {

// The texts of the notices of every model attached, in order, as the window would show them.
class NoticeLog {
public:
    void Attach(SettingsModel& model) {
        model.SetNoticeHandler([this](const SettingsNotice& notice) { Texts.push_back(notice.Text); });
    }
    void Clear() { Texts.clear(); }

    std::vector<std::string> Texts;
};

} // namespace tp::test
