#pragma once

#include "link/ConnHost.h"

namespace tp::app {

// Tells the user of the connection's errors: each is an error box of the UI service (on the command line,
// a line on standard error).
class ConnMessageHost : public ConnHost {
public:
    void ShowError(const std::string& caption, const std::string& text) override;
};

} // namespace tp::app
