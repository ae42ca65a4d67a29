#pragma once

#include "app/ConnMessageHost.h"
#include "app/ScannerCommands.h"
#include "typing/Keyboard.h"

#include <functional>
#include <string>

namespace tp {
class SettingsModel;
}

namespace tp::app {

// The window's part in keyboard mode: each received record is assembled into its line with the settings
// of the moment (the Setup page's user ID and serial number) and typed, with the terminator, into the
// focused application. Code 128 text held back by FNC2 waits here for the next scan.
class KeyboardModeHost : public ConnMessageHost {
public:
    struct Hooks {
        std::function<std::string()> portText;                // the port as the port list shows it
        std::function<void()> updateModelDisplay;             // after every scan
        std::function<void(const std::string&)> lineNotTyped; // the keyboard refused or stopped a line: why
    };
    KeyboardModeHost(const SettingsModel& model, Hooks hooks);

    std::string PortText() override;
    void ClearOutputText() override { m_lastLine.clear(); }
    void UpdateModelDisplay() override;
    void DeliverWedgeRecord(std::span<const std::uint8_t> records) override;

    // Code 128 text still held back for a following label.
    const std::string& Code128Pending() const { return m_code128Pending; }

private:
    void typeLine(const std::string& line);

    const SettingsModel& m_model;
    Hooks m_hooks;
    std::string m_lastLine;
    std::string m_code128Pending;
    TypingSession m_typing; // the Shift, Ctrl and Alt the key map switched on carry over between scans
};

// The "Keyboard Mode" button up to the point where the window hides: the port must be open (message 1
// otherwise) and a model chosen; the port is reopened. True when the caller may switch keyboard mode on.
bool EnterKeyboardMode(TConn& conn, const ModelCheck& checkModel);

} // namespace tp::app
