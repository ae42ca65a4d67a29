#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// The program's side of the connection: what the controller asks of it during keyboard-mode delivery,
// for the dialog's instructions and to tell the user of an error. Every hook does nothing unless the
// program overrides it.
class ConnHost {
public:
    virtual ~ConnHost() = default;
    // The port as the port choice shows it, e.g. "COM3".
    virtual std::string PortText() { return {}; }
    virtual void ClearOutputText() {}
    virtual void UpdateModelDisplay() {}
    // A keyboard-mode scan has been received as `records`: assemble it and type it.
    virtual void DeliverWedgeRecord(std::span<const std::uint8_t> /*records*/) {}
    // An error the user must be told of, as a box with `caption`; the controller goes on once it returns.
    virtual void ShowError(const std::string& /*caption*/, const std::string& /*text*/) {}
};

} // namespace tp
