#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace tp::app {

// A connected descriptor to the local socket at `path`, or -1 with errno set (ENAMETOOLONG for a path
// that does not fit a socket address).
int ConnectLocalSocket(const std::string& path);

// The user id of the process at the other end of a connected local socket; nothing when unknown.
std::optional<uid_t> PeerUserId(int fd);

// Makes way for a new listener at `path`: removes a socket file that no one listens on any more (left by
// a crashed run). Empty when the path is free now, else why not: someone listens there, or the file is
// not a socket of ours, which is never removed.
std::string ClearStaleSocket(const std::string& path);

} // namespace tp::app
