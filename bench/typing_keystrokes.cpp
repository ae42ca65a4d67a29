// Cost of turning lines into key events, without any display: TypeString on the recording keyboard
// with its events discarded. Shows what the typing itself adds on top of the X server.
#include "settings/Options.h"
#include "typing/Keyboard.h"
#include "typing/RecordingKeyboardBackend.h"

#include <benchmark/benchmark.h>

namespace {

void typeLines(benchmark::State& state, const std::string& line) {
    std::size_t events = 0;
    tp::RecordingKeyboardBackend keyboard([&events](const tp::RecordedKeyEvent&) { ++events; });
    tp::SetKeyboard(&keyboard);
    tp::OptionsRecord options;
    options.KBTerminator = 13;
    options.FunctionKeyEmulation = true;
    tp::TypingSession typing(options);
    for (auto _ : state)
        typing.TypeString(line);
    tp::SetKeyboard(nullptr);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
    benchmark::DoNotOptimize(events);
}

void BM_TypeScanLine(benchmark::State& state) {
    typeLines(state, "4006381333931\tSCAN-0001\tAbc/xyz");
}
void BM_TypeLatin1Line(benchmark::State& state) {
    typeLines(state, "Gr\xFC\xDF"
                     "e \xE9t\xE9 \xA9 2024");
}

BENCHMARK(BM_TypeScanLine);
BENCHMARK(BM_TypeLatin1Line);

} // namespace

BENCHMARK_MAIN();
