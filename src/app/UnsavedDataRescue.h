#pragma once

namespace tp {
class DataFile;
class SettingsModel;
} // namespace tp

namespace tp::app {

// When the program is ended from outside (the session ends: logout, shutdown, SIGTERM, SIGHUP) there is
// no one to ask about downloaded data that were not saved, and the scanner may have deleted them: they
// go to a rescue file, named in the debug log and on standard error, and noted for the next start.
void RescueUnsavedData(const DataFile& data, const SettingsModel& model);

// At a start: says where the data of earlier ends were rescued to, once.
void TellRescuedData();

} // namespace tp::app
