#pragma once

#include <functional>

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// The main window's own pages. Their controls carry the control names of the settings model, which the
// window's binder ties them to; the buttons are connected by the window.
QWidget* NewSetupPage();
QWidget* NewDownloadPage();
QWidget* NewKeyboardPage(SettingsModel& model);
// `showFieldSetup` follows the red links to the Field Setup page.
QWidget* NewR4020Page(const std::function<void()>& showFieldSetup);

} // namespace tp::shell
