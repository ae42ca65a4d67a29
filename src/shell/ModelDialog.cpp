#include "shell/ModelDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tp::shell {
namespace {

QToolButton* pictureButton(const char* name, const char* model, const char* picture) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString::fromLatin1(model));
    button->setText(QString::fromLatin1(model));
    button->setIcon(QIcon(QString::fromLatin1(picture)));
    button->setIconSize(QSize(160, 120));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

} // namespace

ModelDialog::ModelDialog(std::function<void(char)> choose, std::function<bool()> chosen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_choose(std::move(choose)), m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("Form_ScannerSel"));
    setWindowTitle(QStringLiteral("Scanner Model Selection"));
    auto* text = new QLabel(
        QStringLiteral("Please select which scanner model you are using by clicking the image below..."));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* r4020 = pictureButton("SpeedButton1", "R-4020", ":/tallyport/model-r4020.svg");
    auto* r4080 = pictureButton("SpeedButton2", "R-4080", ":/tallyport/model-r4080.svg");
    connect(r4020, &QToolButton::clicked, this, [this] {
        m_choose('R');
        accept();
    });
    connect(r4080, &QToolButton::clicked, this, [this] {
        m_choose('Q');
        accept();
    });
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(r4020);
    pictures->addWidget(r4080);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addLayout(pictures);
    setFixedSize(sizeHint());
}

void ModelDialog::closeEvent(QCloseEvent* event) {
    if (m_chosen())
        event->accept();
    else
        event->ignore();
}

void ModelDialog::reject() {
    if (m_chosen())
        QDialog::reject();
}

} // namespace tp::shell
