#include "LinkFixture.h"

#include "common/Hex.h"
#include "common/TickSource.h"
#include "link/RecordBuffer.h"
#include "platform/Store.h"
#include "settings/DebugLog.h"

#include <chrono>
#include <sstream>
#include <vector>

namespace tp::test {

std::string BlockHex(std::uint8_t number, const std::string& payload) {
    std::string bytes = "\x82";
    bytes += static_cast<char>(number);
    bytes += payload;
    bytes += '\x83';
    std::uint8_t check = 0;
    for (const char c : bytes)
        check ^= static_cast<std::uint8_t>(c);
    bytes += static_cast<char>(check);
    return HexBytes(bytes);
}

std::string RecordsFromSentHex(const std::string& sentHex) {
    std::istringstream in(sentHex);
    std::vector<std::uint8_t> bytes;
    unsigned value;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    std::string records;
    bool headerSeen = false;
    std::size_t at = 0;
    while (at + 3 < bytes.size() && bytes[at] == 0x82) {
        if (!headerSeen && bytes[at + 1] == 0x01) {
            headerSeen = true; // fixed length, any byte inside
            at += 24;
            continue;
        }
        std::size_t end = at + 2;
        while (end < bytes.size() && bytes[end] != 0x83)
            ++end;
        if (headerSeen) {
            if (end == at + 3 && bytes[at + 2] == 0x04)
                break;
            records += static_cast<char>(bytes[at + 2] | 0x80);
            records.append(bytes.begin() + static_cast<long>(at) + 3, bytes.begin() + static_cast<long>(end));
        }
        at = end + 2; // a request, sent again while the PC was busy, comes before the header
    }
    return records;
}

void LinkFixture::SetUp() {
    options = OptionsRecord{};
    conn = std::make_unique<TConn>(options);
    conn->SetView(&view);
    conn->SetHost(&host);
}

void LinkFixture::TearDown() {
    DebugClose();
    conn.reset();
    scanner.reset();
    SetTickSource({});
}

void LinkFixture::StartScanner(char model, const QStringList& arguments) {
    QStringList all = {"--model", model == 'R' ? "R-4020" : "R-4080"};
    all += arguments;
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1, all);
    ASSERT_TRUE(scanner->Ready());
    options.ScannerModel = ScannerModelFromLetter(static_cast<std::uint8_t>(model));
    ASSERT_TRUE(conn->Connect(1));
}

std::string LinkFixture::RecordBytes() const {
    const auto records = conn->Records();
    return std::string(reinterpret_cast<const char*>(records.data()), records.size());
}

void LinkFixture::EnableDebugLog() {
    auto key = StoreKey::Open("\\Software\\Norvane\\TallyLink", true);
    ASSERT_TRUE(key);
    key->WriteDWord("DBUG", 1);
    ASSERT_TRUE(key->Close());
    DebugOpen();
    ASSERT_TRUE(DebugEnabled());
}

std::string LinkFixture::DebugLogText() const {
    return ReadFile(home.StateHome() + "/tallyport/TLYKDBG.LOG");
}

void LinkFixture::SpeedUpClock(unsigned factor) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    SetTickSource([start, factor] {
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count()) *
                   factor +
               1000000;
    });
}

} // namespace tp::test
