#include "link/ConnMessages.h"

namespace tp {

std::optional<std::string> ConnMessageText(int code, int port) {
    switch (code) {
    case 1:
        return "Port not active. Please select port from the drop-down box first.";
    case 2:
        return "Unrecoverable protocol error.";
    case 3:
        return "Invalid PenID data.";
    case 4:
        return "Unable to establish communication with scanner";
    case 5:
        return "Connection lost.";
    case 6:
        return "Data transmission error. Check connection!";
    case 7:
        return "Unable to open COM" + std::to_string(port);
    case 8:
        return "Please do not scan barcodes now! To download the data from the scanner\r\nclick the \"Data "
               "Download\" button, then press download button on scanner!";
    default:
        return std::nullopt;
    }
}

} // namespace tp
