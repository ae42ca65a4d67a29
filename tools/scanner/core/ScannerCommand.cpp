#include "ScannerCommand.h"

#include "FaultPlan.h"
#include "ScansFile.h"

#include <charconv>

namespace tp::scanner {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string ParseOne(std::string_view text, ScannerCommand& command) {
    const auto blank = text.find(' ');
    const std::string verb(text.substr(0, blank));
    const std::string_view argument =
        blank == std::string_view::npos ? std::string_view() : Trim(text.substr(blank));
    using Kind = ScannerCommand::Kind;
    const struct {
        const char* name;
        Kind kind;
    } plain[] = {{"press-download", Kind::PressDownload},
                 {"status", Kind::Status},
                 {"hangup", Kind::HangUp},
                 {"quit", Kind::Quit}};
    for (const auto& entry : plain) {
        if (verb == entry.name) {
            command.kind = entry.kind;
            return argument.empty() ? std::string() : verb + " takes no argument";
        }
    }
    if (verb == "scan" || verb == "store") {
        command.kind = verb == "scan" ? Kind::Scan : Kind::Store;
        const std::string error = ParseScanLine(argument, command.scan);
        return error.empty() ? error : verb + ": " + error;
    }
    if (verb == "wait") {
        command.kind = Kind::Wait;
        const auto* end = argument.data() + argument.size();
        const auto [ptr, ec] = std::from_chars(argument.data(), end, command.milliseconds);
        if (argument.empty() || ec != std::errc() || ptr != end || command.milliseconds < 0)
            return "wait needs milliseconds (0 or more)";
        return {};
    }
    if (verb == "fault") {
        command.kind = Kind::Fault;
        const auto space = argument.find(' ');
        command.faultKind = std::string(argument.substr(0, space));
        command.faultArgument =
            space == std::string_view::npos ? std::string() : std::string(Trim(argument.substr(space)));
        FaultPlan trial;
        const std::string error = ApplyFault(trial, command.faultKind, command.faultArgument);
        return error.empty() ? error : "fault: " + error;
    }
    return "unknown command \"" + verb + "\"";
}

} // namespace

const char* CommandName(ScannerCommand::Kind kind) {
    using Kind = ScannerCommand::Kind;
    switch (kind) {
    case Kind::PressDownload:
        return "press-download";
    case Kind::Scan:
        return "scan";
    case Kind::Store:
        return "store";
    case Kind::Wait:
        return "wait";
    case Kind::Fault:
        return "fault";
    case Kind::Status:
        return "status";
    case Kind::HangUp:
        return "hangup";
    case Kind::Quit:
        break;
    }
    return "quit";
}

std::string ParseCommands(std::string_view text, std::vector<ScannerCommand>& commands) {
    std::size_t position = 0;
    while (position <= text.size()) {
        const auto end = text.find_first_of(";\n", position);
        const std::string_view piece = Trim(
            text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position));
        position = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (piece.empty() || piece[0] == '#')
            continue;
        ScannerCommand command;
        const std::string error = ParseOne(piece, command);
        if (!error.empty())
            return "\"" + std::string(piece) + "\": " + error;
        commands.push_back(std::move(command));
    }
    return {};
}

} // namespace tp::scanner
