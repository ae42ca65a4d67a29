#include "support/TempHome.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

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

    EXPECT_EQ(runCli({"-V"}).out, version.out);

    for (const QStringList& wrong : {QStringList{}, QStringList{"frobnicate"},
                                     QStringList{"ports", "--bogus"}, QStringList{"--bogus"}}) {
        const CliRun run = runCli(wrong);
        EXPECT_EQ(run.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_NE(run.err.find("Try 'tallyport-cli --help'."), std::string::npos) << run.err;
    }
}

// Help reads well in an 80-column terminal: the program's help names every command, and each command's
// own help (by --help, -h anywhere before --, or "help COMMAND") shows its usage first.
TEST(CliStart, HelpOfTheProgramAndOfEachCommandFitsEightyColumns) {
    TempHome home;
    const auto checkWidth = [](const std::string& text, const std::string& what) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            EXPECT_LE(end - start, 80u) << what << ": " << text.substr(start, end - start);
            start = end + 1;
        }
    };
    // The option table stays a table: after a row ("  --out FILE  ...") come only further rows, lines
    // of its description in their column, or the blank line that ends the table.
    const auto checkOptionTable = [](const std::string& text, const std::string& what) {
        bool inTable = false;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  -", 0) == 0) {
                inTable = true;
                continue;
            }
            if (line.empty()) {
                inTable = false;
            } else if (inTable) {
                EXPECT_EQ(line.find_first_not_of(' '), 22u) << what << ": " << line;
            }
        }
    };
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    checkWidth(help.out, "--help");
    EXPECT_EQ(runCli({"-h"}).out, help.out);

    const std::size_t list = help.out.find("\nCommands:\n") + 11;
    const std::string commands = help.out.substr(list, help.out.find("\n\n", list) - list);
    QStringList names;
    for (const QString& line : QString::fromStdString(commands).split('\n'))
        names << line.trimmed().section(' ', 0, 0);
    EXPECT_GE(names.size(), 14) << commands;
    for (const QString& name : names) {
        const CliRun own = runCli({name, "--help"});
        const std::string what = name.toStdString() + " --help";
        EXPECT_EQ(own.exitCode, 0) << what;
        EXPECT_EQ(own.out.rfind("Usage: tallyport-cli " + name.toStdString() + " ", 0), 0u) << own.out;
        checkWidth(own.out, what);
        checkOptionTable(own.out, what);
        EXPECT_EQ(runCli({"help", name}).out, own.out) << what;
    }
    EXPECT_EQ(runCli({"download", "--port", "COM1", "-h"}).out, runCli({"download", "--help"}).out);
    const CliRun afterEnd = runCli({"type", "--backend", "print", "--", "-h"});
    EXPECT_EQ(afterEnd.exitCode, 0) << afterEnd.err;
    EXPECT_EQ(afterEnd.out.rfind("down ", 0), 0u) << afterEnd.out;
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
