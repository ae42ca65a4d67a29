#pragma once

#include <string>

namespace tp::app {

// The socket's name, kept from the message name other programs already use to ask for a settings reload.
inline constexpr const char* RemoteRequestSocketName = "TLYK_DLLRemoteRequest";

// The per-user folder that holds the remote request socket and the single-instance lock:
// $XDG_RUNTIME_DIR, or /tmp/tallyport-<uid> when that is unset or unusable. A folder only counts when it
// is a real directory (no link) owned by this user that no one else may enter, so another user can
// neither plant a socket there nor reach ours.
struct RemoteRequestFolder {
    std::string Path;     // empty when no usable folder exists (see Error)
    std::string Error;    // why not; empty when Path is usable
    bool Missing = false; // the folder does not exist (yet): no program of this user has listened
    std::string Notice;   // set when the fallback was taken and why, for the debug log
};

// Finds the folder without creating anything: for senders, which must not leave folders behind.
RemoteRequestFolder FindRemoteRequestFolder();

// Finds the folder and creates the fallback (mode 0700) when it is needed and missing: for the program
// that listens.
RemoteRequestFolder PrepareRemoteRequestFolder();

std::string RemoteRequestSocketPath(const std::string& folder);
std::string SingleInstanceLockPath(const std::string& folder);

} // namespace tp::app
