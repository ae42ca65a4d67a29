#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tp {

inline constexpr std::uint8_t STX = 0x82;
inline constexpr std::uint8_t ETX = 0x83;
// STX through ETX; the check byte follows in one more byte.
inline constexpr std::uint16_t MaxBlockLength = 130;
inline constexpr std::uint16_t UserIDBlockLength = 23;
using BlockBuffer = std::array<std::uint8_t, MaxBlockLength + 1>;

// Reception result codes beside the block numbers 0..127.
inline constexpr std::uint8_t ResultInvalidNumber = 251;
inline constexpr std::uint8_t ResultBCCWrong = 252;
inline constexpr std::uint8_t ResultSTXETXMissing = 253;
inline constexpr std::uint8_t ResultConnectionLost = 254;
inline constexpr std::uint8_t ResultNoConnection = 255;

// Where the frame receiver takes its bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Waits for the next byte; false when none came (time-out, cancel, closed port).
    virtual bool NextByte(std::uint8_t& byte) = 0;
    // Told when a start byte has been seen, before the rest of the block is read.
    virtual void StartSeen() {}
};

enum class FrameShape {
    Variable, // ends at the first ETX (or at MaxBlockLength bytes)
    UserID,   // exactly UserIDBlockLength bytes, any byte allowed inside
};

// Receives one block into `buf`/`len` (len counts STX..ETX; the check byte sits at buf[len]) and returns
// the block number or a failure code. `connecting` is true while no start byte has been seen in the
// transaction; a variable block clears it at its start byte. Writes the debug log lines of a reception.
std::uint8_t ReceiveFrame(ByteSource& source, FrameShape shape, BlockBuffer& buf, std::uint16_t& len,
                          bool& connecting);

// XOR of buf[0] .. buf[len - 1].
std::uint8_t BlockCheck(const BlockBuffer& buf, std::uint16_t len);

// "<- " or "-> " and two upper-case hex digits and a blank per byte.
std::string HexLine(const char* arrow, const std::uint8_t* bytes, std::size_t count);

} // namespace tp
