#include "barcode/DataFile.h"

#include "platform/FileIo.h"
#include "platform/UiService.h"
#include "settings/DebugLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tp {
namespace {

constexpr const char* ProgramCaption = "Tallyport";

// Writes `bytes` to a created or truncated file. Returns 0 or the first error number; later steps
// still close the file, so a failed write never leaks the descriptor.
int WriteWholeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int firstError = WriteAll(fd, bytes);
    // A full disk on some file systems shows only when the data reach it.
    struct stat info {};
    if (firstError == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0)
        firstError = errno;
    if (::close(fd) != 0 && firstError == 0)
        firstError = errno;
    return firstError;
}

std::string WithoutFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void DataFile::AddDownload(const std::string& downloadText) {
    for (std::string& line : SplitDownloadText(downloadText))
        m_lines.push_back(std::move(line));
    if (!m_lines.empty())
        m_dataUnsaved = true;
}

bool DataFile::NewData() {
    if (m_dataUnsaved) {
        const MessageAnswer answer = Ui().ShowMessage(
            "Warning", "Your downloaded data has not been saved yet. Do you really want to erase the data?",
            MessageIcon::Warning, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return false;
    }
    ClearData();
    return true;
}

void DataFile::ClearData() {
    m_lines.clear();
    m_dataFileName.clear();
    m_dataUnsaved = false;
}

bool DataFile::SaveDataFile(const std::string& path, const DataFileSettings& settings) {
    DebugWrite("SaveDataFile(" + path + ");");
    const int error = WriteWholeFile(path, DataFileBytes(m_lines, settings, m_textFileMode));
    if (error != 0) {
        DebugWrite("SaveDataFile(): IOResult=" + std::to_string(error));
        Ui().ShowMessage("Error", "Unable to write file " + WithoutFolder(path), MessageIcon::Warning,
                         MessageButtons::Ok);
        m_dataFileName.clear();
        return false;
    }
    m_dataUnsaved = false;
    m_dataFileName = path;
    return true;
}

bool DataFile::SaveAs(const std::string& chosen, int filterIndex, const DataFileSettings& settings) {
    m_textFileMode = filterIndex == SaveFilterText;
    return SaveDataFile(SaveAsFileName(chosen, filterIndex), settings);
}

std::string DataFile::Caption() const {
    if (m_dataFileName.empty())
        return ProgramCaption;
    return std::string(ProgramCaption) + " (" + m_dataFileName + ")";
}

} // namespace tp
