#pragma once

namespace tp::cli {

// After a command saved the settings: the running tray program, if any, takes them over. Says nothing when
// no program runs (the usual case); a program that is there but does not take it gets a note on standard
// error, as the save itself did succeed.
void TellRunningProgramSettingsChanged();

} // namespace tp::cli
