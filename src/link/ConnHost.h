#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// The main window's side of the connection: what the controller asks of it during keyboard-mode
// delivery and for the dialog's instructions. Every hook does nothing unless the window overrides it.
class ConnHost {
public:
    virtual ~ConnHost() = default;
    // The port as the port choice shows it, e.g. "COM3".
    virtual std::string PortText() { return {}; }
    virtual void ClearOutputText() {}
    virtual void UpdateModelDisplay() {}
    // A keyboard-mode scan has been received as `records`: assemble it and type it.
    virtual void DeliverWedgeRecord(std::span<const std::uint8_t> /*records*/) {}
};

} // namespace tp
