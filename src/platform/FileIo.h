#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp {

// Writes all of DATA to FD, resuming after interruptions and short writes. Returns 0, or the error
// number of the write that failed (EIO when a write stalls without an error).
int WriteAll(int fd, std::string_view data);

// The whole content of the file at PATH; nothing when it cannot be opened or read (errno tells why).
std::optional<std::string> ReadWholeFile(const std::string& path);

// The local time as "YYYYMMDD-HHMMSS", for the names of files set aside or rescued.
std::string LocalTimeTag();

} // namespace tp
