// Placeholder until the debug log lands: logging is off and nothing is written.
#include "settings/DebugLog.h"

namespace tp {
namespace {
const std::string noError;
}

void DebugOpen() {}
void DebugWrite(const std::string&) {}
bool DebugEnabled() {
    return false;
}
void DebugWriteBanner() {}
const std::string& DebugStartError() {
    return noError;
}
void DebugSetFatal() {}
void DebugClose() {}

} // namespace tp
