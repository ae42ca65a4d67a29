#include "LinkFixture.h"
#include "link/ConnMessages.h"
#include "link/RecordBuffer.h"

#include <QTimer>

namespace tp::test {
namespace {

using DownloadTest = LinkFixture;

TEST_F(DownloadTest, FullMemoryFillsTheRecordBufferAcrossBlockNumberWraps) {
    StartScanner('Q', {"--no-pace", "--fill-bytes", "32770"});
    scanner->Command("press-download");
    const auto download = conn->Download();
    ASSERT_TRUE(download);

    EXPECT_NE(scanner->WaitForLine("download done").find("memory kept"), std::string::npos);
    EXPECT_EQ(download->Records.size(), 32770u);
    const std::string sentRecords = RecordsFromSentHex(scanner->SentHex());
    EXPECT_TRUE(RecordBytes() == sentRecords); // too long to print
    const std::string returned(reinterpret_cast<const char*>(download->Records.data()),
                               download->Records.size());
    EXPECT_TRUE(returned == sentRecords);
    EXPECT_EQ(download->Header.SerialNumber, "00012345");
    const std::string received = scanner->ReceivedHex();
    EXPECT_EQ(received.rfind("82 00 4C 83 4D " + BlockHex(1, "\x06") + " " + BlockHex(2, "\x06"), 0), 0u);
    EXPECT_NE(received.find(BlockHex(127, "\x06") + " " + BlockHex(0, "\x06") + " " + BlockHex(1, "\x06")),
              std::string::npos);

    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(view.hides, 1);
    ASSERT_GE(view.infos.size(), 3u);
    EXPECT_EQ(view.infos[0], " Please connect scanner to COM1 and press download button on scanner!");
    EXPECT_EQ(view.infos[1], " reading scanner information ... ");
    EXPECT_EQ(view.infos[2], " downloading data ... ");
    ASSERT_GE(view.titles.size(), 2u);
    EXPECT_EQ(view.titles[view.titles.size() - 2], "100% complete");
    EXPECT_EQ(view.titles.back(), "0% complete"); // reset when the dialog hides
    for (const int percent : view.progress)
        EXPECT_LE(percent, 100);
    EXPECT_TRUE(ui.Texts.empty());
}

TEST_F(DownloadTest, DeleteAfterDownloadAnswersTheEndBlockWithDelete) {
    StartScanner('Q', {"--no-pace", "--fill-bytes", "300"});
    scanner->Command("press-download");
    ASSERT_TRUE(conn->Download(true));
    EXPECT_NE(scanner->WaitForLine("download done").find("memory deleted"), std::string::npos);

    // The end-of-data block is the last one the scanner sent; its number is answered with 'D'.
    const std::string sent = scanner->SentHex();
    const std::string endNumber = sent.substr(sent.size() - 11, 2);
    const std::uint8_t number = static_cast<std::uint8_t>(std::stoi(endNumber, nullptr, 16));
    const std::string received = scanner->ReceivedHex();
    EXPECT_EQ(received.substr(received.size() - 14), BlockHex(number, "D"));
    EXPECT_EQ(received.find(BlockHex(number, "\x06")), std::string::npos);
}

struct FaultCase {
    const char* name;
    QStringList faults;
    const char* message;    // empty: the download succeeds
    std::string lastSent;   // the PC's last block on the line; empty: not checked
    bool slowClock = false; // the fault ends in a 5,000 ms wait
    bool hangUp = false;
};

TEST_F(DownloadTest, EveryLineFaultEndsWithItsMessageAndTheRightAnswer) {
    const FaultCase cases[] = {
        {"bad check byte",
         {"--bad-bcc", "3"},
         "Data transmission error. Check connection!",
         BlockHex(3, "\x15")},
        {"bad header check byte",
         {"--bad-bcc", "1"},
         "Data transmission error. Check connection!",
         BlockHex(1, "\x15")},
        {"lost byte",
         {"--lose-byte", "4"},
         "Data transmission error. Check connection!",
         BlockHex(4, "\x15")},
        {"bad check byte after a wrap",
         {"--bad-bcc", "128", "--fill-bytes", "4000"},
         "Data transmission error. Check connection!",
         BlockHex(0, "\x15")},
        {"repeated block", {"--repeat-block", "3"}, "Unrecoverable protocol error.", BlockHex(3, "\x06")},
        {"silence", {"--silent-from", "3"}, "Connection lost.", BlockHex(2, "\x06"), true},
        {"hang-up", {"--hangup-at", "3"}, "Connection lost.", BlockHex(2, "\x06"), true, true},
        {"noise before every block", {"--noise", "11 22 83"}, "", ""},
        {"scan instead of the request",
         {"--scan-instead-of-request"},
         "Please do not scan barcodes now! To download the data from the scanner\r\nclick the \"Data "
         "Download\" button, then press download button on scanner!",
         ""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ui.Clear();
        SetUp();
        if (c.slowClock)
            SpeedUpClock(50);
        QStringList arguments = {"--no-pace", "--fill-bytes", "600", "--answer-timeout", "300"};
        arguments += c.faults;
        StartScanner('Q', arguments);
        // Pressed once the dialog has reopened the port, which drops what arrived before: a scan sent
        // instead of the request is not sent again.
        QTimer::singleShot(100, [this] { scanner->Command("press-download"); });
        const bool ok = conn->ScannerCmd('L');
        EXPECT_EQ(ok, std::string(c.message).empty());
        EXPECT_EQ(LastMessage(), c.message);
        // A hang-up may add the system's own text for the failed read before the message.
        EXPECT_LE(ui.Texts.size(), c.hangUp ? 2u : 1u);
        if (!c.lastSent.empty()) {
            scanner->WaitForExchangeEnd();
            const std::string received = scanner->ReceivedHex();
            ASSERT_GE(received.size(), c.lastSent.size());
            EXPECT_EQ(received.substr(received.size() - c.lastSent.size()), c.lastSent);
        }
        if (ok) {
            EXPECT_EQ(conn->Records().size(), 600u);
        }
    }
}

TEST_F(DownloadTest, ScanInsteadOfRequestHidesTheDialogAndBeepsTwice) {
    StartScanner('Q', {"--no-pace", "--scan-instead-of-request"});
    // Pressed once the dialog has reopened the port: the reopen drops whatever arrived before, and a
    // scan, unlike the request, is not sent again.
    QTimer::singleShot(100, [this] { scanner->Command("press-download"); });
    EXPECT_FALSE(conn->ScannerCmd('L'));
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(view.hides, 2); // by the download itself, then by the end of the showing
}

TEST_F(DownloadTest, CancelDuringTheFirstWaitEndsWithoutConnection) {
    StartScanner('Q', {"--no-pace"});
    QTimer::singleShot(900, [this] { conn->CancelClick(); });
    EXPECT_FALSE(conn->ScannerCmd('L'));
    EXPECT_EQ(ui.Texts, std::vector<std::string>{"Unable to establish communication with scanner"});
    EXPECT_EQ(scanner->ReceivedHex(), "");
}

TEST_F(DownloadTest, CancelBeforeTheTransactionStartsEndsTheShowing) {
    StartScanner('Q', {"--no-pace"});
    QTimer::singleShot(100, [this] { conn->CancelClick(); });
    EXPECT_FALSE(conn->ScannerCmd('L'));
    EXPECT_TRUE(ui.Texts.empty());
    EXPECT_TRUE(view.infos.empty()); // the timer never ran
}

TEST_F(DownloadTest, AWedgeScanDuringTheDownloadGoesToTheDownloadNotToTheKeyboard) {
    StartScanner('Q', {"--no-pace"});
    QTimer::singleShot(800, [this] { scanner->Command("scan F 0036000291452"); });
    EXPECT_FALSE(conn->ScannerCmd('L'));
    EXPECT_EQ(host.deliveries, 0);
    EXPECT_EQ(host.clears, 0);
    EXPECT_EQ(scanner->WaitForLine("scan "), "scan not answered");
    EXPECT_EQ(scanner->ReceivedHex(), ""); // no 55 55: keyboard mode is off
    EXPECT_EQ(LastMessage().rfind("Please do not scan barcodes now!", 0), 0u);
}

TEST_F(DownloadTest, R4020WakeUpStartsTheDownloadWithoutTheButton) {
    conn->SetR4020Wakeup([] { return true; });
    StartScanner('R', {"--no-pace", "--fill-bytes", "200"});
    ASSERT_TRUE(conn->ScannerCmd('L'));
    scanner->WaitForExchangeEnd();
    EXPECT_EQ(scanner->ReceivedHex().rfind("55 55 82 00 4C 83 4D", 0), 0u);
    EXPECT_EQ(conn->Records().size(), 200u);
}

TEST_F(DownloadTest, MoreRecordsThanTheBufferHoldsFailWithoutOverrunningIt) {
    StartScanner('Q', {"--no-pace", "--fill-bytes", "33000", "--answer-timeout", "300"});
    scanner->Command("press-download");
    EXPECT_FALSE(conn->ScannerCmd('L'));
    EXPECT_EQ(ui.Texts, std::vector<std::string>{RecordBufferFullText});
    EXPECT_LE(conn->Records().size(), DataBufSize);
    EXPECT_GT(conn->Records().size(), DataBufSize - 20);
    // The block that did not fit is not acknowledged.
    scanner->WaitForExchangeEnd();
    const std::string sent = scanner->SentHex();
    const std::string lastNumber = sent.substr(sent.rfind("82 ") + 3, 2);
    const std::string received = scanner->ReceivedHex();
    EXPECT_NE(received.substr(received.size() - 14, 5), "82 " + lastNumber);
}

TEST_F(DownloadTest, DebugLogTracesTheDownload) {
    EnableDebugLog();
    StartScanner('Q', {"--no-pace", "--fill-bytes", "40"});
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('L'));
    const std::string log = DebugLogText();
    std::size_t at = 0;
    for (const char* line : {"TConn.Connect(1);  [Q]", "OK", "-> 41 54 5A 0D 0A", ">>>",
                             "TConn.ScannerCmd(L);", "TConn.download();", "<- 82 00 52 83 53",
                             "-> 82 00 4C 83 4D", "TConn.download(): error == 0", "TConn.download(): end;"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
}

TEST_F(DownloadTest, EmptyMemoryEndsOkWithNoRecords) {
    StartScanner('Q', {"--no-pace"});
    scanner->Command("press-download");
    ASSERT_TRUE(conn->ScannerCmd('L'));
    EXPECT_EQ(conn->Records().size(), 0u);
    for (const std::string& title : view.titles)
        EXPECT_EQ(title, "0% complete");
}

} // namespace
} // namespace tp::test
