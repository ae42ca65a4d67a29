#pragma once

#include <cstdint>

namespace tp {

// Sets a rate that has no Bxxx constant (14400, 56000, 128000, 256000) through the driver's free-rate
// interface; returns 0 or an errno code. Kept apart because its kernel header clashes with <termios.h>.
int SetCustomBaudrate(int fd, std::uint32_t baudrate);

} // namespace tp
