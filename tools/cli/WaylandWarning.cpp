#include "WaylandWarning.h"

#include "settings/DebugLog.h"
#include "typing/KeyboardBackend.h"
#include "typing/WaylandSession.h"

#include <cstdio>

namespace tp::cli {

void WarnOfWaylandSession(const KeyboardBackend& keyboard) {
    if (keyboard.Name() != "x11")
        return;
    const std::string warning = WaylandSessionWarning();
    if (warning.empty())
        return;
    std::fprintf(stderr, "tallyport-cli: warning: %s\n", warning.c_str());
    std::fflush(stderr);
    DebugWrite(warning);
}

} // namespace tp::cli
