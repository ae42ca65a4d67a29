#pragma once

#include <string>
#include <string_view>

namespace tp {

// The outcome of a file operation: 0 or the error number of the step that failed.
struct FileResult {
    int error = 0;

    bool Ok() const { return error == 0; }
    // The system's text for the error ("No space left on device").
    std::string Reason() const;
};

// The folder part of PATH: "." for a bare name.
std::string FolderOfPath(const std::string& path);

// The file a save to PATH writes: the end of its chain of links, which need not exist yet.
std::string SavedFileTarget(std::string path);

// Saves BYTES as PATH so that a failure never costs the file that was there: the bytes go to a new file
// beside it, which is flushed to the disk, given the old file's permissions and renamed over it. A link
// is followed and the file it names replaced. On failure the old file is untouched and no new file is
// left behind. Devices and pipes, which cannot be replaced, are written in place.
FileResult SaveFileReplacing(const std::string& path, std::string_view bytes);

} // namespace tp
