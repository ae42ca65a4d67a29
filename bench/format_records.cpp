// Formatting a full scanner memory (32,770 bytes) of mixed records, as after the largest download.
#include "barcode/FormatRecords.h"
#include "settings/WindowStartOptions.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t DataBufSize = 32770;

std::string Record(char letter, const std::string& data) {
    return std::string(1, static_cast<char>(0x80 | letter)) + data;
}

std::vector<std::uint8_t> MixedBuffer() {
    const std::string code128 = {104, 40, 41, 16, 17, 18, 99, 12, 34, 56};
    const std::string records[] = {
        Record('F', "0036000291452"),
        Record('F', "9780306406157"),
        Record('F', "4006381333931"),
        Record('E', "425261"),
        Record('B', "96385074"),
        Record('K', code128),
        Record('M', "+H+E+L+L+O/K1234"),
        Record('N', "A12345B"),
        Record('I', "0123456789"),
        Record('L', "CODE93TEST"),
        Record('T', "123126235958F0036000291452"),
    };
    std::vector<std::uint8_t> buffer;
    for (std::size_t i = 0; buffer.size() < DataBufSize; ++i) {
        const std::string& r = records[i % std::size(records)];
        buffer.insert(buffer.end(), r.begin(), r.end());
    }
    buffer.resize(DataBufSize);
    return buffer;
}

void Run(benchmark::State& state, const tp::OptionsRecord& options, const tp::OutputFormat& format) {
    const auto buffer = MixedBuffer();
    tp::FormatContext context;
    context.SerialNumber = "SN000042";
    context.UserID = "USER0007";
    for (auto _ : state) {
        auto result = tp::FormatRecords(buffer, options, format, context);
        benchmark::DoNotOptimize(result.DownloadText.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_FormatRecordsDefaults(benchmark::State& state) {
    tp::OptionsRecord options = tp::WindowStartOptions();
    options.ScannerModel = tp::ScannerModel::R4080;
    Run(state, options, tp::OutputFormat{});
}
BENCHMARK(BM_FormatRecordsDefaults);

// Every conversion switched on, identifiers, headers and all four fields.
void BM_FormatRecordsEverything(benchmark::State& state) {
    tp::OptionsRecord options = tp::WindowStartOptions();
    options.ScannerModel = tp::ScannerModel::R4080;
    options.GeneralBarcodeID = true;
    options.GeneralHeaderTrailer = false;
    options.TimeStampEnable = true;
    options.TimeStampFormat = 1;
    options.EAN13.ConvertToISBN = true;
    options.UPCE.ToUPCA = true;
    options.UPCA.Header = options.UPCA.Trailer = true;
    options.UPCA.HeaderText = "UPC:";
    options.UPCA.TrailerText = ";";
    options.Code39.FullASCII = options.Code39.StSt = true;
    options.Codabar.StartStop = 3;
    options.ITF.RemoveLdg0 = true;
    tp::OutputFormat format;
    format.Fields = {1, 2, 3, 4};
    format.Separator = ",";
    Run(state, options, format);
}
BENCHMARK(BM_FormatRecordsEverything);

} // namespace

BENCHMARK_MAIN();
