#pragma once

#include "link/FrameReceiver.h"

#include <cstdint>

namespace tp {

class TSerial;

// One block of the scanner link protocol (STX, number, payload, ETX, check byte) and the routines that
// build, send and receive it through the serial port given to Init. Receptions return the block number
// 0..127 or a failure code 251..255.
class TMesg {
public:
    // True while the transaction has not yet seen any start byte: until then a byte may take
    // 1,000,000 ms and a failure is 255; afterwards 5,000 ms and 254.
    bool Connecting = false;
    // The keyboard-wedge mode at the start of the reception; a change ends the byte wait, until the
    // start byte has been answered.
    bool SaveKBDMode = false;
    // The start byte of the block being received was answered with 55 55: the scanner takes the scan as
    // delivered and lets it go, so the block is received and typed even if keyboard mode ends meanwhile.
    bool Acknowledged = false;
    // The tick count at which the byte wait in progress gives up. The Cancel button sets it to the current
    // tick count to end a reception at its next poll.
    std::uint64_t ReceiveDeadline = 0;
    std::uint16_t Len = 0;
    BlockBuffer Buf{};

    // Binds the block to its port and to the keyboard-wedge mode of its connection, which it watches
    // while receiving (it answers the start byte in that mode), then Clear.
    void Init(TSerial& serial, const bool& keyboardMode);
    void Init(TSerial& serial, const bool&& keyboardMode) = delete; // the flag must outlive the block
    // Len := 0; Add(STX); Add(0) for the block number.
    void Clear();
    // Appends a byte; bytes beyond the 130-byte block are dropped so the check byte always fits.
    void Add(std::uint8_t byte);
    void AddETX() { Add(ETX); }

    // Sends the block with the given number; false when it could not be sent in full.
    bool Send(std::uint8_t number);
    std::uint8_t Receive();
    // Receives the fixed 23-byte header block, whose payload may hold any byte.
    std::uint8_t ReceiveUserID();
    // Waits for one byte under the deadline rule; true when it failed.
    bool GetByte(std::uint8_t& byte);

    // The connection's keyboard-wedge mode now; off for a block bound to none.
    bool KeyboardMode() const { return m_keyboardMode != nullptr && *m_keyboardMode; }

    void SetBCC();
    bool CheckBCC() const;

private:
    TSerial* m_serial = nullptr;
    const bool* m_keyboardMode = nullptr;
};

} // namespace tp
