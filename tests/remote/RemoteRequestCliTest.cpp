#include "app/RemoteRequestServer.h"
#include "remote/RemotePeer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace tp {
namespace {

struct CliResult {
    int status = -1;
    std::string err;
};

// tallyport-cli as a user runs it, beside a program that listens in the same process.
class RemoteRequestCliTest : public ::testing::Test {
protected:
    void Listen() {
        server.SetRequestHandler([this](int number) {
            numbers.push_back(number);
            storeWhenAsked = test::ReadFile(home.StorePath());
            return number == 1000;
        });
        ASSERT_TRUE(server.Listen()) << server.Error();
    }
    CliResult Cli(const std::string& arguments) {
        const std::string err = home.Root() + "/err.txt";
        const std::string command = std::string(TALLYPORT_CLI) + " " + arguments + " >/dev/null 2>" + err;
        const int raw = test::WhileServing([&] { return std::system(command.c_str()); });
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(err)};
    }

    test::TempHome home;
    app::RemoteRequestServer server;
    std::vector<int> numbers;
    std::string storeWhenAsked;
};

TEST_F(RemoteRequestCliTest, RemoteRequestExitStatus) {
    const auto none = Cli("remote-request 1000");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tallyport-cli: no Tallyport program is running for this user\n");
    for (const char* bad : {"abc", "-5", "1e3", "4294968296", ""})
        EXPECT_EQ(Cli(std::string("remote-request ") + bad).status, 2) << bad;

    Listen();
    const auto taken = Cli("remote-request 1000");
    EXPECT_EQ(taken.status, 0);
    EXPECT_EQ(taken.err, "");
    const auto ignored = Cli("remote-request 7");
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.err, "tallyport-cli: the running program has nothing to do for this request\n");
    EXPECT_EQ(numbers, (std::vector<int>{1000, 7}));
}

TEST_F(RemoteRequestCliTest, SavingCommandsTellTheRunningProgramAfterTheSave) {
    // Without a program the commands say nothing about it.
    const auto alone = Cli("settings set ED-I-LMIN 11");
    EXPECT_EQ(alone.status, 0);
    EXPECT_EQ(alone.err, "");

    Listen();
    EXPECT_EQ(Cli("settings set ED-I-LMIN 12").status, 0);
    EXPECT_EQ(numbers, std::vector<int>{1000});
    EXPECT_NE(storeWhenAsked.find("\"ED-I-LMIN\"=hex:31,32"), std::string::npos) << storeWhenAsked;

    EXPECT_EQ(Cli("settings set ED-I-LMIN 1").status, 1); // refused value: nothing saved, nothing sent
    EXPECT_EQ(numbers.size(), 1u);

    const std::string options = home.Root() + "/opts.reg";
    ASSERT_EQ(Cli("export-options " + options).status, 0);
    EXPECT_EQ(numbers.size(), 1u); // an export changes no stored setting
    ASSERT_EQ(Cli("import-options " + options).status, 0);
    EXPECT_EQ(numbers, (std::vector<int>{1000, 1000}));
}

} // namespace
} // namespace tp
