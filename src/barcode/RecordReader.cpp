#include "barcode/RecordReader.h"

namespace tp {
namespace {

constexpr std::uint8_t LeadBit = 0x80;

char LetterOf(std::uint8_t byte) {
    return static_cast<char>(byte & 0x7F);
}

std::string_view View(std::span<const std::uint8_t> buffer, std::size_t from, std::size_t to) {
    return {reinterpret_cast<const char*>(buffer.data()) + from, to - from};
}

} // namespace

RawRecord ReadRecord(std::span<const std::uint8_t> buffer, std::size_t& pos) {
    RawRecord record;
    const std::size_t end = buffer.size();
    if (pos >= end)
        return record;
    record.Letter = LetterOf(buffer[pos++]);

    auto isData = [&](std::size_t at) { return at < end && (buffer[at] & LeadBit) == 0; };

    if (record.Letter == LetterTimeStamped || record.Letter == LetterTimeStampedAlt) {
        const std::size_t start = pos;
        while (pos - start < TimeStampLength && isData(pos))
            ++pos;
        // Complete only with 12 characters and the bar code's letter following inside the buffer.
        if (pos - start == TimeStampLength && isData(pos))
            record.TimeStamp = View(buffer, start, pos);
        if (pos < end)
            record.Letter = LetterOf(buffer[pos++]);
    }

    const std::size_t dataStart = pos;
    while (isData(pos))
        ++pos;
    record.Data = View(buffer, dataStart, pos);
    return record;
}

} // namespace tp
