#include "app/ErrorMsg.h"

#include "link/ConnMessages.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"

namespace tp::app {

std::optional<std::string> ErrorMsgText(int code, int port, const SerialOpenFailure* openFailure) {
    switch (code) {
    case 9:
        return "Communication Error! Please check connection\r\nand click \"Send Config\" again.";
    case 10:
        return "Communication Error! Please check connection\r\nand click \"Send User ID\" again.";
    case 11:
        return "Communication Error! Please check connection\r\nand click \"Read Config\" again.";
    case 12:
        return "CRC error in configuration data!";
    case 16:
        return "Communication Error! Please check connection\r\nand click \"Set Time\" again.";
    default:
        return openFailure ? ConnMessageText(code, port, *openFailure) : ConnMessageText(code, port);
    }
}

namespace {

void show(int code, const std::optional<std::string>& text) {
    DebugWrite("ErrorMsg(" + std::to_string(code) + ");");
    if (text)
        Ui().ShowMessage("", *text, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace

void ErrorMsg(int code, int port, const SerialOpenFailure* openFailure) {
    show(code, ErrorMsgText(code, port, openFailure));
}

void ErrorMsg(int code, const std::string& portName, const SerialOpenFailure& openFailure) {
    show(code, code == 7 ? ConnMessageText(code, portName, openFailure) : ErrorMsgText(code));
}

} // namespace tp::app
