// Download of a memory that fills the record buffer from the paced virtual scanner, at 9600 and 2400 baud.
// Reports how close the transfer comes to the line's own speed and how fast each data block is answered.
//
// Counters:
//   ratio        measured time / wire time, wire time = every byte both ways x 10 / baud. On a pty the
//                PC's own bytes cost no line time, so this reads low.
//   ratio_line   (measured time + the PC's bytes x 10 / baud) / wire time: the figure a real line would
//                show, since there the PC's answers travel at the line rate too.
//   ack_median_us, ack_p99_us   from the last byte of a data block to the first byte of its ACK.
//   ack_total_s  the sum of those turnarounds: the PC's share of the time beyond the line's.
//   ratio_pc     ratio_line without the scanner's gaps: the PC side's own figure.
//   scanner_gaps_s   the virtual scanner's own share: from each ACK to the next block's first byte.
#include "link/RecordBuffer.h"
#include "link/TConn.h"
#include "settings/Options.h"
#include "support/QtBenchmarkMain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TraceLine {
    double seconds = 0;
    bool fromScanner = false;
    std::vector<unsigned> bytes;
};

std::vector<TraceLine> readTrace(const std::string& path) {
    std::ifstream file(path);
    std::vector<TraceLine> lines;
    std::string text;
    while (std::getline(file, text)) {
        std::istringstream in(text);
        TraceLine line;
        std::string direction;
        in >> line.seconds >> direction;
        if (direction != "TX" && direction != "RX")
            continue;
        line.fromScanner = direction == "TX";
        unsigned value;
        while (in >> std::hex >> value)
            line.bytes.push_back(value);
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Figures {
    double measured = 0;
    double wire = 0;
    double pcLineTime = 0;
    std::vector<double> turnarounds; // seconds
    double scannerGaps = 0;          // from an ACK to the first byte of the next block
};

Figures analyse(const std::vector<TraceLine>& trace, int baud) {
    Figures figures;
    const double byteTime = 10.0 / baud;
    // The exchange starts with the request the PC took: the last one before the PC's first byte (its
    // download command). The PC writes byte by byte, so its blocks may arrive split over several lines.
    std::size_t first = 0;
    for (std::size_t i = 0; i < trace.size() && trace[i].fromScanner; ++i)
        first = i;
    double start = trace[first].seconds - trace[first].bytes.size() * byteTime; // stamped after its last byte
    double end = start;
    std::size_t scannerBytes = 0;
    std::size_t pcBytes = 0;
    for (std::size_t i = first; i < trace.size(); ++i) {
        const TraceLine& line = trace[i];
        (line.fromScanner ? scannerBytes : pcBytes) += line.bytes.size();
        end = line.seconds;
        // A data block (not the header, not the end of data) is answered by the next line: its ACK.
        if (line.fromScanner && i + 1 < trace.size() && !trace[i + 1].fromScanner && line.bytes.size() > 5 &&
            line.bytes.size() != 24)
            figures.turnarounds.push_back(trace[i + 1].seconds - line.seconds);
        if (!line.fromScanner && i + 1 < trace.size() && trace[i + 1].fromScanner)
            figures.scannerGaps +=
                std::max(0.0, trace[i + 1].seconds -
                                  static_cast<double>(trace[i + 1].bytes.size()) * byteTime - line.seconds);
    }
    figures.measured = end - start;
    figures.wire = static_cast<double>(scannerBytes + pcBytes) * byteTime;
    figures.pcLineTime = static_cast<double>(pcBytes) * byteTime;
    return figures;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void BM_DownloadFullMemory(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QTemporaryDir folder;
        const std::string ports = folder.path().toStdString();
        ::setenv("TALLYPORT_PORTS", ports.c_str(), 1);
        const std::string tracePath = ports + "/trace.txt";
        const char* model = baud == 9600 ? "R-4020" : "R-4080";
        QProcess scanner;
        scanner.start(TALLYPORT_SCANNER, {"--link", QString::fromStdString(ports + "/COM1"), "--model", model,
                                          "--baud", QString::number(baud), "--fill-bytes", "32770", "--trace",
                                          QString::fromStdString(tracePath), "--request-repeat", "200",
                                          "--script", "press-download"});
        while (!scanner.canReadLine() && scanner.waitForReadyRead(-1)) {
        }

        tp::OptionsRecord options;
        options.ScannerModel = baud == 9600 ? tp::ScannerModel::R4020 : tp::ScannerModel::R4080;
        bool downloaded = false;
        {
            tp::TConn conn(options); // closed before the scanner hangs up its end of the line
            downloaded = conn.Connect(1) && conn.ScannerCmd('L') && conn.Records().size() == tp::DataBufSize;
        }
        scanner.write("quit\n");
        scanner.waitForFinished(-1);
        if (!downloaded) {
            state.SkipWithError("download failed");
            break;
        }

        const Figures figures = analyse(readTrace(tracePath), baud);
        state.SetIterationTime(figures.measured);
        state.counters["ratio"] = figures.measured / figures.wire;
        state.counters["ratio_line"] = (figures.measured + figures.pcLineTime) / figures.wire;
        state.counters["wire_s"] = figures.wire;
        state.counters["blocks"] = static_cast<double>(figures.turnarounds.size());
        state.counters["ack_median_us"] = percentile(figures.turnarounds, 0.5) * 1e6;
        state.counters["ack_p99_us"] = percentile(figures.turnarounds, 0.99) * 1e6;
        double turnaroundSum = 0;
        for (const double t : figures.turnarounds)
            turnaroundSum += t;
        state.counters["ack_total_s"] = turnaroundSum;
        state.counters["scanner_gaps_s"] = figures.scannerGaps;
        // The line figure without the virtual scanner's own delays: what the PC side costs.
        state.counters["ratio_pc"] =
            (figures.measured - figures.scannerGaps + figures.pcLineTime) / figures.wire;
    }
}
BENCHMARK(BM_DownloadFullMemory)
    ->Arg(9600)
    ->Arg(2400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksInQtApplication(argc, argv);
}
