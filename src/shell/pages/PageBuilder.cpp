#include "shell/pages/PageBuilder.h"

#include "shell/ControlWidget.h"
#include "shell/Latin1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariant>

namespace tp::shell {

void SetHint(QWidget* widget, const std::string& hint) {
    if (!hint.empty())
        widget->setStatusTip(FromLatin1(hint));
}

void SetHelpTopic(QObject* object, HelpTopic topic) {
    object->setProperty("helpTopic", TopicNumber(topic));
}

HelpTopic HelpTopicOf(const QObject* object) {
    return static_cast<HelpTopic>(object->property("helpTopic").toInt());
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

QCheckBox* NewCheckBox(ControlId name, const std::string& caption, const std::string& hint,
                       CaptionColour colour) {
    auto* box = new QCheckBox(FromLatin1(caption));
    SetControlName(box, name);
    box->setAccessibleName(FromLatin1(caption));
    SetHint(box, hint);
    SetCaptionColour(box, colour);
    return box;
}

QRadioButton* NewRadioButton(ControlId name, const std::string& caption, const std::string& hint,
                             CaptionColour colour) {
    auto* button = new QRadioButton(FromLatin1(caption));
    SetControlName(button, name);
    button->setAccessibleName(FromLatin1(caption));
    SetHint(button, hint);
    SetCaptionColour(button, colour);
    return button;
}

QLineEdit* NewLineEdit(ControlId name, const std::string& accessibleName, int maxLength,
                       const std::string& hint) {
    auto* edit = new QLineEdit;
    SetControlName(edit, name);
    edit->setAccessibleName(FromLatin1(accessibleName));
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
    auto* label = new QLabel(FromLatin1(text));
    SetCaptionColour(label, colour);
    return label;
}

QLabel* NewNote(const std::string& text, CaptionColour colour) {
    QLabel* label = NewLabel(text, colour);
    label->setWordWrap(true);
    return label;
}

QGroupBox* NewGroup(const std::string& title, QLayout* layout) {
    auto* group = new QGroupBox(FromLatin1(title));
    group->setLayout(layout);
    return group;
}

} // namespace tp::shell

namespace tp::shell {

QGroupBox* NewRadioGroup(const std::string& title, std::initializer_list<RadioChoice> choices) {
    auto* column = new QVBoxLayout;
    auto* exclusive = new QButtonGroup;
    for (const RadioChoice& choice : choices) {
        QRadioButton* button = NewRadioButton(choice.name, choice.caption, choice.hint);
        exclusive->addButton(button);
        column->addWidget(button);
    }
    QGroupBox* group = NewGroup(title, column);
    exclusive->setParent(group);
    return group;
}

} // namespace tp::shell
