#include "LinkFixture.h"

#include <QProcess>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tp::test {
namespace {

namespace fs = std::filesystem;

// The two scans every test here stores, and the text file a download of them gives.
constexpr const char* StoredScans = "M ABC123\nF 0036000291452\n";
constexpr const char* TextFile = "ABC123\r\n036000291452\r\n\x1A";

class DownloadOutputTest : public LinkFixture {
protected:
    void StartScannerWithScans() {
        const std::string scans = home.Root() + "/scans.txt";
        WriteFile(scans, StoredScans);
        scanner = std::make_unique<VirtualScanner>(
            home.Ports(), 1,
            QStringList{"--no-pace", "--memory", QString::fromStdString(scans), "--request-repeat", "200"});
        ASSERT_TRUE(scanner->Ready());
    }

    std::string ScannerStatus() {
        scanner->Command("status");
        return scanner->WaitForLine("status:");
    }

    static QStringList DownloadArguments(const QStringList& more) {
        return QStringList{"download", "--port", "COM1", "--model", "R-4080", "--text"} + more;
    }

    // Starts the command and returns once it waits for the scanner, with what it printed so far.
    static std::string StartAndWaitForScanner(QProcess& cli, const QStringList& arguments) {
        cli.start(TALLYPORT_CLI, arguments);
        std::string err;
        while (err.find("press download button") == std::string::npos &&
               cli.state() != QProcess::NotRunning) {
            cli.waitForReadyRead(1000);
            err += cli.readAllStandardError().toStdString();
        }
        return err;
    }

    static std::string Finish(QProcess& cli, std::string err) {
        cli.waitForFinished(-1);
        return err + cli.readAllStandardError().toStdString();
    }

