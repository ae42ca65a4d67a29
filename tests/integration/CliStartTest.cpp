#include "support/TempHome.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace tp::test {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(TALLYPORT_CLI, arguments);
    cli.closeWriteChannel();
    cli.waitForFinished(-1);
    return {cli.exitCode(), cli.readAllStandardOutput().toStdString(),
            cli.readAllStandardError().toStdString()};
}

const char* const storeHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink]\n";

TEST(CliStart, VersionHelpAndUsageErrors) {
    TempHome home;
    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Tallyport V1.341\n");

    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("download --port COMn"), std::string::npos);

    for (const QStringList& wrong :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"ports", "--bogus"}}) {
        const CliRun run = runCli(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_NE(run.err.find("Try 'tallyport-cli --help'."), std::string::npos) << run.err;
    }
}

// The command line opens the debug log at start as the window does; a log that cannot be used stops
// it before any work, with the reason, and leaves the store as it was.
TEST(CliStart, DebugLogProblemsStopTheCommandCleanly) {
    struct Case {
        const char* values;
        const char* expected;
    };
    const Case cases[] = {
        {"\"DBUG\"=dword:00000001\n\"DBUGFN\"=\"/no/such/folder/log.txt\"\n",
         "Cannot open file /no/such/folder/log.txt. Program will not run."},
        {"\"DBUG\"=\"yes\"\n", "DBUG"},
        {"\"DBUGFN\"=dword:00000001\n", "DBUGFN"},
    };
    for (const Case& c : cases) {
        TempHome home;
        WriteFile(home.StorePath(), std::string(storeHeader) + c.values + "; end of store\n");
        const std::string before = ReadFile(home.StorePath());
        const CliRun run = runCli({"ports"});
        EXPECT_EQ(run.exitCode, 1) << c.values;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(home.StorePath()), before) << "the store was changed";
    }
}

} // namespace
} // namespace tp::test
