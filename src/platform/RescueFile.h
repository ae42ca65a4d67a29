#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

// The folders tried, in order, for data that could not be saved where they were meant to go: the
// program's state folder ($XDG_STATE_HOME/tallyport when it is an absolute path, else
// ~/.local/state/tallyport), the home folder, then /tmp.
std::vector<std::string> RescueFolders();

// Saves BYTES as a new file "tallyport-rescue-<date>-<time>-<pid><EXTENSION>" in the first of
// RescueFolders() that takes it whole (readable by the user only: scans may be private) and returns its
// path; nothing when no folder would.
std::optional<std::string> SaveRescueFile(std::string_view bytes, const std::string& extension);

// Notes a rescue file of the tray program, which ended without a window to say where its data went, so
// that its next start can say it; false when the note could not be written.
bool NoteRescueFile(const std::string& path);

// The rescue files noted since the last call, oldest first; the notes are removed.
std::vector<std::string> TakeRescueNotes();

} // namespace tp
