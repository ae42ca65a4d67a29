#include "app/RemoteRequestFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tp::app {
namespace {

// Empty when `path` is a directory of ours that only we may enter, else the reason it is not.
std::string PrivateFolderProblem(const std::string& path) {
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

std::string FallbackPath() {
    return "/tmp/tallyport-" + std::to_string(::geteuid());
}

RemoteRequestFolder Find(bool create) {
    RemoteRequestFolder found;
    const std::string fallback = FallbackPath();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        const std::string problem = PrivateFolderProblem(runtime);
        if (problem.empty()) {
            found.Path = runtime;
            return found;
        }
        found.Notice = "XDG_RUNTIME_DIR is unusable (" + problem + "); using " + fallback;
    } else {
        found.Notice = std::string("XDG_RUNTIME_DIR is ") +
                       (runtime && *runtime ? "not an absolute path" : "not set") + "; using " + fallback;
    }

    // mkdir applies the mode atomically, so the folder is never open to others, not even for a moment.
    if (create && ::mkdir(fallback.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        found.Error = "cannot create " + fallback + ": " + std::strerror(errno);
        return found;
    }
    found.Error = PrivateFolderProblem(fallback);
    found.Missing = ::access(fallback.c_str(), F_OK) != 0 && errno == ENOENT;
    if (found.Error.empty())
        found.Path = fallback;
    return found;
}

} // namespace

RemoteRequestFolder FindRemoteRequestFolder() {
    return Find(false);
}

RemoteRequestFolder PrepareRemoteRequestFolder() {
    return Find(true);
}

std::string RemoteRequestSocketPath(const std::string& folder) {
    return folder + "/" + RemoteRequestSocketName;
}

std::string SingleInstanceLockPath(const std::string& folder) {
    return folder + "/tallyport.lock";
}

} // namespace tp::app
