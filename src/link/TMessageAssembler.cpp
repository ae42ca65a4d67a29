#include "link/TMessageAssembler.h"

namespace tp {

std::optional<std::string> TMessageAssembler::Feed(char byte, char startChar, char endChar,
                                                   std::uint16_t appendCount) {
    if (state_ == State::Trailer) {
        text_ += byte;
        if (--countdown_ == 0) {
            state_ = State::Complete;
            return text_;
        }
        return std::nullopt;
    }
    if (byte == startChar) {
        state_ = State::InMessage;
        text_.assign(1, byte);
        return std::nullopt;
    }
    if (state_ != State::InMessage)
        return std::nullopt;
    text_ += byte;
    if (byte == endChar) {
        if (appendCount == 0) {
            state_ = State::Complete;
            return text_;
        }
        state_ = State::Trailer;
        countdown_ = appendCount;
    }
    return std::nullopt;
}

void TMessageAssembler::Reset() {
    state_ = State::Idle;
    countdown_ = 0;
    text_.clear();
}

} // namespace tp
