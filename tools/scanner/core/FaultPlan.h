#pragma once

#include <optional>
#include <string>

namespace tp::scanner {

// Faults the scanner puts on the line on purpose. Block indexes count the blocks the scanner sends in one
// exchange: 0 the request (or a keyboard-mode scan), 1 the header or command answer, 2.. the data blocks,
// then the end of data; the number on the line is the index modulo 128. A fault hits the first sending of
// its block only, so a block sent again after a NAK goes out sound.
struct FaultPlan {
    std::optional<long> badCheckByte;
    std::optional<long> lostByte;
    std::optional<long> repeatedBlock; // sent again after its ACK, as if the ACK had been missed
    std::optional<long> silentFrom;
    std::optional<long> hangUpAt;
    std::string noise; // sent before every block
    bool scanInsteadOfRequest = false;

    bool any() const {
        return badCheckByte || lostByte || repeatedBlock || silentFrom || hangUpAt || !noise.empty() ||
               scanInsteadOfRequest;
    }
};

// Applies one fault given as words ("bad-bcc 3", "noise 11 22", "clear"); returns an error text or empty.
std::string ApplyFault(FaultPlan& plan, const std::string& kind, const std::string& argument);

// "bad-bcc 3, noise 11 22", or "none".
std::string DescribeFaults(const FaultPlan& plan);

} // namespace tp::scanner
