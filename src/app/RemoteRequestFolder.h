#pragma once

#include <string>

namespace tp::app {

// The socket's name, kept from the message name other programs already use to ask for a settings reload.
inline constexpr const char* RemoteRequestSocketName = "TLYK_DLLRemoteRequest";

// The per-user folder that holds the remote request socket and the single-instance lock. A folder only
// counts when it is a real directory (no link) owned by this user that no one else may enter, so another
// user can neither plant a socket or a lock there nor reach ours.
struct RemoteRequestFolder {
    std::string Path;     // empty when no usable folder exists (see Error)
    std::string Error;    // why not; empty when Path is usable
    bool Missing = false; // the folder does not exist (yet): no program of this user has listened
    std::string Notice;   // set when a fallback was taken and why, for the debug log
};

// Where the folder is looked for, in this order. The tray program and the command line must agree
// without sharing an environment (a desktop session and a cron job), so each place is tried only when
// the ones before it are unusable.
struct RemoteRequestPlaces {
    std::string RuntimeDir; // $XDG_RUNTIME_DIR; skipped when empty or not an absolute path
    std::string UserRunDir; // /run/user/<uid>: the same folder when only the variable is missing
    std::string TmpFolder;  // /tmp/tallyport-<uid>, made when missing
    // Made when another user holds TmpFolder or has opened it to others: a folder of the user's own
    // state folder, per host as a home may be shared between machines.
    std::string OwnFolder;

    static RemoteRequestPlaces FromEnvironment();
};

// Finds the folder without creating anything: for senders, which must not leave folders behind.
RemoteRequestFolder FindRemoteRequestFolder();

// Finds the folder and creates a fallback (mode 0700) when it is needed and missing: for the program
// that listens.
RemoteRequestFolder PrepareRemoteRequestFolder();

// The search itself; `create` makes a missing fallback.
RemoteRequestFolder LocateRemoteRequestFolder(const RemoteRequestPlaces& places, bool create);

std::string RemoteRequestSocketPath(const std::string& folder);
std::string SingleInstanceLockPath(const std::string& folder);

} // namespace tp::app
