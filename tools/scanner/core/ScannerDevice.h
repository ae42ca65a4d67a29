#pragma once

#include "BlockReader.h"
#include "FaultPlan.h"
#include "PtyLine.h"
#include "ScannerState.h"

#include <chrono>
#include <functional>
#include <string>

namespace tp::scanner {

struct DeviceTimings {
    // How long the scanner waits for each answer of the PC within an exchange.
    std::chrono::milliseconds answerTimeout{10000};
    // How long a pressed download button waits for the PC's command, and how often it asks again
    // meanwhile (only when the PC has read the last request, so requests never pile up).
    std::chrono::milliseconds requestTimeout{60000};
    std::chrono::milliseconds requestRepeat{2000};
    // How often one block is sent again on a NAK before the scanner gives up.
    int nakRetries = 3;
};

// Plays the scanner's side of every exchange on the line: the download with its header, numbered data
// blocks and end of data; the commands C, U, S and T; keyboard-mode scans; the R-4020 wake-up.
class ScannerDevice {
public:
    enum class Outcome { Done, Failed, Stopped, HungUp };
    using Reporter = std::function<void(const std::string&)>;

    ScannerDevice(PtyLine& line, ScannerState& state, FaultPlan& faults, DeviceTimings timings,
                  Reporter report);

    // The user presses the download button: request, then the exchange the PC asks for.
    Outcome pressDownload();
    // The user scans a bar code in keyboard mode: one 'W' block, answered by 55 55.
    Outcome scan(const std::string& scan);
    // Listens to the idle line until `until` (or any wake when `returnOnWake`), waking on 55 55.
    Outcome serveIdle(PtyLine::Clock::time_point until, bool returnOnWake);

private:
    enum class Sent { Ok, Silent, HungUp, Stopped };
    enum class Wait { Block, Timeout, Stopped, Closed };

    Sent sendBlock(long index, unsigned char number, std::string_view payload, bool firstSending);
    Outcome sendAwaitingAck(long index, const std::string& payload, bool endOfData);
    Wait awaitBlock(ReceivedBlock& block, PtyLine::Clock::time_point deadline);
    Outcome awaitCommand();
    Outcome download();
    Outcome answerCommand(const ReceivedBlock& command);
    Outcome sendAnswer(unsigned char letter, const std::string& payload);
    Outcome afterSend(Sent sent, long index);
    Outcome fail(const std::string& reason);
    void checkLineSpeed();

    PtyLine& m_line;
    ScannerState& m_state;
    FaultPlan& m_faults;
    DeviceTimings m_timings;
    Reporter m_report;
    BlockReader m_reader;
    bool m_memoryDeleted = false;
    int m_reportedPeerBaud = 0;
};

} // namespace tp::scanner
