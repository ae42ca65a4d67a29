#include "BlockReader.h"

#include "BlockCodec.h"

namespace tp::scanner {

void BlockReader::feed(std::string_view bytes) {
    m_pending += bytes;
}

void BlockReader::reset() {
    m_pending.clear();
}

std::optional<ReceivedBlock> BlockReader::next() {
    const auto start = m_pending.find(static_cast<char>(Stx));
    if (start == std::string::npos) {
        m_pending.clear();
        return std::nullopt;
    }
    m_pending.erase(0, start);
    std::size_t end = 1;
    while (end < m_pending.size() && end < MaxBlockLength &&
           static_cast<unsigned char>(m_pending[end]) != Etx)
        ++end;
    const bool endFound = end < m_pending.size() && static_cast<unsigned char>(m_pending[end]) == Etx;
    const std::size_t length = endFound ? end + 1 : MaxBlockLength;
    if (length < 2 || m_pending.size() < length + 1)
        return std::nullopt; // wait for the rest and the check byte
    ReceivedBlock block;
    block.number = static_cast<unsigned char>(m_pending[1]);
    if (endFound && length >= 3)
        block.payload = m_pending.substr(2, length - 3);
    block.checkOk = endFound && BlockCheck(std::string_view(m_pending).substr(0, length + 1)) == 0;
    m_pending.erase(0, length + 1);
    return block;
}

} // namespace tp::scanner
