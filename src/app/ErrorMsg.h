#pragma once

#include "platform/SerialOpenFailure.h"

#include <optional>
#include <string>

namespace tp::app {

// The main window's numbered messages: the connection's eight, and the scanner commands' own (9, 10, 11,
// 16); `port` is the number message 7 names, `openFailure` why that port did not open. Any other number
// has no text.
std::optional<std::string> ErrorMsgText(int code, int port = 0,
                                        const SerialOpenFailure* openFailure = nullptr);

// Logs "ErrorMsg(n);" and shows message n in an error box with one OK button; nothing for an unknown n.
void ErrorMsg(int code, int port = 0, const SerialOpenFailure* openFailure = nullptr);
// As above, the port by its name ("COM3", or the device that stands in for it for one run).
void ErrorMsg(int code, const std::string& portName, const SerialOpenFailure& openFailure);

} // namespace tp::app
