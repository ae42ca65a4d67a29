#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp::scanner {

// One block as the scanner received it from the PC.
struct ReceivedBlock {
    unsigned char number = 0;
    std::string payload;
    bool checkOk = false; // check byte right and the block ended with ETX
};

// Collects the PC's bytes into blocks: bytes before a start byte are dropped, a block ends at its ETX
// (or after the longest block) and takes the next byte as its check byte.
class BlockReader {
public:
    void feed(std::string_view bytes);
    std::optional<ReceivedBlock> next();
    void reset();

private:
    std::string m_pending;
};

} // namespace tp::scanner
