// Writer and checker for store_kill_test.sh.
//   store_kill_writer write  : saves round after round (each round one key close that rewrites every
//                              value with the round number) and prints each round once it is saved.
//   store_kill_writer check N: the store must load whole, hold one consistent round >= N, and no
//                              file may have been moved aside as damaged. Prints the stored round.
#include "platform/Store.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* key = "\\Software\\Norvane\\TallyLink";
constexpr int dwordCount = 100;

std::string block(std::uint32_t round) {
    return std::string(300, static_cast<char>(round & 0xFF));
}

int write() {
    std::uint32_t round = 0;
    if (auto existing = tp::StoreKey::Open(key, false))
        round = existing->ReadDWord("round").value_or(0);
    for (;;) {
        ++round;
        auto settings = tp::StoreKey::Open(key, true);
        if (!settings)
            return 1;
        settings->WriteDWord("round", round);
        for (int i = 0; i < dwordCount; ++i)
            settings->WriteDWord("v" + std::to_string(i), round);
        settings->WriteBinary("block", block(round));
        settings->WriteText("text", "round " + std::to_string(round) + " \"\\\r\n\xff");
        if (!settings->Close())
            return 1;
        std::printf("%u\n", round);
        std::fflush(stdout);
    }
}

int fail(const std::string& why) {
    std::printf("BROKEN: %s\n", why.c_str());
    return 1;
}

int check(std::uint32_t committed) {
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/tallyport";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find("damaged") != std::string::npos)
            return fail("store was found damaged: " + entry.path().string());
    auto settings = tp::StoreKey::Open(key, false);
    if (!settings)
        return committed == 0 ? (std::printf("0\n"), 0) : fail("key missing after a saved round");
    const auto round = settings->ReadDWord("round");
    // A writer killed before its first round leaves only the created key.
    if (!round && committed == 0 && settings->ValueNames().empty())
        return std::printf("0\n"), 0;
    if (!round || *round < committed)
        return fail("saved round " + std::to_string(committed) + " lost");
    for (int i = 0; i < dwordCount; ++i)
        if (settings->ReadDWord("v" + std::to_string(i)) != round)
            return fail("value v" + std::to_string(i) + " from another round");
    if (settings->ReadBinary("block") != block(*round) ||
        settings->ReadText("text") != "round " + std::to_string(*round) + " \"\\\r\n\xff")
        return fail("block or text from another round");
    std::printf("%u\n", *round);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write")
        return write();
    if (mode == "check" && argc > 2)
        return check(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    std::fprintf(stderr, "usage: store_kill_writer write | check COMMITTED_ROUND\n");
    return 2;
}
