#include "shell/pages/HeaderTrailerF10.h"

#include "settings/SettingsModel.h"
#include "shell/ControlWidget.h"
#include "shell/Latin1.h"
#include "shell/editor/HeaderTrailerEditorDialog.h"
#include "shell/pages/HeaderTrailerControls.h"
#include "shell/pages/PageBuilder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace tp::shell {
namespace {

class F10Filter : public QObject {
public:
    F10Filter(SettingsModel& model, QWidget* page) : QObject(page), m_model(model), m_page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (!key || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F10 || !InPageWindow(watched))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // no shortcut, no menu bar
            return true;
        }
        // Key presses go to the focused control first.
        auto* field = qobject_cast<QLineEdit*>(watched);
        const std::optional<ControlId> control = field ? ControlOf(field) : std::nullopt;
        if (control && field->isEnabled() && IsHeaderTrailerField(*control))
            Edit(field, *control);
        return true;
    }

private:
    bool InPageWindow(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && m_page && widget->window() == m_page->window() &&
               !widget->property("capturesKeys").toBool();
    }

    void Edit(QLineEdit* field, ControlId control) {
        if (!m_editor)
            m_editor = new HeaderTrailerEditorDialog(m_page->window());
        // The field shows at most 32 characters; a longer stored text is edited whole.
        std::string before = ToLatin1(field->text());
        if (m_model.Text(control).rfind(before, 0) == 0)
            before = m_model.Text(control);
        QPointer<QLineEdit> guard(field);
        const std::string after = m_editor->EditHeaderText(before);
        m_model.SetText(control, after);
        if (guard && ToLatin1(guard->text()) != after)
            guard->setText(FromLatin1(after));
    }

    SettingsModel& m_model;
    QPointer<QWidget> m_page;
    QPointer<HeaderTrailerEditorDialog> m_editor;
};

} // namespace

void InstallHeaderTrailerF10(SettingsModel& model, QWidget* page) {
    qApp->installEventFilter(new F10Filter(model, page));
}

} // namespace tp::shell
