#include "barcode/DataFile.h"

#include "platform/FileSave.h"
#include "platform/UiService.h"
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
    const FileResult saved = SaveFileReplacing(path, DataFileBytes(m_lines, settings, m_textFileMode));
    if (!saved.Ok()) {
        DebugWrite("SaveDataFile(): IOResult=" + std::to_string(saved.error));
        Ui().ShowMessage("Error", "Unable to write file " + WithoutFolder(path) + ": " + saved.Reason(),
                         MessageIcon::Warning, MessageButtons::Ok);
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
