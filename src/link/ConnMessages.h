#pragma once

#include <optional>
#include <string>

namespace tp {

// Text of the numbered connection message `code` (1..8); `port` is the number shown by message 7.
// Any other code has no message.
std::optional<std::string> ConnMessageText(int code, int port);

// Shown when the scanner sends more record bytes than the record buffer holds.
inline constexpr const char* RecordBufferFullText =
    "Too much data: the scanner's records do not fit into the record buffer. The download was stopped.";

} // namespace tp
