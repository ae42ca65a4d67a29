#pragma once

#include "common/HelpTopic.h"
#include "settings/ControlId.h"

#include <initializer_list>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;

namespace tp::shell {

// Caption colours that tell the user where a setting takes effect: blue in the scanner's configuration,
// green in the R-4020's clock and options, red for advice.
enum class CaptionColour { Plain, Blue, Green, Red };

// The status-line hint of a control (the window shows status tips there, never pop-ups).
void SetHint(QWidget* widget, const std::string& hint);
// The help topic F1 opens for a control (or menu entry) and everything below it without a topic of its
// own.
void SetHelpTopic(QObject* object, HelpTopic topic);
// The topic set on `object`; None when it has none.
HelpTopic HelpTopicOf(const QObject* object);
void SetCaptionColour(QWidget* widget, CaptionColour colour);

// Controls named by their settings control, so the binder ties them to the model; the caption (or the
// label beside a field) is the accessible name.
QCheckBox* NewCheckBox(ControlId name, const std::string& caption, const std::string& hint = {},
                       CaptionColour colour = CaptionColour::Plain);
QRadioButton* NewRadioButton(ControlId name, const std::string& caption, const std::string& hint = {},
                             CaptionColour colour = CaptionColour::Plain);
QLineEdit* NewLineEdit(ControlId name, const std::string& accessibleName, int maxLength,
                       const std::string& hint = {});
// One choice among `buttons`, whatever their parents.
void MakeExclusive(std::initializer_list<QRadioButton*> buttons);
QLabel* NewLabel(const std::string& text, CaptionColour colour = CaptionColour::Plain);
// A wrapped note in its colour.
QLabel* NewNote(const std::string& text, CaptionColour colour);
QGroupBox* NewGroup(const std::string& title, QLayout* layout);

// A titled column of radio buttons of which one is chosen.
struct RadioChoice {
    ControlId name;
    const char* caption;
    std::string hint;
};
QGroupBox* NewRadioGroup(const std::string& title, std::initializer_list<RadioChoice> choices);

} // namespace tp::shell
