#include "shell/HelpWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tp::shell {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tallyport Help"));
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setAccessibleName(QStringLiteral("Help text"));
    // Links inside the file stay here; addresses elsewhere go to the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative())
            m_browser->setSource(url);
        else
            QDesktopServices::openUrl(url);
    });

    const auto button = [this](const char* name, const QString& caption) {
        auto* push = new QPushButton(caption);
        push->setObjectName(QString::fromLatin1(name));
        push->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        return push;
    };
    auto* back = button("HelpBack", QStringLiteral("&Back"));
    auto* forward = button("HelpForward", QStringLiteral("&Forward"));
    auto* contents = button("HelpContents", QStringLiteral("&Contents"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] {
        QUrl index = m_browser->source();
        index.setFragment(QStringLiteral("contents"));
        m_browser->setSource(index);
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(m_browser);
    resize(760, 620);
}

bool HelpWindow::ShowTopic(const std::string& path, HelpTopic topic) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isReadable())
        return false;
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(QStringLiteral("topic-%1").arg(TopicNumber(topic)));
    m_browser->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace tp::shell
