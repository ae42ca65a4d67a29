#include "platform/RescueFile.h"

#include "common/TextLines.h"
#include "platform/FileIo.h"
#include "platform/FileSave.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
}

// Returns 0 or the error that stopped the file; a file not written whole is removed.
int WriteNewFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

// The notes live in the state folder, one path a line.
std::string NotesPath() {
    return RescueFolders().front() + "/rescued-data";
}

} // namespace

std::vector<std::string> RescueFolders() {
    const std::string home = Environment("HOME");
    std::vector<std::string> folders;
    const std::string stateHome = Environment("XDG_STATE_HOME");
    if (stateHome.starts_with('/'))
        folders.push_back(stateHome + "/tallyport");
    else if (!home.empty())
        folders.push_back(home + "/.local/state/tallyport");
    if (!home.empty())
        folders.push_back(home);
    folders.push_back("/tmp");
    return folders;
}

std::optional<std::string> SaveRescueFile(std::string_view bytes, const std::string& extension) {
    const std::string name = "tallyport-rescue-" + LocalTimeTag() + "-" + std::to_string(::getpid());
    for (const std::string& folder : RescueFolders()) {
        MakeFolders(folder);
        // A second rescue within the same second and process gets a number of its own.
        for (int copy = 0; copy < 100; ++copy) {
            const std::string path =
                folder + "/" + name + (copy == 0 ? "" : "-" + std::to_string(copy)) + extension;
            const int error = WriteNewFile(path, bytes);
            if (error == 0)
                return path;
            if (error != EEXIST)
                break;
        }
    }
    return std::nullopt;
}

bool NoteRescueFile(const std::string& path) {
    const std::string notes = NotesPath();
    MakeFolders(FolderOfPath(notes));
    const int fd = ::open(notes.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    int error = WriteAll(fd, path + "\n");
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    return error == 0;
}

std::vector<std::string> TakeRescueNotes() {
    const std::string notes = NotesPath();
    const auto text = ReadWholeFile(notes);
    if (!text)
        return {};
    ::unlink(notes.c_str());
    std::vector<std::string> paths;
    for (std::string& line : SplitLines(*text))
        if (!line.empty())
            paths.push_back(std::move(line));
    return paths;
}

} // namespace tp
