#pragma once

class QWidget;

namespace tp {
class SettingsModel;
}

namespace tp::shell {

// "Field Setup": the four output fields and the separator between them, with the labels that number the
// chosen fields and show the separator. The labels follow the model; entering a list first settles the
// "Time/Date" item by the scanner model.
QWidget* NewFieldSetupPage(SettingsModel& model);

} // namespace tp::shell
