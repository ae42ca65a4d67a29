#pragma once

#include <QLineEdit>
#include <functional>

namespace tp::shell {

// The capture field: it takes keys, never text. Each press and release goes to a handler; what the
// field shows is set from outside.
class KeyCaptureField : public QLineEdit {
public:
    using KeyHandler = std::function<void(QKeyEvent*)>;

    KeyCaptureField(KeyHandler pressed, KeyHandler released, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    KeyHandler m_pressed;
    KeyHandler m_released;
};

} // namespace tp::shell
