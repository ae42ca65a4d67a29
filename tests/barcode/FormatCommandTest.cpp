#include "RecordBuffer.h"
#include "support/TempHome.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tp {
namespace {

using test::Record;
using test::Values;

struct CliRun {
    int exitCode = -1;
    std::string out;
};

// Runs tallyport-cli format over `records` given as a file; standard error is dropped.
CliRun RunFormat(const std::string& records, const std::string& options) {
    char path[] = "/tmp/tp-records-XXXXXX";
    const int fd = ::mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, records.data(), records.size()), static_cast<ssize_t>(records.size()));
    ::close(fd);
    const std::string command =
        std::string(TALLYPORT_CLI) + " format " + options + " " + path + " 2>/dev/null";
    CliRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        run.out.append(chunk, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::unlink(path);
    return run;
}

class FormatCommand : public ::testing::Test {
protected:
    test::TempHome home; // no stored settings: the controls' initial states apply
};

TEST_F(FormatCommand, DownloadModeWritesEveryLineWithItsCarriageReturn) {
    const std::string records = Record('F', "0036000291452") + Record('B', "96385074");
    const CliRun run = RunFormat(records, "");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "036000291452\r96385074\r");
}

TEST_F(FormatCommand, ModelSelectsCode128DecodingAndWedgeGivesTheLastLine) {
    const std::string records = Record('K', Values({104, 40, 41})) + Record('K', Values({105, 12, 34}));
    EXPECT_EQ(RunFormat(records, "--model R-4080").out, "HI\r1234\r");
    EXPECT_EQ(RunFormat(records, "--model R-4080 --wedge").out, "1234\n");
    EXPECT_EQ(RunFormat(Record('K', "ABC"), "--model R-4020").out, "ABC\r");
}

TEST_F(FormatCommand, BadArgumentsAreUsageErrors) {
    EXPECT_EQ(RunFormat("", "--model R-9999").exitCode, 2);
    EXPECT_EQ(RunFormat("", "--colour red").exitCode, 2);
    EXPECT_EQ(RunFormat("", "/nonexistent/records").exitCode, 2); // two files
}

} // namespace
} // namespace tp
