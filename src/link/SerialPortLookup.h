#pragma once

#include "platform/SerialPortPath.h"

#include <string>

namespace tp {

// Says once per process, on standard error and in the debug log, that the ports folder variable is
// set to something that is no folder.
void WarnAboutPortLinks(const SerialPortLinks& links);

// The device path that opening COMn (1..9) opens; empty when nothing stands for it.
std::string LookUpSerialPort(int port);

} // namespace tp
