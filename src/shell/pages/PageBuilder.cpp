#include "shell/pages/PageBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

namespace tp::shell {

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void SetHint(QWidget* widget, const std::string& hint) {
    if (!hint.empty())
        widget->setStatusTip(Latin1(hint));
}

void SetHelpTopic(QWidget* widget, int topic) {
    widget->setProperty("helpTopic", topic);
}

void SetCaptionColour(QWidget* widget, CaptionColour colour) {
    switch (colour) {
    case CaptionColour::Plain:
        return;
    case CaptionColour::Blue:
        widget->setStyleSheet(QStringLiteral("color: #0000ff;"));
        return;
    case CaptionColour::Green:
        widget->setStyleSheet(QStringLiteral("color: #008000;"));
        return;
    case CaptionColour::Red:
        widget->setStyleSheet(QStringLiteral("color: #ff0000;"));
        return;
    }
}

QCheckBox* NewCheckBox(const char* name, const std::string& caption, const std::string& hint,
                       CaptionColour colour) {
    auto* box = new QCheckBox(Latin1(caption));
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(Latin1(caption));
    SetHint(box, hint);
    SetCaptionColour(box, colour);
    return box;
}

QRadioButton* NewRadioButton(const char* name, const std::string& caption, const std::string& hint,
                             CaptionColour colour) {
    auto* button = new QRadioButton(Latin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(Latin1(caption));
    SetHint(button, hint);
    SetCaptionColour(button, colour);
    return button;
}

QLineEdit* NewLineEdit(const std::string& name, const std::string& accessibleName, int maxLength,
                       const std::string& hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(Latin1(name));
    edit->setAccessibleName(Latin1(accessibleName));
    edit->setMaxLength(maxLength);
    SetHint(edit, hint);
    return edit;
}

void MakeExclusive(std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(*buttons.begin());
    for (QRadioButton* button : buttons)
        group->addButton(button);
}

QLabel* NewLabel(const std::string& text, CaptionColour colour) {
    auto* label = new QLabel(Latin1(text));
    SetCaptionColour(label, colour);
    return label;
}

QLabel* NewNote(const std::string& text, CaptionColour colour) {
    QLabel* label = NewLabel(text, colour);
    label->setWordWrap(true);
    return label;
}

QGroupBox* NewGroup(const std::string& title, QLayout* layout) {
    auto* group = new QGroupBox(Latin1(title));
    group->setLayout(layout);
    return group;
}

} // namespace tp::shell
