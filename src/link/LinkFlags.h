#pragma once

namespace tp {

// The R-4020 "automatic download" setting: the scanner is woken through DTR and two 0x55 bytes before
// each transaction, and RTS/DTR are left raised/dropped after the port opens.
extern bool R4020Wakeup;

} // namespace tp
