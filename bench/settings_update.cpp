// The cost of storing every setting (one UpdateWindowsRegistry: all values, one durable save of the
// store) against the floor of any durable save of a file of the same size: write, fsync, rename, and an
// fsync of the folder, without which the rename itself may be lost in a crash.
#include "settings/KeyValue.h"
#include "settings/SettingsModel.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A private config home for the run, removed at exit.
const std::string& BenchHome() {
    static const std::string home = [] {
        char pattern[] = "/tmp/tallyport-bench-XXXXXX";
        const std::string root = ::mkdtemp(pattern);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        ::setenv("HOME", root.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(BenchHome()); });
        return root;
    }();
    return home;
}

void BM_UpdateWindowsRegistry(benchmark::State& state) {
    BenchHome();
    tp::SettingsModel model;
    model.UpdateWindowsRegistry();
    bool eof = true;
    for (auto _ : state) {
        eof = !eof; // one changed setting, so that every pass really saves
        model.SetChecked(tp::ControlId::CheckBox_EOF, eof);
        if (!model.UpdateWindowsRegistry())
            state.SkipWithError("the settings could not be saved");
    }
    state.counters["store_bytes"] =
        static_cast<double>(std::filesystem::file_size(BenchHome() + "/config/tallyport/registry.reg"));
}
BENCHMARK(BM_UpdateWindowsRegistry)->Unit(benchmark::kMicrosecond);

// The store's share: the same values written straight into the key and saved, with no model around them.
void BM_StoreSaveOnly(benchmark::State& state) {
    BenchHome();
    tp::SettingsModel model;
    model.UpdateWindowsRegistry();
    tp::KeyValueList values;
    {
        auto key = model.OpenSettingsKey(false);
        values = tp::ReadAllValues(*key);
    }
    std::uint32_t flip = 0;
    for (auto _ : state) {
        auto key = model.OpenSettingsKey(true);
        for (const auto& value : values)
            tp::WriteValue(*key, value);
        key->WriteDWord("CB-G-EOF", flip ^= 1);
        if (!key->Close())
            state.SkipWithError("the store could not be saved");
    }
}
BENCHMARK(BM_StoreSaveOnly)->Unit(benchmark::kMicrosecond);

void BM_DurableSaveFloor(benchmark::State& state) {
    BenchHome();
    const std::string store = BenchHome() + "/config/tallyport/registry.reg";
    std::size_t size = std::filesystem::exists(store) ? std::filesystem::file_size(store) : 0;
    if (size == 0)
        size = 9000;
    const std::string bytes(size, 'x');
    const std::string path = BenchHome() + "/plain.txt", temp = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0)
            state.SkipWithError("plain save failed");
        const int folder = ::open(BenchHome().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0 || ::fsync(folder) != 0 || ::close(folder) != 0)
            state.SkipWithError("plain folder sync failed");
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_DurableSaveFloor)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
