#pragma once

// The debug log: a trace of the program's work for support cases, switched on by the stored value
// "DBUG" and written to $XDG_STATE_HOME/tallyport/TLYKDBG.LOG unless "DBUGFN" names another file.
//
// CONTRACT (implemented in DebugLog.cpp). Every part of the program logs through DebugWrite; callers
// that build an expensive text test DebugEnabled() first.

#include <ctime>
#include <functional>
#include <string>

namespace tp {

// Whether the log file is opened with logging off too. The desktop program opens it always, so that a
// start where it could not log stops at once; a command opens it only when it will write to it, so it
// runs without a state folder (unwritable, missing, or no home at all).
enum class DebugFileUse { AlwaysOpen, OnlyWhenLogging };

// Reads the switches "DBUG" (integer, non-zero = on) and "DBUGFN" (text, the file) of the settings
// key and opens the log file for appending, creating it, as `use` says. A failure, also a switch of
// the wrong type, is kept in DebugStartError() (with the system's reason) and leaves logging off.
// Opening again starts over from a closed log.
void DebugOpen(DebugFileUse use = DebugFileUse::AlwaysOpen);

// Appends one time-stamped line and flushes it, when logging is on.
void DebugWrite(const std::string& text);

bool DebugEnabled();

// Writes the start-up banner (only while logging is on).
void DebugWriteBanner();

// The failure waiting to be shown at the end of start-up; empty when there is none.
const std::string& DebugStartError();

// From now on a failed write stops the program at once, after `tellUser` has said so.
void DebugSetFatal(std::function<void(const std::string& text)> tellUser);

// Writes the closing line and closes the file; errors are ignored. Also done at program end.
void DebugClose();

// The path of the log file chosen by the last DebugOpen.
const std::string& DebugFileName();

// One log line: "mm/dd/yy hh:mm:ss", three blanks, the text, CR LF.
std::string DebugFormatLine(const std::tm& when, const std::string& text);

} // namespace tp
