#pragma once

#include "platform/SerialOpenFailure.h"

#include <optional>
#include <string>

namespace tp {

// Text of the numbered connection message `code` (1..8); `port` is the number shown by message 7.
// Any other code has no message.
std::optional<std::string> ConnMessageText(int code, int port);

// As above; message 7 ("Unable to open COMn") is followed by why the port did not open and what puts
// it right, so the user is not left guessing between a missing adapter and a missing permission.
std::optional<std::string> ConnMessageText(int code, int port, const SerialOpenFailure& openFailure);

// Why COMn did not open, in one or two sentences; empty when nothing is known.
std::string OpenFailureText(int port, const SerialOpenFailure& failure);

// As above for a port by its name: "COM3", or the device path that stands in for a port for one run.
std::optional<std::string> ConnMessageText(int code, const std::string& portName,
                                           const SerialOpenFailure& openFailure);
std::string OpenFailureText(const std::string& portName, const SerialOpenFailure& failure);

// "COM3" for port 3.
std::string PortNameOf(int port);

// Shown when the scanner sends more record bytes than the record buffer holds.
inline constexpr const char* RecordBufferFullText =
    "Too much data: the scanner's records do not fit into the record buffer. The download was stopped.";

} // namespace tp
