#pragma once

#include "app/KeyMapEditor.h"

#include <QDialog>

class QRadioButton;

namespace tp::shell {

// "Please Select...": what a key-map entry holding Shift, Ctrl or Alt does. One dialog serves the whole
// run, so it opens with the previous choice; it closes only through "OK".
class ShiftKeyDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShiftKeyDialog(QWidget* parent = nullptr);

    // Shows the dialog modally at `position` (screen coordinates) and returns the chosen action.
    KeyMapEditor::ShiftAction Ask(const QPoint& position);
    KeyMapEditor::ShiftAction Choice() const;

    // The window's close box and Escape leave the dialog open: a choice is needed.
    void reject() override {}

private:
    QRadioButton* m_pressRelease = nullptr;
    QRadioButton* m_next = nullptr;
    QRadioButton* m_toggle = nullptr;
};

} // namespace tp::shell
