#pragma once

// The debug log: a trace of the program's work for support cases, switched on by the stored value
// "DBUG" and written to $XDG_STATE_HOME/tallyport/TLYKDBG.LOG unless "DBUGFN" names another file.
//
// CONTRACT (implemented in DebugLog.cpp). Every part of the program logs through DebugWrite; callers
// that build an expensive text test DebugEnabled() first.

#include <string>

namespace tp {

// Reads the switches and opens (creates) the log file; a failure is kept in DebugStartError().
void DebugOpen();

// Appends one time-stamped line and flushes it, when logging is on.
void DebugWrite(const std::string& text);

bool DebugEnabled();

// Writes the start-up banner (only while logging is on).
void DebugWriteBanner();

// The failure waiting to be shown at the end of start-up; empty when there is none.
const std::string& DebugStartError();

// From now on a failed write stops the program at once.
void DebugSetFatal();

// Writes the closing line and closes the file.
void DebugClose();

} // namespace tp
