// Feeds arbitrary byte streams to the block receiver: it must end, stay inside its buffer and judge every
// block consistently. The first input byte chooses the block shape and the connection state.
#include "link/FrameReceiver.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class InputSource final : public tp::ByteSource {
public:
    InputSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool NextByte(std::uint8_t& byte) override {
        if (position_ >= size_)
            return false; // the line falls silent
        byte = data_[position_++];
        return true;
    }
    void StartSeen() override { ++starts_; }

    int Starts() const { return starts_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    int starts_ = 0;
};

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const tp::FrameShape shape = (data[0] & 1) != 0 ? tp::FrameShape::UserID : tp::FrameShape::Variable;
    bool connecting = (data[0] & 2) != 0;
    const bool wasConnecting = connecting;

    // On the heap and exactly sized, so the sanitizer sees any step outside it.
    auto buf = std::make_unique<tp::BlockBuffer>();
    std::uint16_t len = 0;
    InputSource source(data + 1, size - 1);
    const std::uint8_t result = tp::ReceiveFrame(source, shape, *buf, len, connecting);

    Require(len <= tp::MaxBlockLength);
    Require(result <= 127 || result >= tp::ResultInvalidNumber);
    Require(source.Starts() <= 1);
    if (result == tp::ResultNoConnection || result == tp::ResultConnectionLost) {
        Require((result == tp::ResultNoConnection) == connecting);
    } else {
        Require(len >= 1 && (*buf)[0] == tp::STX);
        if (shape == tp::FrameShape::UserID)
            Require(len == tp::UserIDBlockLength && connecting == wasConnecting);
        else
            Require(!connecting);
    }
    if (result <= 127) {
        Require((*buf)[len - 1] == tp::ETX && (*buf)[1] == result);
        Require((tp::BlockCheck(*buf, len) ^ (*buf)[len]) == 0);
    }
    return 0;
}
