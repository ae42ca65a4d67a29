#include "DownloadOutput.h"

#include "CliSettings.h"
#include "platform/FileIo.h"
#include "platform/FileSave.h"
#include "platform/OutputCheck.h"
#include "platform/RescueFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace tp::cli {
namespace {

std::string WithoutFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PrintError(const std::string& text) {
    PrintMessage(text);
}

FileResult WriteStandardOutput(std::string_view bytes) {
    // Anything printed through stdio before goes first, so the data are not interleaved.
    if (std::fflush(stdout) != 0)
        return {errno};
    return {WriteAll(STDOUT_FILENO, bytes)};
}

} // namespace

DownloadOutput::DownloadOutput(std::optional<std::string> path, std::string rescueExtension)
    : m_path(std::move(path)), m_rescueExtension(std::move(rescueExtension)) {}

std::string DownloadOutput::TargetName() const {
    return m_path ? "file " + WithoutFolder(*m_path) : "to standard output";
}

bool DownloadOutput::CheckBeforeDownload() const {
    const FileResult result = m_path ? CheckFileWritable(*m_path) : CheckDescriptorWritable(STDOUT_FILENO);
    if (result.Ok())
        return true;
    PrintError("Unable to write " + TargetName() + ": " + result.Reason());
    PrintError("Nothing was downloaded; the scans stay in the scanner.");
    return false;
}

bool DownloadOutput::Deliver(std::string_view bytes, bool memoryDeleted) const {
    const FileResult result = m_path ? SaveFileReplacing(*m_path, bytes) : WriteStandardOutput(bytes);
    if (result.Ok())
        return true;
    PrintError("Unable to write " + TargetName() + ": " + result.Reason());
    if (!memoryDeleted) {
        PrintError("The scans are still in the scanner's memory.");
        return false;
    }
    if (const auto rescued = SaveRescueFile(bytes, m_rescueExtension)) {
        PrintError("The scanner's memory was deleted; the downloaded data are saved in " + *rescued);
        return false;
    }
    PrintError("The scanner's memory was deleted and no folder takes the downloaded data; here they are:");
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
    return false;
}

void IgnoreBrokenPipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

bool PrintChecked(std::FILE* stream, const std::string& text) {
    const bool written = std::fputs(text.c_str(), stream) >= 0;
    if (std::fflush(stream) == 0 && written)
        return true;
    const FileResult result{errno};
    PrintError(std::string("Unable to write ") +
               (stream == stdout ? "to standard output" : "to standard error") + ": " + result.Reason());
    return false;
}

} // namespace tp::cli
