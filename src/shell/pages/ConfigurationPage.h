#pragma once

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// The content of the "Configuration" tab: `PageControl_Configuration` with its sub-pages (General, Field
// Setup and one per symbology), their tabs in as many rows as they need, the checks of the numeric and
// hexadecimal fields on leaving them, and F10 for the header/trailer editor in the window it is placed in.
// The controls carry their settings names; the window's binder ties them to `model`.
QWidget* CreateConfigurationPage(SettingsModel& model, QWidget* parent);

// Makes "Configuration" the main page and "Field Setup" its sub-page (the R-4020 page's links).
void ShowFieldSetup(SettingsModel& model, QWidget* configurationPage);

} // namespace tp::shell
