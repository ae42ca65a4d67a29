#pragma once

#include "barcode/DataFileFormat.h"
#include "common/Outcome.h"

#include <string>
#include <vector>

namespace tp {

// The downloaded lines shown in the data display and their file: what is unsaved, where it was last
// saved, and whether that save was a text file. The window's display and menu are a view of this.
class DataFile {
public:
    const std::vector<std::string>& Lines() const { return m_lines; }
    const std::string& DataFileName() const { return m_dataFileName; }
    bool DataUnsaved() const { return m_dataUnsaved; }
    bool TextFileMode() const { return m_textFileMode; }

    // Appends the lines of a download. Even a download without records leaves the data unsaved when
    // the display holds earlier lines.
    void AddDownload(const std::string& downloadText);

    void ClearData();

    // Writes the display's lines, replacing an existing file only by a complete new one. On failure it
    // leaves the old file as it was, forgets the file name and returns "Unable to write file <name>:
    // <reason>".
    Outcome SaveDataFile(const std::string& path, const DataFileSettings& settings);

    // Save As with the name and filter the user chose: the text filter selects text mode, any other
    // filter binary mode, for this and every later plain save.
    Outcome SaveAs(const std::string& chosen, int filterIndex, const DataFileSettings& settings);

    // The main window's caption: the program name, with the data file in parentheses once saved.
    std::string Caption() const;

private:
    std::vector<std::string> m_lines;
    std::string m_dataFileName;
    bool m_dataUnsaved = false;
    bool m_textFileMode = false;
};

} // namespace tp
