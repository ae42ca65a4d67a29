#pragma once

#include <cstdint>
#include <string>

namespace tp {

// What the Communication dialog shows while a transaction runs. The controller decides every text
// and value; a view only displays them and reports the Cancel button through TConn::CancelClick.
class ConnView {
public:
    virtual ~ConnView() = default;
    // Shows the dialog, blocking input to other windows but not the caller: the controller runs the
    // modal loop itself and hides the dialog when the transaction has set its result.
    virtual void ShowDialog() = 0;
    virtual void HideDialog() = 0;
    virtual void SetInfo(const std::string& text) = 0;
    // `receivedBytes`: the record bytes received so far in this transaction.
    virtual void SetProgress(int percent, std::uint32_t receivedBytes) = 0;
    virtual void SetProgressTitle(const std::string& text) = 0;
    // The alert sound of a failed scan.
    virtual void Beep(int frequencyHz, int durationMs) = 0;
};

} // namespace tp
