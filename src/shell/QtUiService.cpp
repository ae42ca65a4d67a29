#include "shell/QtUiService.h"

#include "shell/Latin1.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tp::shell {
namespace {

QString boxText(const std::string& text) {
    QString shown = FromLatin1(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromLatin1(filter.c_str()).split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // The dialog filters by the patterns in the name's brackets; on Linux "*.*" would hide every file
        // without a dot, where "any file" means every file.
        if (parts[i + 1] == QStringLiteral("*.*"))
            name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        names << name;
    }
    return names;
}

QtUiService::QtUiService(std::function<void(HelpTopic)> showHelp) : m_showHelp(std::move(showHelp)) {
    SetUi(this);
}

QtUiService::~QtUiService() {
    SetUi(nullptr);
}

MessageAnswer QtUiService::ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                                       MessageButtons buttons) {
    return ShowMessageWithHelp(caption, text, icon, buttons, HelpTopic::None);
}

MessageAnswer QtUiService::ShowMessageWithHelp(const std::string& caption, const std::string& text,
                                               MessageIcon icon, MessageButtons buttons, HelpTopic topic) {
    QMessageBox box(qtIcon(icon), caption.empty() ? QStringLiteral("Tallyport") : FromLatin1(caption),
                    boxText(text), qtButtons(buttons), QApplication::activeWindow());
    QPushButton* help = topic != HelpTopic::None ? box.addButton(QMessageBox::Help) : nullptr;
    for (;;) {
        const int answer = box.exec();
        if (help == nullptr || box.clickedButton() != help)
            return answerOf(answer);
        m_showHelp(topic);
    }
}

std::optional<FileAnswer> QtUiService::askFile(const FileQuestion& question, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), FromLatin1(question.Caption));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(question.Filter);
    dialog.setNameFilters(filters);
    if (question.FilterIndex >= 1 && question.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[question.FilterIndex - 1]);
    if (!question.InitialPath.empty())
        dialog.selectFile(FromLatin1(question.InitialPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The program's own extension rules apply to the name as chosen.
    return FileAnswer{ToLatin1(dialog.selectedFiles().first()),
                      static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<FileAnswer> QtUiService::AskSaveFile(const FileQuestion& question) {
    return askFile(question, true);
}

std::optional<FileAnswer> QtUiService::AskOpenFile(const FileQuestion& question) {
    return askFile(question, false);
}

} // namespace tp::shell
