#include "app/RemoteRequestProtocol.h"

#include <charconv>

namespace tp::app {

std::optional<int> ParseRequestNumber(std::string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars accepts a leading minus; a request number is never negative.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    return number;
}

std::optional<RemoteRequest> ParseRemoteRequest(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line == ShowRequestWord)
        return RemoteRequest{true, 0};
    if (const auto number = ParseRequestNumber(line))
        return RemoteRequest{false, *number};
    return std::nullopt;
}

std::string RemoteRequestLine(const RemoteRequest& request) {
    return (request.Show ? std::string(ShowRequestWord) : std::to_string(request.Number)) + "\n";
}

} // namespace tp::app
