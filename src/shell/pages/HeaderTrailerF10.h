#pragma once

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// F10 in the window of `page`: in a header or trailer field it opens the header/trailer editor and puts
// the result back into the field; anywhere else in that window it does nothing (and never reaches the
// menu bar).
void InstallHeaderTrailerF10(SettingsModel& model, QWidget* page);

} // namespace tp::shell
