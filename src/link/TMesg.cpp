#include "link/TMesg.h"

#include "common/Delay.h"
#include "common/TickSource.h"
#include "link/TSerial.h"
#include "settings/DebugLog.h"

#include <exception>

namespace tp {

namespace {

// The user first plugs in the scanner and presses its download button: the first byte may take long.
constexpr std::uint64_t FirstByteWait = 1000000;
constexpr std::uint64_t NextByteWait = 5000;
constexpr std::uint8_t WedgeAnswer = 0x55;

// Feeds the frame receiver from the block's port and answers the start byte in keyboard-wedge mode.
class MesgByteSource final : public ByteSource {
public:
    MesgByteSource(TMesg& mesg, TSerial* serial) : m_mesg(mesg), m_serial(serial) {}

    bool NextByte(std::uint8_t& byte) override { return !m_mesg.GetByte(byte); }

    void StartSeen() override {
        if (!m_mesg.KeyboardMode() || m_serial == nullptr)
            return;
        m_serial->SendByte(WedgeAnswer);
        m_serial->SendByte(WedgeAnswer);
        m_mesg.Acknowledged = true;
        DebugWrite("-> 55 55");
    }

private:
    TMesg& m_mesg;
    TSerial* m_serial;
};

} // namespace

void TMesg::Init(TSerial& serial, const bool& keyboardMode) {
    m_serial = &serial;
    m_keyboardMode = &keyboardMode;
    Clear();
}

void TMesg::Clear() {
    Len = 0;
    Add(STX);
    Add(0);
}

void TMesg::Add(std::uint8_t byte) {
    if (Len >= MaxBlockLength)
        return;
    Buf[Len++] = byte;
}

void TMesg::SetBCC() {
    Buf[Len] = BlockCheck(Buf, Len);
}

bool TMesg::CheckBCC() const {
    return (BlockCheck(Buf, Len) ^ Buf[Len]) == 0;
}

bool TMesg::Send(std::uint8_t number) {
    Buf[1] = number;
    SetBCC();
    std::uint16_t sent = 0;
    bool complete = m_serial != nullptr;
    try {
        for (; complete && sent <= Len; ++sent) {
            if (!m_serial->SendByte(Buf[sent]))
                complete = false;
        }
    } catch (const std::exception&) {
        complete = false;
    }
    if (DebugEnabled()) {
        // A byte that could not be queued is not part of what went out.
        const std::uint16_t shown = complete ? sent : (sent > 0 ? sent - 1 : 0);
        const std::string line = HexLine("-> ", Buf.data(), shown);
        DebugWrite(complete ? line : line + "ERR");
    }
    return complete;
}

bool TMesg::GetByte(std::uint8_t& byte) {
    const std::uint64_t deadline = TickCount() + (Connecting ? FirstByteWait : NextByteWait);
    ReceiveDeadline = deadline;
    bool received = false;
    while (!received && TickCount() < ReceiveDeadline) {
        if (m_serial == nullptr || !m_serial->Active() || (SaveKBDMode != KeyboardMode() && !Acknowledged)) {
            DebugWrite("(not Conn.Serial1.Active) or (SaveKBDMode <> KeyboardWedgeMode) == 1");
            return true;
        }
        received = m_serial->ReceiveByte(byte) == 1;
        PumpEvents();
        // A cancel served by this pump would be forgotten by the next byte wait, which sets its own
        // deadline: honour it now, even when a byte has just come.
        if (ReceiveDeadline != deadline && ReceiveDeadline <= TickCount())
            return true;
    }
    return !received;
}

std::uint8_t TMesg::Receive() {
    SaveKBDMode = KeyboardMode();
    Acknowledged = false;
    MesgByteSource source(*this, m_serial);
    return ReceiveFrame(source, FrameShape::Variable, Buf, Len, Connecting);
}

std::uint8_t TMesg::ReceiveUserID() {
    MesgByteSource source(*this, m_serial);
    return ReceiveFrame(source, FrameShape::UserID, Buf, Len, Connecting);
}

} // namespace tp
