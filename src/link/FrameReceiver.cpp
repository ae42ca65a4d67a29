#include "link/FrameReceiver.h"

#include "common/Hex.h"
#include "settings/DebugLog.h"

namespace tp {
namespace {

void logDroppedByte(std::uint8_t byte) {
    if (DebugEnabled())
        DebugWrite(HexLine("<- ", &byte, 1) + "<> STX");
}

const char* failureLine(std::uint8_t result) {
    switch (result) {
    case ResultInvalidNumber:
        return "[invalid block number]";
    case ResultBCCWrong:
        return "[BCC wrong]";
    case ResultSTXETXMissing:
        return "[STX/ETX missing]";
    case ResultConnectionLost:
        return "[timeout (connection lost)]";
    case ResultNoConnection:
        return "[unable to establish connection]";
    default:
        return nullptr;
    }
}

} // namespace

std::uint8_t BlockCheck(const BlockBuffer& buf, std::uint16_t len) {
    std::uint8_t check = 0;
    for (std::uint16_t i = 0; i < len && i < buf.size(); ++i)
        check ^= buf[i];
    return check;
}

std::string HexLine(const char* arrow, const std::uint8_t* bytes, std::size_t count) {
    std::string line(arrow);
    line.reserve(line.size() + 3 * count);
    for (std::size_t i = 0; i < count; ++i)
        line += HexPair(bytes[i]) + ' ';
    return line;
}

std::uint8_t ReceiveFrame(ByteSource& source, FrameShape shape, BlockBuffer& buf, std::uint16_t& len,
                          bool& connecting) {
    const bool variable = shape == FrameShape::Variable;
    const std::uint16_t limit = variable ? MaxBlockLength : UserIDBlockLength;
    len = 0;
    std::uint8_t byte = 0;
    bool failed = false;

    // Whatever comes before the start byte is line noise.
    for (;;) {
        if (!source.NextByte(byte)) {
            failed = true;
            break;
        }
        if (byte == STX)
            break;
        if (variable)
            logDroppedByte(byte);
    }

    if (!failed) {
        if (variable)
            source.StartSeen();
        buf[len++] = STX;
        if (variable)
            connecting = false;
        while (len < limit && !(variable && buf[len - 1] == ETX)) {
            if (!source.NextByte(byte)) {
                failed = true;
                break;
            }
            buf[len++] = byte;
        }
    }
    bool checkByteCame = false;
    if (!failed) {
        if (source.NextByte(byte)) {
            buf[len] = byte;
            checkByteCame = true;
        } else {
            failed = true;
        }
    }

    if (DebugEnabled()) {
        if (!variable)
            DebugWrite("TMesg.ReceiveUserID:");
        DebugWrite(HexLine("<- ", buf.data(), len + (checkByteCame ? 1 : 0)));
    }

    std::uint8_t result;
    if (failed)
        result = connecting ? ResultNoConnection : ResultConnectionLost;
    else if (buf[0] != STX || buf[len - 1] != ETX)
        result = ResultSTXETXMissing;
    else if ((BlockCheck(buf, len) ^ buf[len]) != 0)
        result = ResultBCCWrong;
    else if (buf[1] > 127)
        result = ResultInvalidNumber;
    else
        result = buf[1];

    if (const char* line = failureLine(result))
        DebugWrite(line);
    return result;
}

} // namespace tp
