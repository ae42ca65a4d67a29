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

TEST_F(CliTest, PortsListsTheOpenablePortsOnly) {
    PtyPair first;
    PtyPair third;
    first.LinkAs(home.Ports() + "/COM1");
    third.LinkAs(home.Ports() + "/COM3");
    std::filesystem::create_symlink(home.Ports() + "/nothing-here", home.Ports() + "/COM2");
    const CliRun run = runCli({"ports"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "COM1\nCOM3\n");
    EXPECT_EQ(run.err, "");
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
    EXPECT_EQ(closed.err, "Unable to open COM5\n");
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--model", "R-4050", "--raw", "x.bin"}).exitCode, 2);
    EXPECT_EQ(runCli({"download", "--port", "COM10", "--model", "R-4080", "--raw", "x.bin"}).exitCode, 2);
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--raw", "x.bin"}).exitCode, 2); // no model stored
    EXPECT_EQ(runCli({"download", "--port", "COM1", "--model", "R-4080"}).exitCode, 2);
}

} // namespace
} // namespace tp::test
