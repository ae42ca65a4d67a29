#include "LinkFixture.h"
#include "support/PtyPair.h"

#include <QProcess>
#include <csignal>
#include <filesystem>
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
    EXPECT_EQ(run.err,
              "Warning: TALLYPORT_PORTS=" + typo + " is not a folder; using the PC's own serial ports\n");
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
    EXPECT_EQ(failed.err.rfind("Unable to open COM5\r\nNo serial device stands for COM5.", 0), 0u)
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
    EXPECT_NE(
        run.err.find("\nCommunication Error! Please check connection\r\nand click \"Send Config\" again.\n"),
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
    EXPECT_NE(run.err.find("\nUnable to establish communication with scanner\n"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(raw));
}

TEST_F(CliTest, InterruptCancelsTheWaitForTheScanner) {
    scanner = std::make_unique<VirtualScanner>(home.Ports(), 1, QStringList{"--no-pace"});
    ASSERT_TRUE(scanner->Ready());
    const std::string raw = home.Root() + "/records.bin";
    QProcess cli;
    cli.start(TALLYPORT_CLI,
              {"download", "--port", "COM1", "--model", "R-4080", "--raw", QString::fromStdString(raw)});
    std::string err;
    while (err.find("press download button") == std::string::npos && cli.state() != QProcess::NotRunning) {
        cli.waitForReadyRead(1000);
        err += cli.readAllStandardError().toStdString();
    }
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    CliRun run = finish(cli);
    run.err = err + run.err;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\nUnable to establish communication with scanner\n"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(raw));
}

TEST_F(CliTest, DownloadRefusesWhatItCannotUse) {
    const CliRun closed = runCli({"download", "--port", "COM5", "--model", "R-4080", "--raw", "x.bin"});
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err.rfind("Unable to open COM5\r\nNo serial device stands for COM5.", 0), 0u)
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
