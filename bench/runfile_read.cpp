// SPDX-License-Identifier: GPL-3.0-or-later
// Reads every "&WW&" value with its time from a run file of 4 000 tick records, the work of one
// curve window. Goal: at most 30 ms per read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_file_format.h"
#include "run_file_reader.h"
#include "run_file_writer.h"

namespace {

constexpr int kTicks = 4000;

// Writes a run file the way the console records a run: one record per minute of plant time.
std::string WriteRunFile(const std::string& folder) {
    runfile::RunFileWriter writer;
    if (!writer.Create(folder, "Bench Béla")) return {};
    bool written = true;
    // The loop stops at the first failed write, and the `&&` chains skip every later write in the
    // same tick, so one failure ends the file early.
    for (int tick = 0; tick < kTicks && written; ++tick) {
        written = writer.WriteLine(runfile::kSeparatorLine) &&
                  writer.WriteLine(runfile::TimeLine(tick * 60.0, 460, "Igényelt teljesítmény"));
        // A message line goes in every 50th tick (ticks 0, 50, … 3950), giving 80 of them among
        // the tick records.
        if (tick % 50 == 0)
            written = written && writer.WriteLine(runfile::MessageLine("Xenon mérgezés növekszik"));
        for (std::size_t i = 0; i < runfile::kValueTags.size(); ++i) {
            const runfile::ValueTag& t = runfile::kValueTags[i];
            // Each tag gets its own value, rising with the tick; tick 10, tag 2 gives 1000 + 3.7 +
            // 2 = 1005.7.
            const double value = 1000.0 + tick * 0.37 + static_cast<double>(i);
            written = written && writer.WriteLine(runfile::ValueLine(
                                     i, runfile::FormatFixed(value, t.width, t.decimals)));
        }
        written = written && writer.Flush();
    }
    // An empty path signals any failure to the caller.
    return written ? writer.Path() : std::string();
}

struct Point {
    double hours;
    double value;
};

std::vector<Point> ReadPoints(runfile::RunFileReader& reader, std::string_view tag) {
    std::vector<Point> points;
    double hours = 0;
    std::string line;
    // Rewinding lets every benchmark iteration reuse the one open reader from the start of the
    // file.
    reader.Rewind();
    while (reader.NextLine(line)) {
        if (runfile::HasTag(line, runfile::kTimeTag)) {
            // The time is carried over to the value lines after it. Values before the first time
            // line get 0 hours, and an unparsable time line keeps the earlier time.
            if (const auto time = runfile::ParseTimeLine(line)) hours = time->Hours();
        } else if (runfile::HasTag(line, tag)) {
            // Values that do not parse are dropped, so the count can be below the number of
            // records.
            if (const auto value = runfile::ParseReal(runfile::FieldAfterTag(line, tag.size()))) {
                points.push_back({hours, *value});
            }
        }
    }
    return points;
}

void BM_ReadOneQuantity(benchmark::State& state) {
    // The process id keeps simultaneous runs from sharing a folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("runfile_read_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = WriteRunFile(folder.string() + "/");
    runfile::RunFileReader reader;
    if (path.empty() || reader.Open(path) != runfile::OpenResult::Ok) {
        state.SkipWithError("could not write the run file");
        std::filesystem::remove_all(folder);
        return;
    }
    std::size_t count = 0;
    for (auto _ : state) {
        const std::vector<Point> points = ReadPoints(reader, "&WW&");
        count = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    // The count comes from the last iteration; every read of the same file should give the same
    // count.
    state.counters["points"] = static_cast<double>(count);
    reader.Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadOneQuantity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
