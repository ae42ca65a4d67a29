#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tp {

// An XKB layout by its rule names; empty fields take libxkbcommon's defaults.
struct LayoutName {
    std::string layout;
    std::string variant;
    std::string model;
    std::string options;
};

// What the desktop and the system say about the layout the user types with, as read (nullopt: unreadable
// or unset). Only the desktop's own settings are filled in for the desktop that runs.
struct LayoutSettings {
    std::string currentDesktop; // $XDG_CURRENT_DESKTOP, e.g. "ubuntu:GNOME"
    // org.gnome.desktop.input-sources "sources" and "mru-sources" as `gsettings get` prints them
    // ("[('xkb', 'de+nodeadkeys'), ('ibus', 'mozc-jp')]"), or why they could not be read.
    std::optional<std::string> gnomeSources;
    std::optional<std::string> gnomeMruSources;
    std::optional<std::string> gnomeXkbOptions; // "['lv3:ralt_alt', 'compose:menu']"
    std::string gnomeError;
    std::optional<std::string> kxkbrc; // KDE's keyboard settings file
    std::optional<std::string> environmentLayout, environmentVariant, environmentModel, environmentOptions;
    std::optional<std::string> consoleKeyboard; // /etc/default/keyboard
};

// The layout chosen, where it came from ("the GNOME input source", ...) and why the sources before it were
// passed over.
struct UserLayout {
    LayoutName name;
    std::string source;
    std::vector<std::string> passedOver;
};

// The layout the user's keystrokes are read with, looked for the way the desktop sets it: the current GNOME
// input source (the first of the most recently used ones that is still configured), KDE's first layout when
// KDE sets the layouts, then XKB_DEFAULT_*, then the console's layout, then "us".
UserLayout ChooseUserLayout(const LayoutSettings& settings);

} // namespace tp
