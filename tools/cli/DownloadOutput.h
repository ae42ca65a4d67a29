#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tp::cli {

// Where a download's bytes go (the file of --out or --raw, else standard output), written so that the
// scans always exist somewhere the user is told of: in the scanner, in the target or in a rescue file.
class DownloadOutput {
public:
    // PATH empty: standard output. RESCUEEXTENSION names the kind of data in a rescue file (".txt").
    DownloadOutput(std::optional<std::string> path, std::string rescueExtension);

    bool ToStandardOutput() const { return !m_path.has_value(); }

    // Before the scanner is asked for its memory: whether the target can take the data. Prints the
    // reason when it cannot; the scanner then keeps its scans.
    bool CheckBeforeDownload() const;

    // Writes BYTES to the target. On failure prints the reason and where the scans are now: still in
    // the scanner, or (MEMORYDELETED) in a rescue file it names, or as a last resort on standard error.
    bool Deliver(std::string_view bytes, bool memoryDeleted) const;

private:
    std::string TargetName() const;

    std::optional<std::string> m_path;
    std::string m_rescueExtension;
};

// A write to a closed pipe must come back as an error to report, not end the program unreported.
void IgnoreBrokenPipe();

// Prints TEXT on STREAM and flushes it; prints the reason and returns false when it did not arrive.
bool PrintChecked(std::FILE* stream, const std::string& text);

} // namespace tp::cli
