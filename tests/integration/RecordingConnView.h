#pragma once

#include "link/ConnHost.h"
#include "link/ConnView.h"
#include "platform/UiService.h"

#include <functional>
#include <string>
#include <vector>

namespace tp::test {

// Keeps what the Communication dialog was asked to show.
class RecordingConnView final : public ConnView {
public:
    void ShowDialog() override { ++shows; }
    void HideDialog() override { ++hides; }
    void SetInfo(const std::string& text) override {
        infos.push_back(text);
        if (onInfo)
            onInfo(text);
    }
    void SetProgress(int percent, std::uint32_t) override { progress.push_back(percent); }
    void SetProgressTitle(const std::string& text) override { titles.push_back(text); }
    void Beep(int, int) override { ++beeps; }

    // Lets a test play the scanner at the moment an instruction appears.
    std::function<void(const std::string&)> onInfo;
    int shows = 0;
    int hides = 0;
    int beeps = 0;
    std::vector<std::string> infos;
    std::vector<int> progress;
    std::vector<std::string> titles;
};

// Keeps what the main window was asked to do.
class RecordingHost final : public ConnHost {
public:
    std::string PortText() override { return "COM1"; }
    void ClearOutputText() override { ++clears; }
    void UpdateModelDisplay() override { ++modelDisplays; }
    void DeliverWedgeRecord(std::span<const std::uint8_t>) override { ++deliveries; }
    // As the program does: the tests read the boxes from the UI service.
    void ShowError(const std::string& caption, const std::string& text) override {
        Ui().ShowMessage(caption, text, MessageIcon::Error, MessageButtons::Ok);
    }

    int clears = 0;
    int modelDisplays = 0;
    int deliveries = 0;
};

} // namespace tp::test