    // The path a "... saved in PATH" line names, or empty.
    static std::string RescuePath(const std::string& err) {
        const std::string marker = "saved in ";
        const std::size_t at = err.find(marker);
        if (at == std::string::npos)
            return {};
        const std::size_t end = err.find('\n', at);
        return err.substr(at + marker.size(), end - at - marker.size());
    }
};

TEST_F(DownloadOutputTest, AnUnwritableOutputStopsTheDownloadBeforeItStarts) {
    StartScannerWithScans();
    ASSERT_NE(ScannerStatus().find("2 scans, 21 bytes"), std::string::npos);
    struct Case {
        QStringList output;
        QString standardOutput;
        std::string message;
    };
    const Case cases[] = {
        {{"--out", QString::fromStdString(home.Root() + "/missing/data.txt")},
         "",
         "Unable to write file data.txt: No such file or directory"},
        {{"--out", QString::fromStdString(home.Root())},
         "",
         "Unable to write file " + fs::path(home.Root()).filename().string() + ": Is a directory"},
        {{"--out", "/dev/full"}, "", "Unable to write file full: No space left on device"},
        {{}, "/dev/full", "Unable to write to standard output: No space left on device"},
    };
    for (const auto& c : cases) {
        QProcess cli;
        if (!c.standardOutput.isEmpty())
            cli.setStandardOutputFile(c.standardOutput);
        cli.start(TALLYPORT_CLI, DownloadArguments(QStringList{"--delete"} + c.output));
        cli.waitForFinished(-1);
        const std::string err = cli.readAllStandardError().toStdString();
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_EQ(err, "tallyport-cli: " + c.message +
                           "\ntallyport-cli: Nothing was downloaded; the scans stay in the scanner.\n");
    }
    EXPECT_EQ(scanner->ReceivedHex(), ""); // the scanner was never asked for anything
    const std::string after = ScannerStatus();
    EXPECT_NE(after.find("2 scans, 21 bytes"), std::string::npos) << after;
}

TEST_F(DownloadOutputTest, AWriteThatFailsAfterTheDeleteLeavesARescueFile) {
    StartScannerWithScans();
    const std::string folder = home.Root() + "/out";
    const QString out = QString::fromStdString(folder + "/data.txt");

    // Without --delete the scans stay in the scanner, and the message says so.
    for (const bool deleteAfter : {false, true}) {
        fs::create_directory(folder);
        QProcess cli;
        std::string err =
            StartAndWaitForScanner(cli, DownloadArguments(deleteAfter ? QStringList{"--delete", "--out", out}
                                                                      : QStringList{"--out", out}));
        fs::remove_all(folder); // the output goes away during the download
        scanner->Command("press-download");
        err = Finish(cli, err);
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_NE(err.find("\ntallyport-cli: Unable to write file data.txt: No such file or directory\n"),
                  std::string::npos)
            << err;
        const std::string done = scanner->WaitForExchangeEnd();
        if (!deleteAfter) {
            EXPECT_EQ(done, "download done: 2 scans, 21 bytes, memory kept");
            EXPECT_NE(err.find("\ntallyport-cli: The scans are still in the scanner's memory.\n"),
                      std::string::npos)
                << err;
            EXPECT_EQ(RescuePath(err), "");
            continue;
        }
        EXPECT_EQ(done, "download done: 2 scans, 21 bytes, memory deleted");
        const std::string rescue = RescuePath(err);
        EXPECT_EQ(rescue.rfind(home.StateHome() + "/tallyport/tallyport-rescue-", 0), 0u) << err;
        EXPECT_EQ(ReadFile(rescue), TextFile);
    }
}

TEST_F(DownloadOutputTest, AReaderThatGoesAwayAfterTheDeleteLeavesARescueFile) {
    StartScannerWithScans();
    const std::string fifo = home.Root() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    QProcess cli;
    cli.setStandardOutputFile(QString::fromStdString(fifo));
    std::string err = StartAndWaitForScanner(cli, DownloadArguments({"--delete"}));
    ::close(reader); // a closed pipe must be an error to report, not a silent end by SIGPIPE
    scanner->Command("press-download");
    err = Finish(cli, err);
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_NE(err.find("\ntallyport-cli: Unable to write to standard output: Broken pipe\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(scanner->WaitForExchangeEnd(), "download done: 2 scans, 21 bytes, memory deleted");
    EXPECT_EQ(ReadFile(RescuePath(err)), TextFile);
}

// Time/Date chosen for an R-4020, then the R-4080: the field falls back to the bar code data, with a
// notice. A setup whose lines carry no bar code data at all downloads without erasing the scanner.
TEST_F(DownloadOutputTest, LinesWithoutBarCodeDataNeverEraseTheScanner) {
    StartScannerWithScans();
    const auto cli = [](const QStringList& arguments) {
        QProcess process;
        process.start(TALLYPORT_CLI, arguments);
        process.waitForFinished(-1);
        return std::make_pair(process.exitCode(), process.readAllStandardOutput().toStdString() +
                                                      process.readAllStandardError().toStdString());
    };
    EXPECT_EQ(cli({"settings", "set", "VA-SCAMOD", "R"}).first, 0);
    EXPECT_EQ(cli({"settings", "set", "CO-FS-F1", "4"}).first, 0);
    const auto changed = cli({"settings", "set", "VA-SCAMOD", "Q"});
    EXPECT_EQ(changed.first, 0);
    EXPECT_NE(
        changed.second.find("Field 1 was set to Time/Date, which only the R-4020 has a clock for. It now "
                            "outputs the bar code data."),
        std::string::npos)
        << changed.second;
    EXPECT_EQ(cli({"settings", "get", "CO-FS-F1"}).second.substr(0, 2), "1\n");

    const std::string out = home.Root() + "/data.txt";
    EXPECT_EQ(cli({"settings", "set", "CO-FS-F1", "2"}).first, 0); // the user ID only
    QProcess download;
    std::string err = StartAndWaitForScanner(
        download, DownloadArguments({"--delete", "--out", QString::fromStdString(out)}));
    scanner->Command("press-download");
    err = Finish(download, err);
    EXPECT_EQ(download.exitCode(), 0) << err;
    EXPECT_NE(err.find("No output field holds the bar code data"), std::string::npos) << err;
    EXPECT_EQ(scanner->WaitForExchangeEnd(), "download done: 2 scans, 21 bytes, memory kept");
}

TEST_F(DownloadOutputTest, AnExistingFileIsReplacedWhole) {
    StartScannerWithScans();
    const std::string out = home.Root() + "/data.txt";
    WriteFile(out, "an older and longer download, replaced only by a complete new one");
    ::chmod(out.c_str(), 0604);
    scanner->Command("press-download");
    QProcess cli;
    cli.start(TALLYPORT_CLI, DownloadArguments({"--out", QString::fromStdString(out)}));
    cli.waitForFinished(-1);
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.readAllStandardOutput().toStdString(), "Serial number: 00012345\nUser ID:         \n");
    EXPECT_EQ(ReadFile(out), TextFile);
    struct stat info {};
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

} // namespace
} // namespace tp::test
