#include "ScannerDevice.h"

#include "BlockCodec.h"
#include "MemoryFill.h"
#include "common/Hex.h"

#include <ctime>

namespace tp::scanner {

namespace {

using Clock = PtyLine::Clock;

std::string Describe(const ReceivedBlock& block) {
    std::string text = "block " + std::to_string(block.number) + " [" + HexBytes(block.payload) + "]";
    return block.checkOk ? text : text + " with a bad check byte";
}

bool IsAnswer(const ReceivedBlock& block, unsigned char number, unsigned char code) {
    return block.checkOk && block.number == number && block.payload.size() == 1 &&
           static_cast<unsigned char>(block.payload[0]) == code;
}

} // namespace

ScannerDevice::ScannerDevice(PtyLine& line, ScannerState& state, FaultPlan& faults, DeviceTimings timings,
                             Reporter report)
    : m_line(line), m_state(state), m_faults(faults), m_timings(timings), m_report(std::move(report)) {}

ScannerDevice::Outcome ScannerDevice::fail(const std::string& reason) {
    m_report("exchange failed: " + reason);
    return Outcome::Failed;
}

ScannerDevice::Sent ScannerDevice::sendBlock(long index, unsigned char number, std::string_view payload,
                                             bool firstSending) {
    if (m_faults.silentFrom && index >= *m_faults.silentFrom)
        return Sent::Silent;
    if (firstSending && m_faults.hangUpAt == index) {
        m_line.hangUp();
        return Sent::HungUp;
    }
    if (!m_faults.noise.empty() && m_line.send(m_faults.noise) != PtyLine::Result::Ok)
        return m_line.isOpen() ? Sent::Stopped : Sent::HungUp;
    std::string wire = EncodeBlock(number, payload);
    if (firstSending && m_faults.badCheckByte == index)
        wire.back() = static_cast<char>(~static_cast<unsigned char>(wire.back()));
    if (firstSending && m_faults.lostByte == index)
        wire.erase(payload.empty() ? 1 : 2, 1);
    const PtyLine::Result result = m_line.send(wire);
    if (result == PtyLine::Result::Ok)
        return Sent::Ok;
    return result == PtyLine::Result::Stopped ? Sent::Stopped : Sent::HungUp;
}

ScannerDevice::Outcome ScannerDevice::afterSend(Sent sent, long index) {
    switch (sent) {
    case Sent::Ok:
        return Outcome::Done;
    case Sent::Silent:
        return fail("silent from block " + std::to_string(index));
    case Sent::HungUp:
        m_report("hangup");
        return Outcome::HungUp;
    case Sent::Stopped:
        break;
    }
    return Outcome::Stopped;
}

ScannerDevice::Wait ScannerDevice::awaitBlock(ReceivedBlock& block, Clock::time_point deadline) {
    for (;;) {
        if (auto next = m_reader.next()) {
            block = std::move(*next);
            return Wait::Block;
        }
        std::string bytes;
        switch (m_line.receive(bytes, deadline)) {
        case PtyLine::Result::Ok:
            m_reader.feed(bytes);
            break;
        case PtyLine::Result::Timeout:
            return Wait::Timeout;
        case PtyLine::Result::Stopped:
        case PtyLine::Result::Woken:
            return Wait::Stopped;
        case PtyLine::Result::Closed:
            return Wait::Closed;
        }
    }
}

void ScannerDevice::checkLineSpeed() {
    // A real scanner understands nothing at another speed; a pty carries the bytes anyway, so say it.
    const int peerBaud = m_line.peerBaud();
    if (peerBaud == m_state.baud() || peerBaud == m_reportedPeerBaud)
        return;
    m_reportedPeerBaud = peerBaud;
    m_report("warning: the PC's port is set to " + std::to_string(peerBaud) + " baud; the " +
             m_state.modelName() + " talks at " + std::to_string(m_state.baud()));
}

ScannerDevice::Outcome ScannerDevice::pressDownload() {
    m_report("download button pressed");
    m_reader.reset();
    if (m_faults.scanInsteadOfRequest) {
        const std::string scanned =
            m_state.scans.empty() ? std::string("F0036000291452") : m_state.scans.front();
        const Outcome outcome = scan(scanned);
        if (outcome == Outcome::Stopped || outcome == Outcome::HungUp)
            return outcome;
        return fail("scanned a bar code instead of requesting");
    }
    const Outcome sent = afterSend(sendBlock(0, 0, "R", true), 0);
    if (sent != Outcome::Done)
        return sent;
    return awaitCommand();
}

ScannerDevice::Outcome ScannerDevice::awaitCommand() {
    const auto deadline = Clock::now() + m_timings.requestTimeout;
    auto nextRequest = Clock::now() + m_timings.requestRepeat;
    for (;;) {
        ReceivedBlock block;
        switch (awaitBlock(block, std::min(deadline, nextRequest))) {
        case Wait::Block:
            // Checked once the PC talks: before it opens the port the line still has the pty's default speed.
            checkLineSpeed();
            if (block.checkOk && block.number == 0 && !block.payload.empty() &&
                static_cast<unsigned char>(block.payload[0]) != Nak)
                return answerCommand(block);
            if (!IsAnswer(block, 0, Nak))
                continue; // a damaged command is left for the PC to time out
            [[fallthrough]];
        case Wait::Timeout:
            if (Clock::now() >= deadline)
                return fail("no command from the PC");
            // Ask again only once the PC has taken the last request: a port opened or purged meanwhile
            // lost it, while one that holds it unread will still answer it.
            if (m_line.unreadByPeer() == 0) {
                const Outcome sent = afterSend(sendBlock(0, 0, "R", false), 0);
                if (sent != Outcome::Done)
                    return sent;
            }
            nextRequest = Clock::now() + m_timings.requestRepeat;
            break;
        case Wait::Stopped:
            return Outcome::Stopped;
        case Wait::Closed:
            return Outcome::HungUp;
        }
    }
}

ScannerDevice::Outcome ScannerDevice::answerCommand(const ReceivedBlock& command) {
    const auto letter = static_cast<unsigned char>(command.payload[0]);
    std::string data;
    const bool dataOk = FromNibbles(std::string_view(command.payload).substr(1), data);
    switch (letter) {
    case 'L':
        if (command.payload.size() == 1)
            return download();
        break;
    case 'S':
        if (command.payload.size() == 1)
            return sendAnswer(letter, m_state.infoPayload());
        break;
    case 'C':
        if (dataOk && data.size() == 16) {
            m_state.config = data;
            return sendAnswer(letter, std::string(1, static_cast<char>(Ack)));
        }
        break;
    case 'U':
        if (dataOk && data.size() == 8) {
            m_state.userId = data;
            return sendAnswer(letter, std::string(1, static_cast<char>(Ack)));
        }
        break;
    case 'T':
        if (dataOk && data.size() == 15 && m_state.model == ScannerModel::R4020) {
            m_state.clock = data.substr(0, 12);
            if (long long seconds = 0; ParseClockText(m_state.clock, seconds))
                m_state.clockOffsetSeconds = seconds - static_cast<long long>(std::time(nullptr));
            m_state.timeStamps = data[12] != 0;
            m_state.deleteButtonDisabled = data[13] != 0;
            m_state.autoDownload = data[14] != 0;
            return sendAnswer(letter, std::string(1, static_cast<char>(Ack)));
        }
        break;
    default:
        break;
    }
    // Only the R-4020 has a clock; anything malformed or unknown is refused.
    const Outcome sent = afterSend(sendBlock(1, 1, std::string(1, static_cast<char>(Nak)), true), 1);
    return sent == Outcome::Done ? fail("refused command " + Describe(command)) : sent;
}

ScannerDevice::Outcome ScannerDevice::sendAnswer(unsigned char letter, const std::string& payload) {
    const Outcome sent = afterSend(sendBlock(1, 1, payload, true), 1);
    if (sent != Outcome::Done)
        return sent;
    std::string report = std::string("command ") + static_cast<char>(letter) + " done";
    if (letter == 'U')
        report += ": user ID \"" + m_state.userId + "\"";
    else if (letter == 'T')
        report += ": clock " + m_state.clock;
    m_report(report);
    return Outcome::Done;
}

ScannerDevice::Outcome ScannerDevice::download() {
    m_memoryDeleted = false;
    const std::size_t scanCount = m_state.scans.size();
    const std::size_t bytes = RecordBytes(m_state.scans);
    Outcome outcome = sendAwaitingAck(1, m_state.headerPayload(), false);
    for (std::size_t i = 0; outcome == Outcome::Done && i < scanCount; ++i)
        outcome = sendAwaitingAck(static_cast<long>(i) + 2, m_state.scans[i], false);
    if (outcome == Outcome::Done)
        outcome =
            sendAwaitingAck(static_cast<long>(scanCount) + 2, std::string(1, static_cast<char>(Eot)), true);
    if (outcome != Outcome::Done)
        return outcome;
    if (m_memoryDeleted)
        m_state.scans.clear();
    m_report("download done: " + std::to_string(scanCount) + " scans, " + std::to_string(bytes) +
             " bytes, memory " + (m_memoryDeleted ? "deleted" : "kept"));
    return Outcome::Done;
}

ScannerDevice::Outcome ScannerDevice::sendAwaitingAck(long index, const std::string& payload,
                                                      bool endOfData) {
    const auto number = static_cast<unsigned char>(index % 128);
    Outcome sent = afterSend(sendBlock(index, number, payload, true), index);
    if (sent != Outcome::Done)
        return sent;
    bool repeated = false;
    int refusals = 0;
    for (;;) {
        ReceivedBlock block;
        switch (awaitBlock(block, Clock::now() + m_timings.answerTimeout)) {
        case Wait::Timeout:
            return fail("no answer to block " + std::to_string(index));
        case Wait::Stopped:
            return Outcome::Stopped;
        case Wait::Closed:
            return Outcome::HungUp;
        case Wait::Block:
            break;
        }
        if (IsAnswer(block, number, Ack)) {
            if (m_faults.repeatedBlock != index || repeated)
                return Outcome::Done;
            repeated = true; // as if this ACK had been lost: the same block once more
        } else if (endOfData && IsAnswer(block, number, 'D')) {
            m_memoryDeleted = true;
            return Outcome::Done;
        } else if (IsAnswer(block, number, Nak) || !block.checkOk) {
            if (++refusals > m_timings.nakRetries)
                return fail("block " + std::to_string(index) + " refused " + std::to_string(refusals) +
                            " times");
        } else {
            return fail("unexpected " + Describe(block) + " after block " + std::to_string(index));
        }
        sent = afterSend(sendBlock(index, number, payload, false), index);
        if (sent != Outcome::Done)
            return sent;
    }
}

ScannerDevice::Outcome ScannerDevice::scan(const std::string& scanned) {
    checkLineSpeed();
    const Outcome sent = afterSend(sendBlock(0, 'W', scanned, true), 0);
    if (sent != Outcome::Done)
        return sent;
    // In keyboard mode the PC answers the start byte with 55 55 and nothing else.
    const auto deadline = Clock::now() + m_timings.answerTimeout;
    int wakeBytes = 0;
    while (wakeBytes < 2) {
        std::string bytes;
        const PtyLine::Result result = m_line.receive(bytes, deadline);
        if (result == PtyLine::Result::Timeout) {
            m_report("scan not answered");
            return Outcome::Failed;
        }
        if (result == PtyLine::Result::Stopped || result == PtyLine::Result::Woken)
            return Outcome::Stopped;
        if (result == PtyLine::Result::Closed)
            return Outcome::HungUp;
        for (char c : bytes)
            wakeBytes = static_cast<unsigned char>(c) == WakeByte ? wakeBytes + 1 : 0;
    }
    m_report("scan answered");
    return Outcome::Done;
}

ScannerDevice::Outcome ScannerDevice::serveIdle(Clock::time_point until, bool returnOnWake) {
    int wakeBytes = 0;
    for (;;) {
        std::string bytes;
        switch (m_line.receive(bytes, until, returnOnWake)) {
        case PtyLine::Result::Ok:
            break;
        case PtyLine::Result::Timeout:
        case PtyLine::Result::Woken:
            return Outcome::Done;
        case PtyLine::Result::Stopped:
            return Outcome::Stopped;
        case PtyLine::Result::Closed:
            return Outcome::HungUp;
        }
        // Without a DTR line on a pty, the two wake bytes alone wake the R-4020; with automatic download
        // on, it then opens the exchange by itself as if its button had been pressed.
        for (char c : bytes)
            wakeBytes = static_cast<unsigned char>(c) == WakeByte ? wakeBytes + 1 : 0;
        if (wakeBytes >= 2 && m_state.model == ScannerModel::R4020 && m_state.autoDownload) {
            m_report("wake-up");
            const Outcome outcome = pressDownload();
            if (outcome == Outcome::Stopped || outcome == Outcome::HungUp)
                return outcome;
            wakeBytes = 0;
        }
    }
}

} // namespace tp::scanner
