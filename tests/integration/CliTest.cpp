#include "LinkFixture.h"
#include "support/PtyPair.h"

#include <QProcess>
#include <csignal>
#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace tp::test {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun finish(QProcess& cli) {
    cli.closeWriteChannel();
    cli.waitForFinished(-1);
    return {cli.exitCode(), cli.readAllStandardOutput().toStdString(),
            cli.readAllStandardError().toStdString()};
}

CliRun runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(TALLYPORT_CLI, arguments);
    return finish(cli);
}

using CliTest = LinkFixture;

TEST_F(CliTest, PortsListsEachLinkWithItsDeviceAndWhyItCannotBeOpened) {
    PtyPair first;
    PtyPair third;
    first.LinkAs(home.Ports() + "/COM1");
    third.LinkAs(home.Ports() + "/COM3");
    const std::string gone = home.Ports() + "/nothing-here";
    std::filesystem::create_symlink(gone, home.Ports() + "/COM2");
    const CliRun run = runCli({"ports"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "COM1  " + first.SlavePath() + "  (link " + home.Ports() + "/COM1)\n" + "COM2  " +
                           gone + "  (link " + home.Ports() + "/COM2)\n" +
                           "      cannot be opened: COM2 is linked to " + gone +
                           ", which does not exist. Is the adapter plugged in?\n" + "COM3  " +
                           third.SlavePath() + "  (link " + home.Ports() + "/COM3)\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, PortsLinkKeepsADeviceOnAName) {
    PtyPair pty;
    EXPECT_EQ(runCli({"ports", "--link", "COM4", QString::fromStdString(pty.SlavePath())}).out,
              "COM4 -> " + pty.SlavePath() + "\n");
    EXPECT_EQ(std::filesystem::read_symlink(home.Ports() + "/COM4"), pty.SlavePath());
    EXPECT_EQ(runCli({"ports", "--link", "COM4", QString::fromStdString(home.Root())}).exitCode, 1);
    EXPECT_EQ(runCli({"ports", "--unlink", "COM4"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home.Ports() + "/COM4")));
    EXPECT_EQ(runCli({"ports", "--unlink", "COM4"}).exitCode, 1);
    EXPECT_EQ(runCli({"ports", "--link", "COM0", "/dev/null"}).exitCode, 2);
}

TEST_F(CliTest, PortsVariableThatIsNoFolderIsWarnedAboutOnce) {
    // Linking opens nothing, so the fallback to the PC's own ports never touches real hardware here.
    const std::string typo = home.Root() + "/prots";
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYPORT_PORTS", QString::fromStdString(typo));
    cli.setProcessEnvironment(environment);
    cli.start(TALLYPORT_CLI, {"ports", "--link", "COM7", "/dev/null"});
    const CliRun run = finish(cli);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "tallyport-cli: warning: TALLYPORT_PORTS=" + typo +
                           " is not a folder; using the PC's own serial ports\n");
    EXPECT_EQ(std::filesystem::read_symlink(home.ConfigHome() + "/tallyport/ports/COM7"), "/dev/null");
}

TEST_F(CliTest, DownloadWritesTheRecordBufferAndPrintsTheHeader) {
    scanner = std::make_unique<VirtualScanner>(
        home.Ports(), 2,
        QStringList{"--no-pace", "--fill-bytes", "500", "--serial", "SN;00042", "--user-id", "CLIUSER1",
                    "--request-repeat", "200", "--script", "press-download"});
    ASSERT_TRUE(scanner->Ready());
    const std::string raw = home.Root() + "/records.bin";
    const CliRun run =
        runCli({"download", "--port", "COM2", "--model", "R-4080", "--raw", QString::fromStdString(raw)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Serial number: SNK00042\nUser ID: CLIUSER1\n");
    scanner->WaitForExchangeEnd();
    const std::string records = ReadFile(raw);
    EXPECT_EQ(records.size(), 500u);
    EXPECT_TRUE(records == RecordsFromSentHex(scanner->SentHex()));
    EXPECT_NE(run.err.find("100% complete"), std::string::npos);
}

TEST_F(CliTest, DownloadQuietPrintsOnlyErrors) {
    scanner =
        std::make_unique<VirtualScanner>(home.Ports(), 2,
                                         QStringList{"--no-pace", "--fill-bytes", "300", "--request-repeat",
                                                     "200", "--script", "press-download"});
    ASSERT_TRUE(scanner->Ready());
    const std::string raw = home.Root() + "/records.bin";
    const CliRun run = runCli(
        {"download", "--port", "COM2", "--model", "R-4080", "--quiet", "--raw", QString::fromStdString(raw)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadFile(raw).size(), 300u);

    const CliRun failed = runCli({"download", "--port", "COM5", "--model", "R-4080", "--quiet"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err.rfind("tallyport-cli: Unable to open COM5\nNo serial device stands for COM5.", 0),
              0u)
        << failed.err;
}

TEST_F(CliTest, DownloadFormatsTheLinesAsTheDataFileAndDeletesTheMemory) {
    const std::string scans = home.Root() + "/scans.txt";
    WriteFile(scans, "M ABC123\nF 0036000291452\n");
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1,
                                               QStringList{"--no-pace", "--memory",
                                                           QString::fromStdString(scans), "--request-repeat",
                                                           "200", "--script", "press-download"});
    ASSERT_TRUE(scanner->Ready());
    const std::string out = home.Root() + "/data.txt";
    const CliRun run = runCli({"download", "--port", "COM1", "--model", "R-4080", "--delete", "--text",
                               "--out", QString::fromStdString(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(out), "ABC123\r\n036000291452\r\n\x1A"); // UPC-A in its EAN-13 form
    // The delete block must reach the scanner although the command closes the port right after it.
    EXPECT_EQ(scanner->WaitForExchangeEnd(), "download done: 2 scans, 21 bytes, memory deleted");
}

TEST_F(CliTest, SendUserIdThenReadConfigRoundTrip) {
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1,
                                               QStringList{"--no-pace", "--request-repeat", "200"});
    ASSERT_TRUE(scanner->Ready());
    scanner->Command("press-download");
    const CliRun sent = runCli({"send-user-id", "--port", "COM1", "--model", "R-4080", "--user-id", "AB12"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    EXPECT_EQ(scanner->WaitForExchangeEnd(), "command U done: user ID \"AB12    \"");
    scanner->Command("press-download");
    const CliRun read = runCli({"read-config", "--port", "COM1", "--model", "R-4080"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "Serial number: 00012345\nUser ID: AB12    \nFirmware: 1.05\n"
                        "Configuration: 40 06 40 01 40 06 40 06 C0 3F 04 00 00 00 43 4F\n");
}

TEST_F(CliTest, FailedCommandPrintsTheWindowsMessage) {
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1, QStringList{"--no-pace"});
    ASSERT_TRUE(scanner->Ready());
    const CliRun run = runCli({"send-config", "--port", "COM1", "--model", "R-4080", "--first-wait", "300"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\ntallyport-cli: Communication Error! Please check connection\nand click \"Send "
                           "Config\" again.\n"),
              std::string::npos)
        << run.err;
}

TEST_F(CliTest, FailedDownloadPrintsTheMessageAndWritesNothing) {
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1, QStringList{"--no-pace"});
    ASSERT_TRUE(scanner->Ready());
    const std::string raw = home.Root() + "/records.bin";
    const CliRun run = runCli({"download", "--port", "COM1", "--model", "R-4020", "--first-wait", "300",
                               "--raw", QString::fromStdString(raw)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\ntallyport-cli: Unable to establish communication with scanner\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(raw));
}

// Ctrl+C and SIGTERM cancel a download while it waits for the scanner: the run says so and ends with
// the status of that signal, writes nothing, and the scanner keeps its memory for the next download.
TEST_F(CliTest, SignalCancelsTheWaitAndKeepsTheScannersMemory) {
    const std::string scans = home.Root() + "/scans.txt";
    WriteFile(scans, "M ABC123\n");
    scanner = std::make_unique<VirtualScanner>(
        home.Ports(), 1,
        QStringList{"--no-pace", "--memory", QString::fromStdString(scans), "--request-repeat", "200"});
    ASSERT_TRUE(scanner->Ready());
    const std::string out = home.Root() + "/data.txt";
    const QStringList download{"download", "-p",     "COM1",
                               "--model",  "R-4080", "--delete",
                               "--text",   "-o",     QString::fromStdString(out)};
    for (const auto& [signal, status, message] :
         {std::tuple{SIGINT, 130, "tallyport-cli: cancelled by Ctrl+C\n"},
          std::tuple{SIGTERM, 143, "tallyport-cli: cancelled by SIGTERM\n"}}) {
        QProcess cli;
        cli.start(TALLYPORT_CLI, download);
        std::string err;
        while (err.find("press download button") == std::string::npos &&
               cli.state() != QProcess::NotRunning) {
            cli.waitForReadyRead(1000);
            err += cli.readAllStandardError().toStdString();
        }
        ::kill(static_cast<pid_t>(cli.processId()), signal);
        CliRun run = finish(cli);
        run.err = err + run.err;
        EXPECT_EQ(run.exitCode, status) << run.err;
        EXPECT_EQ(run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1), message) << run.err;
        EXPECT_EQ(run.err.find("Unable to establish"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    scanner->Command("press-download");
    const CliRun kept = runCli(download);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(ReadFile(out), "ABC123\r\n\x1A");
    EXPECT_EQ(scanner->WaitForExchangeEnd(), "download done: 1 scans, 7 bytes, memory deleted");
}

// The forms a user types: both spellings of a value, short options alone and grouped, a device path
// instead of a COM name, and the mistakes, each with its message and the usage status.
TEST_F(CliTest, OptionFormsAndDevicePaths) {
    scanner = std::make_unique<VirtualScanner>(
        home.Ports(), 3, QStringList{"--no-pace", "--fill-bytes", "40", "--request-repeat", "200"});
    ASSERT_TRUE(scanner->Ready());
    const QString device = QString::fromStdString(std::filesystem::read_symlink(home.Ports() + "/COM3"));
    const QString raw = QString::fromStdString(home.Root() + "/records.bin");
    struct Case {
        QStringList arguments;
        int status;
        std::string err; // what standard error starts with
    };
    const std::vector<Case> cases = {
        {{"download", "--port=COM3", "--model=R-4080", "--raw=" + raw}, 0, "Please connect scanner to COM3"},
        {{"download", "--port", device, "--model", "R-4080", "--raw", raw},
         0,
         "Please connect scanner to " + device.toStdString()},
        {{"download", "-p", "COM3", "-q", "--model", "R-4080", "--raw", raw}, 0, ""},
        {{"download", "-qpCOM3", "--model", "R-4080", "--raw", raw}, 0, ""},
        {{"download", "--model", "R-4080", "--raw", raw, "-p=COM3", "--quiet"}, 0, ""},
        {{"download", "--port", "COM3", "--bogus"},
         2,
         "tallyport-cli: unknown option '--bogus'\nTry 'tallyport-cli --help'.\n"},
        {{"download", "-x", "--port", "COM3"}, 2, "tallyport-cli: unknown option '-x'\n"},
        {{"download", "--model", "R-4080", "--port"}, 2, "tallyport-cli: missing value after '--port'\n"},
        {{"download", "--port", "COM3", "--quiet=yes"},
         2,
         "tallyport-cli: unexpected value after '--quiet'\n"},
        {{"download", "--port", "ttyUSB0", "--model", "R-4080"},
         2,
         "tallyport-cli: --port takes COM1..COM9 or a device path such as /dev/ttyUSB0, not 'ttyUSB0'\n"},
        {{"download", "--port", "/no/such/tty", "--model", "R-4080", "--raw", raw},
         1,
         "tallyport-cli: Unable to open /no/such/tty\nThere is no device at /no/such/tty."},
        {{"--port", "COM3", "download"},
         2,
         "tallyport-cli: unknown option '--port' (a command comes first)\n"},
    };
    for (const Case& c : cases) {
        const std::string line = c.arguments.join(' ').toStdString();
        std::filesystem::remove(raw.toStdString());
        if (c.status == 0)
            scanner->Command("press-download");
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.status) << line << "\n" << run.err;
        if (c.err.empty())
            EXPECT_EQ(run.err, "") << line;
        else
            EXPECT_NE(run.err.find(c.err), std::string::npos) << line << "\n" << run.err;
        if (c.status != 0)
            continue;
        EXPECT_EQ(run.out, c.err.empty() ? "" : "Serial number: 00012345\nUser ID:         \n") << line;
        EXPECT_EQ(ReadFile(raw.toStdString()).size(), 40u) << line;
        scanner->WaitForExchangeEnd();
    }
    // The stored port stays a COM name: a device given for one run is not stored.
    EXPECT_EQ(ReadFile(home.StorePath()).find("/dev/"), std::string::npos);
}

TEST_F(CliTest, DownloadRefusesWhatItCannotUse) {
    const CliRun closed = runCli({"download", "--port", "COM5", "--model", "R-4080", "--raw", "x.bin"});
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err.rfind("tallyport-cli: Unable to open COM5\nNo serial device stands for COM5.", 0),
              0u)
        << closed.err;
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--model", "R-4050", "--raw", "x.bin"}).exitCode, 2);
    EXPECT_EQ(runCli({"download", "--port", "COM10", "--model", "R-4080", "--raw", "x.bin"}).exitCode, 2);
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--raw", "x.bin"}).exitCode, 2); // no model stored
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--model", "R-4080", "--raw", "x.bin", "--out", "y.txt"})
                  .exitCode,
              2);
}

} // namespace
} // namespace tp::test
