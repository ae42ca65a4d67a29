#include "shell/pages/FieldSetupPage.h"

#include "app/FormatSettings.h"
#include "barcode/FieldPage.h"
#include "settings/ControlGroups.h"
#include "settings/DebugLog.h"
#include "settings/SettingsModel.h"
#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/pages/PageBuilder.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>

namespace tp::shell {
namespace {

// Settles the model-dependent items of a field list when the user enters it.
class FieldListEntry : public QObject {
public:
    FieldListEntry(SettingsModel& model, QObject* parent) : QObject(parent), m_model(model) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
            DebugWrite(watched->objectName().toStdString() + "UpdateDT();");
            m_model.ApplyScannerModel();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    SettingsModel& m_model;
};

bool IsFieldSetupControl(ControlId control) {
    return control == ControlId::TabSheet_Fields ||
           std::find(FieldLists.begin(), FieldLists.end(), control) != FieldLists.end() ||
           std::find(FieldSeparatorButtons.begin(), FieldSeparatorButtons.end(), control) !=
               FieldSeparatorButtons.end();
}

} // namespace

QWidget* NewFieldSetupPage(SettingsModel& model) {
    auto* page = new QWidget;
    SetControlName(page, ControlId::TabSheet_Fields);
    page->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(page);

    auto* fields = new QGridLayout;
    std::array<QLabel*, 4> fieldLabels{};
    std::array<QLabel*, 3> separatorLabels{};
    auto* entry = new FieldListEntry(model, page);
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        fieldLabels[i] = NewLabel("Field" + number);
        fieldLabels[i]->setObjectName(FromLatin1("Label_Field" + number));
        auto* list = new QComboBox;
        SetControlName(list, FieldLists[i]);
        list->setAccessibleName(FromLatin1("Field" + number));
        SetHint(list,
                "Choose a value for field. Time/Date is only available when R-4020 is selected on Setup tab "
                "(make sure time stamp is enabled in R-4020).");
        list->installEventFilter(entry);
        // A choice hands the focus back to the page, so the next wheel turn does not change it again.
        QObject::connect(list, &QComboBox::activated, page, [page] { page->setFocus(); });
        fields->addWidget(fieldLabels[i], 0, 2 * i);
        fields->addWidget(list, 1, 2 * i);
        if (i < 3) {
            separatorLabels[i] = NewLabel({});
            separatorLabels[i]->setObjectName(FromLatin1("Label_FieldSep" + number));
            separatorLabels[i]->setAlignment(Qt::AlignCenter);
            fields->addWidget(separatorLabels[i], 1, 2 * i + 1);
        }
    }
    column->addLayout(fields);

    auto* separators = new QVBoxLayout;
    const char* captions[5] = {"H.Tab.", "Space", ",  (Comma)", ";  (Semicolon)", "None"};
    const char* hints[5] = {"separated by a horizontal tab.", "separated by a space.",
                            "separated by a comma.", "separated by a semicolon.", "not separated."};
    std::array<QRadioButton*, 5> buttons{};
    for (int i = 0; i < 5; ++i) {
        buttons[i] =
            NewRadioButton(FieldSeparatorButtons[i], captions[i],
                           std::string("Select this option if you would like to have the fields ") + hints[i],
                           i == 0 ? CaptionColour::Red : CaptionColour::Plain);
        separators->addWidget(buttons[i]);
    }
    MakeExclusive({buttons[0], buttons[1], buttons[2], buttons[3], buttons[4]});
    column->addWidget(NewGroup("Field Separator", separators));
    column->addWidget(
        NewNote("If you use horizontal tab as separator, please make sure that you enable Function Key "
                "Emulation on the Keyboard tab (when scanner is used in keyboard mode).",
                CaptionColour::Red));
    column->addStretch();

    auto refresh = [&model, fieldLabels, separatorLabels] {
        const FieldPageView view =
            RefreshFieldPage(app::FieldChoices(model), app::SelectedFieldSeparator(model));
        for (int i = 0; i < 4; ++i)
            fieldLabels[i]->setText(FromLatin1(view.FieldLabels[i]));
        for (int i = 0; i < 3; ++i) {
            separatorLabels[i]->setText(FromLatin1(view.SeparatorLabel));
            separatorLabels[i]->setVisible(view.SeparatorVisible[i]);
        }
    };
    refresh();
    const auto handler = model.AddChangeHandler([refresh](ControlId control) {
        if (IsFieldSetupControl(control))
            refresh();
    });
    QObject::connect(page, &QObject::destroyed, [&model, handler] { model.RemoveChangeHandler(handler); });
    return page;
}

} // namespace tp::shell
