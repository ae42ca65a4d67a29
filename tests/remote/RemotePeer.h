#pragma once

#include "common/Delay.h"

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace tp::test {

// Runs `work` on another thread while this one serves the event loop (where the server lives), and
// returns its result.
template <class Work> auto WhileServing(Work work) {
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        PumpEvents();
    return result.get();
}

// A peer that speaks the socket's bytes directly: connects to `path`, writes each chunk with a pause
// between them (so the server sees them arrive apart), then reads until the server closes. Returns what
// the server answered; "connect failed: <reason>" when it could not connect.
std::string RawExchange(const std::string& path, const std::vector<std::string>& chunks);

} // namespace tp::test
