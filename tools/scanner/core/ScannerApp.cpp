#include "ScannerApp.h"

#include "BlockCodec.h"
#include "CommandInbox.h"
#include "ConfigCrc.h"
#include "MemoryFill.h"
#include "PtyLine.h"
#include "ScannerDevice.h"
#include "TraceWriter.h"
#include "WakeChannel.h"
#include "common/Hex.h"

#include <csignal>
#include <cstdio>
#include <deque>
#include <mutex>

namespace tp::scanner {

namespace {

WakeChannel* SignalTarget = nullptr;

void OnStopSignal(int) {
    if (SignalTarget)
        SignalTarget->requestStop(WakeChannel::Stop::Quit);
}

std::mutex OutputMutex;

void Say(const std::string& line) {
    std::lock_guard lock(OutputMutex);
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Complain(const std::string& line) {
    std::lock_guard lock(OutputMutex);
    std::fputs(("tallyport-scanner: " + line + "\n").c_str(), stderr);
    std::fflush(stderr);
}

std::string Status(const ScannerState& state, const FaultPlan& faults, const PtyLine& line) {
    std::string text = std::string("status: ") + state.modelName() + ", " +
                       std::to_string(state.scans.size()) + " scans, " +
                       std::to_string(RecordBytes(state.scans)) + " bytes, serial \"" + state.serialNumber +
                       "\", user ID \"" + state.userId + "\", firmware \"" + state.firmware + "\", config " +
                       HexBytes(state.config) + (ConfigBlockSealed(state.config) ? "" : " (bad CRC)");
    if (state.model == ScannerModel::R4020)
        text += ", clock \"" + state.clock + "\", time stamps " + (state.timeStamps ? "on" : "off") +
                ", delete button " + (state.deleteButtonDisabled ? "disabled" : "enabled") +
                ", auto download " + (state.autoDownload ? "on" : "off");
    return text + ", PC port " + std::to_string(line.peerBaud()) + " baud, faults " + DescribeFaults(faults);
}

void InstallStopSignals(WakeChannel& wake) {
    SignalTarget = &wake;
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// Script commands first, then those typed on standard input.
std::optional<ScannerCommand> NextCommand(std::deque<ScannerCommand>& script, CommandInbox& inbox) {
    if (script.empty())
        return inbox.take();
    ScannerCommand command = script.front();
    script.pop_front();
    return command;
}

ScannerDevice::Outcome RunCommand(const ScannerCommand& command, ScannerDevice& device,
                                  ScannerOptions& options, const PtyLine& line) {
    using Kind = ScannerCommand::Kind;
    switch (command.kind) {
    case Kind::PressDownload:
        return device.pressDownload();
    case Kind::Scan:
        return device.scan(command.scan);
    case Kind::Wait:
        return device.serveIdle(PtyLine::Clock::now() + std::chrono::milliseconds(command.milliseconds),
                                false);
    case Kind::Store:
        options.state.storeScan(command.scan);
        break;
    case Kind::Fault:
        ApplyFault(options.faults, command.faultKind, command.faultArgument);
        break;
    case Kind::Status:
        Say(Status(options.state, options.faults, line));
        break;
    case Kind::HangUp:
    case Kind::Quit:
        break;
    }
    return ScannerDevice::Outcome::Done;
}

} // namespace

int RunScanner(ScannerOptions& options) {
    std::string error;
    TraceWriter trace;
    if (!options.tracePath.empty() && !(error = trace.open(options.tracePath)).empty()) {
        Complain(error);
        return 2;
    }
    std::unique_ptr<PtyLine> line = PtyLine::Create(error);
    if (!line) {
        Complain(error);
        return 1;
    }
    if (!options.linkPath.empty() && !(error = line->linkAt(options.linkPath)).empty()) {
        Complain(error);
        return 1;
    }
    WakeChannel wake;
    InstallStopSignals(wake);
    line->setWakeChannel(&wake);
    line->setTrace(&trace);
    line->setBaud(options.pace ? (options.baud > 0 ? options.baud : options.state.baud()) : 0);
    ScannerDevice device(*line, options.state, options.faults, options.timings,
                         [&trace](const std::string& text) {
                             trace.note(text);
                             if (text.starts_with("warning: "))
                                 Complain(text.substr(9));
                             else
                                 Say(text);
                         });
    trace.note(std::string("scanner ") + options.state.modelName() + " on " + line->portPath());
    Say("port " + line->portPath() + (options.linkPath.empty() ? "" : " linked at " + options.linkPath));

    CommandInbox inbox(wake, options.exitOnEof, Complain);
    if (options.readStdin)
        inbox.start(0);
    std::deque<ScannerCommand> script(options.script.begin(), options.script.end());

    bool hangUp = false;
    for (;;) {
        const WakeChannel::Stop stopRequest = wake.stopRequested();
        if (stopRequest != WakeChannel::Stop::None) {
            hangUp = stopRequest == WakeChannel::Stop::HangUp;
            break;
        }
        std::optional<ScannerCommand> command = NextCommand(script, inbox);
        if (!command) {
            if (device.serveIdle(PtyLine::Clock::time_point::max(), true) == ScannerDevice::Outcome::HungUp)
                break;
            continue;
        }
        trace.note(std::string("command ") + CommandName(command->kind));
        if (command->kind == ScannerCommand::Kind::HangUp || command->kind == ScannerCommand::Kind::Quit) {
            hangUp = command->kind == ScannerCommand::Kind::HangUp;
            break;
        }
        if (RunCommand(*command, device, options, *line) == ScannerDevice::Outcome::HungUp)
            break;
    }
    if (!hangUp)
        line->drain(std::chrono::milliseconds(2000));
    if (hangUp && line->isOpen()) {
        line->hangUp();
        Say("hangup");
    }
    line.reset();
    SignalTarget = nullptr;
    trace.note("bye");
    Say("bye");
    return 0;
}

} // namespace tp::scanner
