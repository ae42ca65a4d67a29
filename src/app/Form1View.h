#pragma once

#include "common/HelpTopic.h"
#include "common/ScannerModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tp::app {

// Colours of the status line and the port label, as RGB.
inline constexpr std::uint32_t ColourBlack = 0x000000;
inline constexpr std::uint32_t ColourWindowText = 0xFFFFFFFF; // the desktop's own text colour
inline constexpr std::uint32_t ColourPortOpen = 0x008000;
inline constexpr std::uint32_t ColourPortClosed = 0xFF0000;

// What the main window's logic asks of its window, tray icon and small windows. Settings are not here:
// they live in the settings model, which the window shows by itself. A test implements this without Qt.
class Form1View {
public:
    virtual ~Form1View() = default;

    virtual void ShowWindow() = 0; // shows the main window and brings it to the front
    virtual void HideWindow() = 0;
    virtual bool WindowVisible() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetStatus(std::uint32_t colour, const std::string& text) = 0; // Label_Status
    virtual void SetPortStatus(bool open) = 0; // Label_PortStatus: "is open" green, "is closed" red
    virtual void SetDataLines(const std::vector<std::string>& lines) = 0; // Memo_Data
    virtual void SetModelPicture(ScannerModel model) = 0;                 // the about box picture
    // Lets the window repaint while the logic works.
    virtual void ProcessEvents() = 0;

    // The tray icon. Creating it may wait for a notification area that comes up late; when none comes,
    // the view calls TForm1::NoNotificationArea. False when the icon could not be set.
    virtual bool CreateTrayIcon() = 0;
    virtual bool SetTrayIcon(bool keyboardMode, const std::string& tip) = 0;
    virtual void RemoveTrayIcon() = 0;
    // A notice by the desktop's notification service, for when the window is hidden.
    virtual void ShowTrayMessage(const std::string& text) = 0;

    // The model dialog, modal: returns once TForm1::ChooseModel has chosen a model.
    virtual void ShowModelDialog() = 0;
    virtual void ShowAbout() = 0;
    // Shows the help file at `topic` inside the program; false when it could not be shown.
    virtual bool ShowHelpTopic(const std::string& path, HelpTopic topic) = 0;
    // Ends the program's event loop.
    virtual void Quit() = 0;
};

} // namespace tp::app
