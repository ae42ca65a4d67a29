#pragma once

#include <string>

namespace tp {

enum class MessageIcon { Error, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Modal boxes go through this one service: the window installs a Qt implementation, tests install a
// scripted one, and without either a message is written to standard error and answered with its default.
class UiService {
public:
    virtual ~UiService() = default;
    virtual MessageAnswer ShowMessage(const std::string& caption, const std::string& text, MessageIcon icon,
                                      MessageButtons buttons) = 0;
};

// The answer a box gets when nobody can click: No for a question, Cancel for OK/Cancel, else OK.
MessageAnswer SafeDefaultAnswer(MessageButtons buttons);

// The service in force; the console one until another is installed.
UiService& Ui();

// Installs `service` (not owned); nullptr restores the console service.
void SetUi(UiService* service);

} // namespace tp
