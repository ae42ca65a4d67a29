// Cost of one full settings save as the program does it: open the key, write about a hundred values
// of every kind, close (lock, load, apply, write, fsync, rename, fsync of the folder).
#include "platform/Store.h"

#include <benchmark/benchmark.h>
#include <cstdio>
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

// A store grown to 100,000 values (5 MB and more), either in the settings key alone or spread over
// 10,000 keys of ten values: what one `settings get` costs, that is opening the key (reading and parsing
// the whole file) and looking one value up.
void fillLargeStore(int keys) {
    const std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/tallyport/registry.reg";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string text = "REGEDIT4\n";
    constexpr int values = 100000;
    for (int k = 0; k < keys; ++k) {
        text += "\n[HKEY_CURRENT_USER\\Software\\Norvane\\TallyLink";
        if (k > 0)
            text += "\\Sub" + std::to_string(k);
        text += "]\n";
        for (int v = 0; v < values / keys; ++v)
            text += "\"Value-" + std::to_string(v) + "\"=hex:41,42,43,44,45,46,47,48,49,4A,4B,4C,4D,4E,4F\n";
    }
    text += "\n; end of store\n";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void BM_LargeStoreGet(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    fillLargeStore(keys);
    const std::string lastKey =
        keys > 1 ? std::string(settingsKey) + "\\Sub" + std::to_string(keys - 1) : settingsKey;
    for (auto _ : state) {
        auto key = tp::StoreKey::Open(lastKey, false);
        if (!key || !key->ReadBinary("Value-" + std::to_string(100000 / keys - 1)))
            state.SkipWithError("value not found");
    }
    std::filesystem::remove(std::string(std::getenv("XDG_CONFIG_HOME")) + "/tallyport/registry.reg");
}
BENCHMARK(BM_LargeStoreGet)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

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
