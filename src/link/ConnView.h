#pragma once

#include <string>

namespace tp {

// What the Communication dialog shows while a transaction runs. The controller decides every text
// and value; a view only displays them and reports the Cancel button through TConn::CancelClick.
class ConnView {
public:
    virtual ~ConnView() = default;
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;
    virtual void SetInfo(const std::string& text) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void SetProgressTitle(const std::string& text) = 0;
    // The alert sound of a failed scan.
    virtual void Beep(int frequencyHz, int durationMs) = 0;
};

} // namespace tp
