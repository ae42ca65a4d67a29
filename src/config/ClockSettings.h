#pragma once

namespace tp {

// The R-4020's settings that travel in its clock record.
struct ClockSettings {
    bool TimeStampEnabled = false;
    bool DeleteButtonDisabled = false;
    bool AutomaticDownload = false;
};

} // namespace tp
