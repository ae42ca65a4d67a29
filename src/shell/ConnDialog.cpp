#include "shell/ConnDialog.h"

#include "link/TConn.h"
#include "shell/Latin1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tp::shell {

ConnDialog::ConnDialog(TConn& conn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_conn(conn),
      m_info(new QLabel), m_progressTitle(new QLabel), m_progress(new QProgressBar) {
    setObjectName(QStringLiteral("Conn"));
    setWindowTitle(QStringLiteral("Communication"));
    setWindowModality(Qt::ApplicationModal);
    m_info->setObjectName(QStringLiteral("Label_Info"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setWordWrap(true);
    m_info->setMinimumSize(345, 81);
    QFont large = m_info->font();
    large.setPixelSize(19);
    m_info->setFont(large);
    m_progressTitle->setObjectName(QStringLiteral("Label_ProgressBarTitle"));
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    // The title above says the figure; the bar's own text would take part of its width, and the bar
    // would then look further along than the title says.
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { m_conn.CancelClick(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_info);
    column->addWidget(m_progressTitle);
    column->addWidget(m_progress);
    column->addWidget(cancel, 0, Qt::AlignHCenter);
    setFixedSize(378, 218);
}

void ConnDialog::ShowDialog() {
    m_progress->setValue(0);
    show();
    raise();
    activateWindow();
}

void ConnDialog::HideDialog() {
    hide();
}

void ConnDialog::SetInfo(const std::string& text) {
    m_info->setText(FromLatin1(text));
}

void ConnDialog::SetProgress(int percent, std::uint32_t) {
    m_progress->setValue(percent);
}

void ConnDialog::SetProgressTitle(const std::string& text) {
    m_progressTitle->setText(FromLatin1(text));
}

void ConnDialog::Beep(int, int) {
    QApplication::beep();
}

void ConnDialog::closeEvent(QCloseEvent* event) {
    // The dialog has no close box; a window manager's close counts as Cancel.
    event->ignore();
    m_conn.CancelClick();
}

void ConnDialog::reject() {
    m_conn.CancelClick(); // Escape: the transaction ends through its own failure path
}

} // namespace tp::shell
