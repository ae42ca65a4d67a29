#include "app/RemoteRequestFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp::app {
namespace {

// Empty when `path` is a directory of ours that only we may enter, else the reason it is not.
std::string privateFolderProblem(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return path + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return path + " is not a folder";
    if (info.st_uid != ::geteuid())
        return path + " belongs to another user";
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        return path + " may be entered by other users";
    return {};
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// mkdir applies the mode atomically, so the folder is never open to others, not even for a moment.
std::string makePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return "cannot create " + path + ": " + std::strerror(errno);
    return {};
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

// A fallback folder: usable, or missing (and made when `create`), or unusable with the reason.
RemoteRequestFolder fallback(const std::string& path, bool create, std::string notice) {
    RemoteRequestFolder found;
    found.Notice = std::move(notice);
    if (create && !exists(path))
        found.Error = makePrivateFolder(path);
    if (found.Error.empty())
        found.Error = privateFolderProblem(path);
    found.Missing = !exists(path);
    if (found.Error.empty())
        found.Path = path;
    return found;
}

} // namespace

RemoteRequestPlaces RemoteRequestPlaces::FromEnvironment() {
    const std::string uid = std::to_string(::geteuid());
    RemoteRequestPlaces places;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        places.RuntimeDir = runtime;
    places.UserRunDir = "/run/user/" + uid;
    places.TmpFolder = "/tmp/tallyport-" + uid;
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::string state;
    if (stateHome && *stateHome == '/')
        state = stateHome;
    else if (home && *home == '/')
        state = std::string(home) + "/.local/state";
    if (!state.empty())
        places.OwnFolder = state + "/tallyport/runtime-" + hostName();
    return places;
}

RemoteRequestFolder LocateRemoteRequestFolder(const RemoteRequestPlaces& places, bool create) {
    std::string notice;
    if (!places.RuntimeDir.empty() && places.RuntimeDir[0] == '/') {
        const std::string problem = privateFolderProblem(places.RuntimeDir);
        if (problem.empty())
            return {places.RuntimeDir, {}, false, {}};
        notice = "XDG_RUNTIME_DIR is unusable (" + problem + ")";
    } else {
        notice = std::string("XDG_RUNTIME_DIR is ") +
                 (places.RuntimeDir.empty() ? "not set" : "not an absolute path");
    }
    if (privateFolderProblem(places.UserRunDir).empty())
        return {places.UserRunDir, {}, false, notice + "; using " + places.UserRunDir};

    // A folder in /tmp that someone else made, or opened, may hold their lock or socket: it is never
    // used, and never taken for "no program runs" either.
    if (!exists(places.TmpFolder) || privateFolderProblem(places.TmpFolder).empty())
        return fallback(places.TmpFolder, create, notice + "; using " + places.TmpFolder);
    const std::string refused = privateFolderProblem(places.TmpFolder);
    if (places.OwnFolder.empty()) {
        RemoteRequestFolder found;
        found.Notice = notice;
        found.Error = refused + ", and there is no home folder to use instead";
        return found;
    }
    if (create) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(places.OwnFolder).parent_path(), error);
    }
    return fallback(places.OwnFolder, create, notice + "; " + refused + ", so using " + places.OwnFolder);
}

RemoteRequestFolder FindRemoteRequestFolder() {
    return LocateRemoteRequestFolder(RemoteRequestPlaces::FromEnvironment(), false);
}

RemoteRequestFolder PrepareRemoteRequestFolder() {
    return LocateRemoteRequestFolder(RemoteRequestPlaces::FromEnvironment(), true);
}

std::string RemoteRequestSocketPath(const std::string& folder) {
    return folder + "/" + RemoteRequestSocketName;
}

std::string SingleInstanceLockPath(const std::string& folder) {
    return folder + "/tallyport.lock";
}

} // namespace tp::app
