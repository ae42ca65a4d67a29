#pragma once

#include "barcode/OutputFormat.h"
#include "link/ConnHost.h"

#include <string>

namespace tp::cli {

// The window's part in keyboard mode, without a window: each received record is assembled into its
// line with the keyboard-mode identity of the settings and typed, with the terminator, into the
// focused application. Code 128 text held back by FNC2 waits here for the next scan.
class WedgeHost final : public ConnHost {
public:
    WedgeHost(std::string portText, OutputFormat format);

    std::string PortText() override { return m_portText; }
    void ClearOutputText() override { m_lastLine.clear(); }
    void DeliverWedgeRecord() override;

    // Code 128 text still held back for a following label.
    const std::string& Code128Pending() const { return m_code128Pending; }

private:
    std::string m_portText;
    OutputFormat m_format;
    std::string m_lastLine;
    std::string m_code128Pending;
};

} // namespace tp::cli
