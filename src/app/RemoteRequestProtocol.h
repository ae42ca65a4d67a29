#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tp::app {

// One request per connection: the sender writes one line, the program answers with one line and closes.
// The request is a decimal number (the program reloads its settings for 1000) or the word "show" (bring
// the window up, sent by a second start).
inline constexpr std::string_view ShowRequestWord = "show";
// The number that makes the running program take over the stored settings.
inline constexpr int ReloadSettingsRequest = 1000;

// Answers: taken = the program acted on it; ignored = it arrived, but the program has nothing to do for
// it; refused = not a request at all.
inline constexpr std::string_view ReplyTaken = "taken";
inline constexpr std::string_view ReplyIgnored = "ignored";
inline constexpr std::string_view ReplyRefused = "refused";

// A line longer than this is no request; the program stops reading rather than buffer it.
inline constexpr std::size_t MaxRequestLineLength = 64;

struct RemoteRequest {
    bool Show = false;
    int Number = 0; // when not Show
};

// The request in one line (without its line end; a CR before it is tolerated); nothing for anything
// else: empty, signs, blanks, letters, numbers beyond int.
std::optional<RemoteRequest> ParseRemoteRequest(std::string_view line);

// The line that carries a request, line end included.
std::string RemoteRequestLine(const RemoteRequest& request);

// Parses the request number a user typed; nothing when it is not a plain non-negative decimal int.
std::optional<int> ParseRequestNumber(std::string_view text);

} // namespace tp::app
