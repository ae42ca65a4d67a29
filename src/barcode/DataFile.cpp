#include "barcode/DataFile.h"

#include "platform/FileSave.h"
#include "settings/DebugLog.h"

namespace tp {
namespace {

constexpr const char* ProgramCaption = "Tallyport";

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

void DataFile::ClearData() {
    m_lines.clear();
    m_dataFileName.clear();
    m_dataUnsaved = false;
}

Outcome DataFile::SaveDataFile(const std::string& path, const DataFileSettings& settings) {
    DebugWrite("SaveDataFile(" + path + ");");
    const FileResult saved = SaveFileReplacing(path, DataFileBytes(m_lines, settings, m_textFileMode));
    if (!saved.Ok()) {
        DebugWrite("SaveDataFile(): IOResult=" + std::to_string(saved.error));
        m_dataFileName.clear();
        return Outcome::Failed("Unable to write file " + WithoutFolder(path) + ": " + saved.Reason());
    }
    m_dataUnsaved = false;
    m_dataFileName = path;
    return {};
}

Outcome DataFile::SaveAs(const std::string& chosen, int filterIndex, const DataFileSettings& settings) {
    m_textFileMode = filterIndex == SaveFilterText;
    return SaveDataFile(SaveAsFileName(chosen, filterIndex), settings);
}

std::string DataFile::Caption() const {
    if (m_dataFileName.empty())
        return ProgramCaption;
    return std::string(ProgramCaption) + " (" + m_dataFileName + ")";
}

} // namespace tp
