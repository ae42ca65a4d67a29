#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tp {

// Cuts framed messages out of a byte stream: a start character opens (or restarts) a message, the end
// character closes it, and then `appendCount` trailer bytes (a check byte, say) belong to it as well.
// Bytes outside a message are dropped.
class TMessageAssembler {
public:
    // Feeds one byte; returns the message it completes, start, end and trailer bytes included.
    std::optional<std::string> Feed(char byte, char startChar, char endChar, std::uint16_t appendCount);
    void Reset();

private:
    enum class State { Idle, InMessage, Trailer, Complete };
    State state_ = State::Idle;
    std::uint16_t countdown_ = 0;
    std::string text_;
};

} // namespace tp
