#include "support/TempHome.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace tp::test {
namespace {

// What bash offers for `tallyport-cli WORDS<Tab>`: the completion script sourced in a real bash, the last
// word the one being completed (bash hands "--port=CO" over as "--port" "=" "CO").
std::string complete(const QStringList& words) {
    const QString script = "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); "
                           "_tallyport_cli; printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
    QProcess bash;
    bash.start("bash", QStringList{"-c", script, "bash",
                                   TALLYPORT_SOURCE_DIR "/data/completion/tallyport-cli", TALLYPORT_CLI} +
                           words);
    bash.waitForFinished(-1);
    return bash.readAllStandardOutput().toStdString();
}

std::string lines(const QStringList& words) {
    return words.join('\n').toStdString() + "\n";
}

TEST(CompletionTest, TheFirstWordIsACommandOfTheProgram) {
    // The commands are those the program's own help lists, so the script cannot fall behind.
    QProcess cli;
    cli.start(TALLYPORT_CLI, {"--help"});
    cli.waitForFinished(-1);
    const QString help = QString::fromLatin1(cli.readAllStandardOutput());
    const QString list = help.section("\nCommands:\n", 1).section("\n\n", 0, 0);
    QStringList commands{"--help", "--version", "help"};
    for (const QString& line : list.split('\n'))
        commands << line.trimmed().section(' ', 0, 0);
    commands.sort();
    EXPECT_EQ(complete({""}), lines(commands));
    EXPECT_EQ(complete({"se"}), lines({"send-config", "send-user-id", "set-time", "settings"}));
}

TEST(CompletionTest, OptionsPortsFilesAndSettingNames) {
    TempHome home;
    WriteFile(home.Root() + "/data.txt", "");
    const QString root = QString::fromStdString(home.Root());
    const QStringList ports{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"};
    struct Case {
        QStringList words;
        std::string expected;
    };
    const Case cases[] = {
        {{"download", "--po"}, lines({"--port"})},
        {{"download", "--q"}, lines({"--quiet"})},
        {{"wedge", "--b"}, lines({"--backend"})},
        {{"download", "-p", "COM"}, lines(ports)},
        {{"download", "--port", "=", "COM3"}, lines({"COM3"})},
        {{"ports", "--unlink", "C"}, lines(ports)},
        {{"download", "--port", "COM1", "--out", root + "/da"}, lines({root + "/data.txt"})},
        {{"format", "--model", ""}, lines({"R-4020", "R-4080", "none"})},
        {{"type", "--terminator", "t"}, lines({"tab"})},
        {{"wedge", "--backend", "pr"}, lines({"print"})},
        {{"settings", ""}, lines({"get", "list", "set"})},
        {{"settings", "--options", root + "/data.txt", "set", "RB-G-CRL"}, lines({"RB-G-CRLF"})},
        {{"settings", "get", "RB-G-CRLF", ""}, "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(complete(c.words), c.expected) << c.words.join(' ').toStdString();
}

} // namespace
} // namespace tp::test
