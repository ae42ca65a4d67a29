#include "settings/DebugLog.h"

#include "common/Version.h"
#include "platform/FileIo.h"
#include "platform/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace tp {
namespace {

constexpr const char* settingsKey = "\\Software\\Norvane\\TallyLink";

struct DebugState {
    bool enabled = false;
    bool fatal = false;
    std::function<void(const std::string&)> tellFatal; // says why the program stops
    std::string fileName;
    std::string startError;
    int fd = -1;

    // The log is closed with its closing line at program end, also when nobody called DebugClose.
    ~DebugState() { DebugClose(); }
};

DebugState state;

std::string defaultFolder() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    if (stateHome != nullptr && stateHome[0] == '/')
        return std::string(stateHome) + "/tallyport";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/tallyport";
    // Without HOME (a cron job, a service) the account's home folder, as the settings store finds it.
    const passwd* entry = ::getpwuid(::getuid());
    return std::string(entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "") +
           "/.local/state/tallyport";
}

std::string wrongTypeError(const std::string& name, const std::string& expected) {
    return "The value \"" + name + "\" of the settings key " + settingsKey + " is not " + expected +
           ". Program will not run.";
}

// Reads the switches; false (with the start error set) when one has the wrong type.
bool readSwitches() {
    const auto key = StoreKey::Open(settingsKey, false);
    if (key == nullptr)
        return true;
    if (key->HasValue("DBUG")) {
        const auto on = key->ReadDWord("DBUG");
        if (!on) {
            state.startError = wrongTypeError("DBUG", "an integer");
            return false;
        }
        state.enabled = *on != 0;
    }
    if (key->HasValue("DBUGFN")) {
        const auto fileName = key->ReadText("DBUGFN");
        if (!fileName) {
            state.startError = wrongTypeError("DBUGFN", "a text");
            return false;
        }
        state.fileName = *fileName;
    }
    return true;
}

void closeFile() {
    if (state.fd >= 0)
        ::close(state.fd);
    state.fd = -1;
}

} // namespace

void DebugOpen(DebugFileUse use) {
    closeFile();
    state.enabled = false;
    state.fatal = false;
    state.fileName = defaultFolder() + "/TLYKDBG.LOG";
    state.startError.clear();

    const std::string defaultName = state.fileName;
    if (!readSwitches()) {
        state.enabled = false;
        return;
    }
    if (!state.enabled && use == DebugFileUse::OnlyWhenLogging)
        return;
    if (state.fileName == defaultName) {
        std::error_code ignored;
        std::filesystem::create_directories(defaultFolder(), ignored);
    }
    state.fd = ::open(state.fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (state.fd < 0) {
        const std::string reason = std::strerror(errno);
        state.enabled = false;
        state.startError = "Cannot open file " + state.fileName + ". Program will not run. (" + reason + ")";
    }
}

std::string DebugFormatLine(const std::tm& when, const std::string& text) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m/%d/%y %H:%M:%S", &when);
    return std::string(stamp) + "   " + text + "\r\n";
}

void DebugWrite(const std::string& text) {
    if (!state.enabled)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // One write per line: the line is with the system before the call returns, so a crash loses
    // nothing already logged.
    if (WriteAll(state.fd, DebugFormatLine(local, text)) == 0)
        return;
    state.enabled = false;
    if (!state.fatal) {
        state.startError = "Cannot write to file " + state.fileName + ". Program will not run.";
        return;
    }
    if (state.tellFatal)
        state.tellFatal("Cannot write to file " + state.fileName + ". Program stopped.");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

bool DebugEnabled() {
    return state.enabled;
}

void DebugWriteBanner() {
    const char* lines[] = {
        "",
        "",
        "",
        ProductVersion,
        "Copyright (C) Norvane. Tallyport for Linux is provided as is, without warranty of any kind.",
        "",
        "This file was created to debug the application.",
        "Please send this file to the Norvane support team (support@norvane.example) for further",
        "analysis. Thank you.",
        "",
    };
    for (const char* line : lines)
        DebugWrite(line);
}

const std::string& DebugStartError() {
    return state.startError;
}

void DebugSetFatal(std::function<void(const std::string& text)> tellUser) {
    state.fatal = true;
    state.tellFatal = std::move(tellUser);
}

void DebugClose() {
    if (state.fd < 0)
        return;
    state.fatal = false; // failures while closing are ignored
    DebugWrite("Debug.finalization");
    closeFile();
    state.enabled = false;
}

const std::string& DebugFileName() {
    return state.fileName;
}

} // namespace tp
