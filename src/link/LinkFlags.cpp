#include "link/LinkFlags.h"

namespace tp {

bool R4020Wakeup = false;

} // namespace tp
