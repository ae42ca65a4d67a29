#include "platform/StoreFile.h"

#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/RegistryScript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tp {
namespace {

std::string lastProblem;
std::vector<std::string> pendingNotices;

void reportFailure(const std::string& text) {
    lastProblem = text;
    std::fprintf(stderr, "tallyport: settings store: %s\n", text.c_str());
    std::fflush(stderr);
}

// Said at once on standard error, and kept for the program to show where no one reads that.
void reportNotice(const std::string& text) {
    pendingNotices.push_back(text);
    std::fprintf(stderr, "tallyport: settings store: %s\n", text.c_str());
    std::fflush(stderr);
}

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A store file kept as a symbolic link (dotfiles managed elsewhere) is saved through the link, so
// the rename replaces the file it points to and not the link itself.
std::string savedFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const auto target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

} // namespace

StoreFile::StoreFile(std::string path) : m_path(std::move(path)) {}

std::string StoreFile::DefaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string base =
        configHome != nullptr && configHome[0] == '/' ? std::string(configHome) : homeFolder() + "/.config";
    return base + "/tallyport/registry.reg";
}

StoreFile::ReadResult StoreFile::read(StoreDocument& document, std::string& problem, bool remember) const {
    auto read = ReadWholeFile(m_path);
    if (!read) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        problem = systemError("cannot read", m_path);
        return ReadResult::Failed;
    }
    std::string text = std::move(*read);
    if (m_rememberedDocument && text == m_rememberedText) {
        document = std::move(*m_rememberedDocument);
        m_rememberedDocument.reset();
        return ReadResult::Loaded;
    }
    auto parsed = RegistryScript::Parse(text);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        problem = *error;
        return ReadResult::Damaged;
    }
    document = std::move(std::get<StoreDocument>(parsed));
    if (remember) {
        m_rememberedText = std::move(text);
        m_rememberedDocument = document;
    }
    return ReadResult::Loaded;
}

std::vector<std::string> StoreFile::TakeNotices() {
    return std::exchange(pendingNotices, {});
}

std::string StoreFile::LastProblem() {
    return lastProblem;
}

std::optional<std::string> StoreFile::ReadProblem() const {
    // Opening and reading one byte finds every cause (a folder opens, but its read fails) without
    // parsing what may be a large file.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::nullopt
                               : std::optional<std::string>(systemError("cannot open", m_path));
    char byte = 0;
    const bool readable = ::read(fd, &byte, 1) >= 0;
    const std::string problem = readable ? std::string() : systemError("cannot read", m_path);
    ::close(fd);
    if (readable)
        return std::nullopt;
    return problem;
}

std::optional<std::string> StoreFile::KeepCopy(const std::string& why) const {
    const auto current = ReadWholeFile(m_path);
    if (!current)
        return std::nullopt;
    // The same values found wrong at every start are kept once.
    const std::string prefix = m_path.substr(m_path.rfind('/') + 1) + "." + why + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(m_path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && ReadWholeFile(entry.path().string()) == current)
            return entry.path().string();
    }
    const std::string base = m_path + "." + why + "-" + LocalTimeTag();
    for (int n = 1; n < 100; ++n) {
        const std::string copy = n == 1 ? base : base + "-" + std::to_string(n);
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            reportFailure(systemError("cannot create", copy));
            return std::nullopt;
        }
        int failed = WriteAll(fd, *current);
        if (failed == 0 && ::fsync(fd) != 0)
            failed = errno;
        ::close(fd);
        if (failed != 0) {
            ::unlink(copy.c_str());
            reportFailure("cannot write " + copy + ": " + std::strerror(failed));
            return std::nullopt;
        }
        return copy;
    }
    return std::nullopt;
}

std::optional<StoreDocument> StoreFile::Load() const {
    return load(false);
}

std::optional<StoreDocument> StoreFile::load(bool lockHeld) const {
    StoreDocument document;
    std::string problem;
    switch (read(document, problem, !lockHeld)) {
    case ReadResult::Loaded:
    case ReadResult::Missing:
        return document;
    case ReadResult::Failed:
        reportFailure(problem);
        return std::nullopt;
    case ReadResult::Damaged:
        break;
    }
    if (lockHeld) {
        moveAside(problem);
        return StoreDocument();
    }
    // Only a holder of the lock may move the file aside, so that a writer saving right now is not
    // mistaken for damage and two readers do not both move it.
    std::error_code ignored;
    std::filesystem::create_directories(folderOf(m_path), ignored);
    const FileLock lock(m_path + ".lock");
    if (!lock.Locked()) {
        reportFailure(lock.Error());
        return std::nullopt;
    }
    return load(true);
}

void StoreFile::moveAside(const std::string& reason) const {
    const std::string base = m_path + ".damaged-" + LocalTimeTag();
    std::string aside = base;
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(m_path.c_str(), aside.c_str()) != 0) {
        // Left in place it would be overwritten by the next save; say so rather than lose it quietly.
        reportNotice("The settings file " + m_path + " is damaged (" + reason +
                     ") and could not be moved aside: " + std::strerror(errno) +
                     ". The settings start empty.");
        return;
    }
    reportNotice("The settings file " + m_path + " is damaged (" + reason + "). It was moved to " + aside +
                 " and the settings start empty.");
}

bool StoreFile::Update(const std::function<bool(StoreDocument&)>& change) const {
    std::error_code error;
    std::filesystem::create_directories(folderOf(m_path), error);
    if (error) {
        reportFailure("cannot create the folder " + folderOf(m_path) + ": " + error.message());
        return false;
    }
    const FileLock lock(m_path + ".lock");
    if (!lock.Locked()) {
        reportFailure(lock.Error());
        return false;
    }
    auto document = load(true);
    if (!document)
        return false;
    if (!change(*document))
        return true;
    return save(*document);
}

bool StoreFile::save(const StoreDocument& document) const {
    const std::string target = savedFile(m_path);
    const std::string temporary = target + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        reportFailure(systemError("cannot create", temporary));
        return false;
    }
    int error = WriteAll(fd, RegistryScript::Format(document));
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        reportFailure("cannot write " + temporary + ": " + std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        reportFailure(systemError("cannot replace", target));
        ::unlink(temporary.c_str());
        return false;
    }
    if (!syncFolder(folderOf(target))) {
        reportFailure(systemError("cannot sync the folder of", target));
        return false;
    }
    return true;
}

} // namespace tp
