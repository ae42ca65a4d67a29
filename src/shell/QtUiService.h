#pragma once

#include "platform/UiService.h"

#include <QStringList>
#include <functional>

class QWidget;

namespace tp::shell {

// Message boxes and file dialogs as Qt windows. Texts cross as Latin-1; the program's CR LF and lone CR
// line breaks become Qt's. A Help button shows its topic and leaves the box up.
class QtUiService final : public UiService {
public:
    explicit QtUiService(std::function<void(HelpTopic topic)> showHelp);
    ~QtUiService() override;

    MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override;
    MessageAnswer ShowMessageWithHelp(const std::string& caption, const std::string& text, MessageIcon icon,
                                      MessageButtons buttons, HelpTopic topic) override;
    std::optional<FileAnswer> AskSaveFile(const FileQuestion& question) override;
    std::optional<FileAnswer> AskOpenFile(const FileQuestion& question) override;

private:
    std::optional<FileAnswer> askFile(const FileQuestion& question, bool save);

    std::function<void(HelpTopic)> m_showHelp;
};

// "Text (*.txt)|*.txt|Any file (*.*)|*.*" as Qt's name filters: "Text (*.txt)", "Any file (*)".
QStringList QtNameFilters(const std::string& filter);

} // namespace tp::shell
