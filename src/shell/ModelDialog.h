#pragma once

#include <QDialog>
#include <functional>

namespace tp::shell {

// "Scanner Model Selection": two picture buttons, no OK or Cancel. It cannot be closed, by its close box
// or Escape, until a model is chosen.
class ModelDialog final : public QDialog {
public:
    // `choose` is called with 'R' or 'Q'; `chosen` tells whether a model is chosen now.
    ModelDialog(std::function<void(char)> choose, std::function<bool()> chosen, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    std::function<void(char)> m_choose;
    std::function<bool()> m_chosen;
};

} // namespace tp::shell
