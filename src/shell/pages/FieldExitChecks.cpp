#include "shell/pages/FieldExitChecks.h"

#include "platform/UiService.h"
#include "settings/PageRules.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsTable.h"
#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/pages/PageBuilder.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace tp::shell {
namespace {

class FieldExitFilter : public QObject {
public:
    FieldExitFilter(SettingsModel& model, QObject* parent) : QObject(parent), m_model(model) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut)
            return QObject::eventFilter(watched, event);
        // A box or menu taking the focus for a moment is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QObject::eventFilter(watched, event);
        auto* field = static_cast<QLineEdit*>(watched);
        const ControlId control = RequireControlId(field->objectName().toStdString());
        m_model.SetText(control, ToLatin1(field->text()));
        QTimer::singleShot(0, this, [this, control, field = QPointer<QLineEdit>(field)] {
            const auto refused =
                control == ControlId::Edit_EOF ? ExitEofField(m_model) : m_model.ExitLengthField(control);
            if (refused)
                Ui().ShowMessage("", *refused, MessageIcon::Error, MessageButtons::Ok);
            if (field && ToLatin1(field->text()) != m_model.Text(control))
                field->setText(FromLatin1(m_model.Text(control)));
        });
        return QObject::eventFilter(watched, event);
    }

private:
    SettingsModel& m_model;
};

} // namespace

void InstallFieldExitChecks(SettingsModel& model, QWidget* root) {
    auto* filter = new FieldExitFilter(model, root);
    for (QLineEdit* field : root->findChildren<QLineEdit*>()) {
        const std::optional<ControlId> control = ControlOf(field);
        if (!control)
            continue;
        const auto& table = SettingsTable();
        const bool length = std::any_of(table.begin(), table.end(), [&](const SettingRow& row) {
            return row.Control == control && row.Binding == SettingBinding::Length;
        });
        if (length || control == ControlId::Edit_EOF)
            field->installEventFilter(filter);
    }
}

} // namespace tp::shell
