#pragma once

#include "common/HelpTopic.h"

#include <optional>
#include <string>

namespace tp {

enum class MessageIcon { Error, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A file dialog's question: the filter in the form "Text (*.txt)|*.txt|Any file (*.*)|*.*", and the
// filter the dialog starts with (1-based).
struct FileQuestion {
    std::string Caption;
    std::string Filter;
    int FilterIndex = 1;
    std::string InitialPath;
};

// The user's choice: the full path and the filter that was selected (1-based).
struct FileAnswer {
    std::string Path;
    int FilterIndex = 1;
};

// Modal boxes go through this one service: the window installs a Qt implementation, tests install a
// scripted one, and without either a message is written to standard error and answered with its default.
class UiService {
public:
    virtual ~UiService() = default;
    virtual MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                                      MessageButtons buttons) = 0;
    // A box with a Help button beside its own: the button shows help topic `topic`.
    virtual MessageAnswer ShowMessageWithHelp(const std::string& caption, const std::string& text,
                                              MessageIcon icon, MessageButtons buttons, HelpTopic /*topic*/) {
        return ShowMessage(caption, text, icon, buttons);
    }
    // The save and open dialogs; nothing when cancelled. Where nobody can choose, nothing is chosen.
    virtual std::optional<FileAnswer> AskSaveFile(const FileQuestion&) { return std::nullopt; }
    virtual std::optional<FileAnswer> AskOpenFile(const FileQuestion&) { return std::nullopt; }
};

// The answer a box gets when nobody can click: No for a question, Cancel for OK/Cancel, else OK.
MessageAnswer SafeDefaultAnswer(MessageButtons buttons);

// The service in force; the console one until another is installed.
UiService& Ui();

// Installs `service` (not owned); nullptr restores the console service.
void SetUi(UiService* service);

} // namespace tp
