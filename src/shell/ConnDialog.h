#pragma once

#include "link/ConnView.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace tp {
class TConn;
}

namespace tp::shell {

// The "Communication" dialog: the controller's instructions, the progress bar and Cancel, modal to the
// whole program while a transaction runs. The controller runs the loop and decides every text.
class ConnDialog final : public QDialog, public ConnView {
public:
    ConnDialog(TConn& conn, QWidget* parent = nullptr);

    void ShowDialog() override;
    void HideDialog() override;
    void SetInfo(const std::string& text) override;
    void SetProgress(int percent, std::uint32_t receivedBytes) override;
    void SetProgressTitle(const std::string& text) override;
    void Beep(int frequencyHz, int durationMs) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    TConn& m_conn;
    QLabel* m_info;
    QLabel* m_progressTitle;
    QProgressBar* m_progress;
};

} // namespace tp::shell
