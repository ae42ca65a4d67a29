#include "link/ConnMessages.h"

#include "platform/SerialDevice.h"

namespace tp {
namespace {

using Reason = SerialOpenFailure::Reason;

// "COM3 (/dev/ttyUSB0)": the name the user chose and the device it led to; a device named by its path
// is named once.
std::string portAndDevice(const std::string& com, const SerialOpenFailure& failure) {
    return com == failure.Device ? com : com + " (" + failure.Device + ")";
}

std::optional<std::string> connMessageText(int code, const std::string& portName) {
    if (code == 7)
        return "Unable to open " + portName;
    return ConnMessageText(code, 1);
}

std::string permissionText(const SerialOpenFailure& failure) {
    const std::string start = "No permission to use " + failure.Device + ". ";
    if (failure.Group.empty())
        return start + "Only its owner" + (failure.Owner.empty() ? "" : " (" + failure.Owner + ")") +
               " may open it; ask the administrator to give it to a group such as dialout.";
    if (failure.HasGroup)
        return start + "It belongs to the group \"" + failure.Group +
               "\", which you are in, but the device does not let that group read and write it.";
    return start + "Its group is \"" + failure.Group + "\": add your user to it (sudo adduser " +
           (failure.User.empty() ? "$USER" : failure.User) + " " + failure.Group +
           "), then log out and in again.";
}

} // namespace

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
        return "Unable to open " + PortNameOf(port);
    case 8:
        return "Please do not scan barcodes now! To download the data from the scanner\r\nclick the \"Data "
               "Download\" button, then press download button on scanner!";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> ConnMessageText(int code, int port, const SerialOpenFailure& openFailure) {
    return ConnMessageText(code, PortNameOf(port), openFailure);
}

std::optional<std::string> ConnMessageText(int code, const std::string& portName,
                                           const SerialOpenFailure& openFailure) {
    std::optional<std::string> text = connMessageText(code, portName);
    if (code != 7 || !text)
        return text;
    const std::string reason = OpenFailureText(portName, openFailure);
    if (!reason.empty())
        *text += "\r\n" + reason;
    return text;
}

std::string PortNameOf(int port) {
    return "COM" + std::to_string(port);
}

std::string OpenFailureText(int port, const SerialOpenFailure& failure) {
    return OpenFailureText(PortNameOf(port), failure);
}

std::string OpenFailureText(const std::string& com, const SerialOpenFailure& failure) {
    switch (failure.Why) {
    case Reason::None:
        return {};
    case Reason::NoPort:
        return "No serial device stands for " + com + ". Plug in the adapter and check the ports again, or " +
               "give a device this name with \"tallyport-cli ports --link " + com + " DEVICE\".";
    case Reason::NoPermission:
        return permissionText(failure);
    case Reason::InUse:
        return portAndDevice(com, failure) + " is in use by another program. Close it and try again.";
    case Reason::SystemConsole:
        return portAndDevice(com, failure) + " is the system console and cannot carry a scanner.";
    case Reason::NoDevice:
        if (failure.Dangling)
            return com + " is linked to " + failure.Device +
                   ", which does not exist. Is the adapter plugged in?";
        return "There is no device at " + failure.Device + ". Is the adapter plugged in?";
    case Reason::NotSerial:
        return portAndDevice(com, failure) + " is not a serial port.";
    case Reason::Other:
        return portAndDevice(com, failure) + ": " + SystemErrorText(failure.Error) + ".";
    }
    return {};
}

} // namespace tp
