#include "shell/keymap/ShiftKeyDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tp::shell {

ShiftKeyDialog::ShiftKeyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Please Select..."));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        new QLabel(QStringLiteral("You pressed a shift key! Please select the action to be performed:")));
    m_pressRelease = new QRadioButton(QStringLiteral("press and release key"));
    m_pressRelease->setObjectName(QStringLiteral("RadioButton_PressRelease"));
    m_next = new QRadioButton(QStringLiteral("shift the next character"));
    m_next->setObjectName(QStringLiteral("RadioButton_Next"));
    m_toggle = new QRadioButton(QStringLiteral("toggle the shift mode (on/off)"));
    m_toggle->setObjectName(QStringLiteral("RadioButton_Toggle"));
    for (QRadioButton* button : {m_pressRelease, m_next, m_toggle}) {
        button->setAccessibleName(button->text());
        column->addWidget(button);
    }
    m_next->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignHCenter);
}

KeyMapEditor::ShiftAction ShiftKeyDialog::Ask(const QPoint& position) {
    move(position);
    exec();
    return Choice();
}

KeyMapEditor::ShiftAction ShiftKeyDialog::Choice() const {
    if (m_pressRelease->isChecked())
        return KeyMapEditor::ShiftAction::PressRelease;
    if (m_toggle->isChecked())
        return KeyMapEditor::ShiftAction::Toggle;
    return KeyMapEditor::ShiftAction::Next;
}

} // namespace tp::shell
