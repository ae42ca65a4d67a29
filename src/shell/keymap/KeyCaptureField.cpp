#include "shell/keymap/KeyCaptureField.h"

#include <QKeyEvent>

namespace tp::shell {

KeyCaptureField::KeyCaptureField(KeyHandler pressed, KeyHandler released, QWidget* parent)
    : QLineEdit(parent), m_pressed(std::move(pressed)), m_released(std::move(released)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // Window-wide key handling (F10) leaves this field alone: every key is one to capture.
    setProperty("capturesKeys", true);
}

bool KeyCaptureField::event(QEvent* event) {
    // Tab and the window's shortcuts are keys to capture too.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void KeyCaptureField::keyPressEvent(QKeyEvent* event) {
    m_pressed(event);
    event->accept();
}

void KeyCaptureField::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat())
        m_released(event);
    event->accept();
}

} // namespace tp::shell
