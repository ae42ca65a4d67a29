// Cost of one full settings save as the program does it: open the key, write about a hundred values
// of every kind, close (lock, load, apply, write, fsync, rename, fsync of the folder).
#include "platform/Store.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* settingsKey = "\\Software\\Norvane\\TallyLink";

void writeSettings(tp::StoreKey& key, std::uint32_t round) {
    for (int i = 0; i < 80; ++i)
        key.WriteDWord("CB-X-" + std::to_string(i), (round + static_cast<std::uint32_t>(i)) & 1);
    for (int i = 0; i < 18; ++i)
        key.WriteBinary("ED-X-" + std::to_string(i), "text " + std::to_string(round));
    key.WriteBinary("SG-KB-KEYMAP", std::string(128, static_cast<char>(round)));
    key.WriteText("D", "12/06/26 09:05:07 " + std::to_string(round));
}

void BM_FullSave(benchmark::State& state) {
    std::uint32_t round = 0;
    for (auto _ : state) {
        auto key = tp::StoreKey::Open(settingsKey, true);
        writeSettings(*key, ++round);
        if (!key->Close())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadAll(benchmark::State& state) {
    {
        auto key = tp::StoreKey::Open(settingsKey, true);
        writeSettings(*key, 1);
    }
    for (auto _ : state) {
        auto key = tp::StoreKey::Open(settingsKey, false);
        for (const auto& name : key->ValueNames())
            benchmark::DoNotOptimize(key->SizeOf(name));
    }
}
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A store of its own, so the benchmark never touches the user's settings. Set TMPDIR to measure
    // another file system.
    std::string folder = (std::filesystem::temp_directory_path() / "tallyport-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return 1;
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
