#include "shell/AboutBox.h"

#include "common/Version.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

QLabel* namedLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_picture(namedLabel("ProgramIcon", {})) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* panel = new QWidget;
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background: white; color: black;"));
    auto* column = new QVBoxLayout(panel);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(namedLabel("ProductName", QStringLiteral("Tallyport")));
    column->addWidget(namedLabel("Version", QString::fromLatin1(VersionText)));
    column->addWidget(namedLabel(
        "Copyright",
        QStringLiteral("Copyright 2026 the Tallyport developers. Free software under the GNU General "
                       "Public License, version 3 or later (GPL-3.0-or-later).")));
    column->addWidget(namedLabel(
        "Comments", QStringLiteral("This program is designed for use with the R-4080 and R-4020 "
                                   "scanners only. No warranties are made with respect to its use.")));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(panel);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    SetModelPicture(ScannerModel::None);
}

void AboutBox::SetModelPicture(ScannerModel model) {
    const char* picture = model == ScannerModel::R4020   ? ":/tallyport/model-r4020.svg"
                          : model == ScannerModel::R4080 ? ":/tallyport/model-r4080.svg"
                                                         : ":/tallyport/model-none.svg";
    m_picture->setPixmap(QIcon(QString::fromLatin1(picture)).pixmap(160, 120));
}

} // namespace tp::shell
