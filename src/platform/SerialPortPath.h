#pragma once

#include <string>

namespace tp {

// The device file that stands for the numbered port "COMn".
// $TALLYPORT_PORTS/COMn when that variable names a folder (and then nothing else, so a test never reaches
// a real device), else $XDG_CONFIG_HOME/tallyport/ports/COMn (default ~/.config) when that link exists,
// else /dev/ttyS(n-1).
std::string ResolveSerialPortPath(int port);

} // namespace tp
