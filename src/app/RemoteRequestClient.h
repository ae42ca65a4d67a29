#pragma once

#include <string>

namespace tp::app {

struct RemoteRequestResult {
    bool Running = false; // a program of this user listens (it may still have failed to take the request)
    bool Taken = false;   // the running program received the request
    bool Acted = false;   // and had something to do for it
    std::string Message;  // why it was not taken, or what the program answered; empty when it acted
};

// Asks the running program to act on `number` (1000: take over the stored settings). Blocks until the
// program answered, at most a few seconds. Never creates files or folders.
RemoteRequestResult SendRemoteRequest(int number);

// Asks the running program to show its window, as a second start does.
RemoteRequestResult SendShowRequest();

} // namespace tp::app
