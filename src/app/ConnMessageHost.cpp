#include "app/ConnMessageHost.h"

#include "platform/UiService.h"

namespace tp::app {

void ConnMessageHost::ShowError(const std::string& caption, const std::string& text) {
    Ui().ShowMessage(caption, text, MessageIcon::Error, MessageButtons::Ok);
}

} // namespace tp::app
