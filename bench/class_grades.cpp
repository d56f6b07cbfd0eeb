// SPDX-License-Identifier: GPL-3.0-or-later
// Grading a class: 30 run files of 7 200 tick records each (about 3 MB a file), written in the
// set-up with the console's run file writer, then loaded, summarised and written as the CSV and
// the HTML page of --grade. Goal on a 2-core machine: at most 1 s for the whole class.
#include "class_grades.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "grade_export.h"
#include "run_file_format.h"
#include "run_file_writer.h"

namespace {

// The class size; BM_GradeClass skips with an error unless grading yields exactly this many rows.
constexpr int kFiles = 30;
constexpr int kTicks = 7200;

// Writes one student's run file: for each tick a separator, a time line at tick * 3600 s, then one
// value line per tag, and finally two score lines. The loops stop at the first failed write.
bool WriteRun(const std::string& folder, int student) {
    runfile::RunFileWriter writer;
    // The name differs per student (100, 101, …), so the 30 files are distinct.
    if (!writer.Create(folder, "Diák " + std::to_string(100 + student))) return false;
    bool written = true;
    for (int tick = 0; tick < kTicks && written; ++tick) {
        written = writer.WriteLine(runfile::kSeparatorLine) &&
                  writer.WriteLine(runfile::TimeLine(tick * 3600.0, 460, "Igényelt teljesítmény"));
        for (std::size_t i = 0; i < runfile::kValueTags.size() && written; ++i) {
            const runfile::ValueTag& tag = runfile::kValueTags[i];
            // The phase shifts 50 ticks per student, and each tag has its own offset. For student
            // 0, tick 0, tag 0 the value is 500 + 400·sin(0) = 500; all values stay within
            // 100…900.
            const double value = 500 + 400 * std::sin((tick + student * 50) / 700.0 + double(i));
            written = writer.WriteLine(
                runfile::ValueLine(i, runfile::FormatFixed(value, tag.width, tag.decimals)));
        }
    }
    // The score lines follow the last tick and are written only if every earlier line was. The
    // second score falls with the student number (2982, 2981, …).
    written = written && writer.WriteLine("&SCW& 3012") &&
              writer.WriteLine("&SCO& " + std::to_string(2982 - student));
    writer.Close();
    // Success needs both the written flag and no failure reported by the writer once it is closed.
    return written && !writer.WriteFailed();
}

// A function-local static, so the 30 files are written once per process, on the first call. The
// folder name carries the process id. Returns an empty string if any file could not be written.
std::string ClassFolder() {
    static const std::string folder = [] {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("class_grades_bench_" + std::to_string(getpid())))
                                     .string() +
                                 "/";
        std::filesystem::create_directories(path);
        for (int student = 0; student < kFiles; ++student) {
            if (!WriteRun(path, student)) return std::string();
        }
        return path;
    }();
    return folder;
}

void BM_GradeClass(benchmark::State& state, bool html) {
    const std::string folder = ClassFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot write the class");
        return;
    }
    // Each iteration loads and grades all 30 files again and writes the whole CSV or HTML page, so
    // the time covers loading, summarising and writing.
    for (auto _ : state) {
        const evalcore::ClassGrades grades = evalcore::GradeFiles(evalcore::GradeInputs({folder}));
        std::ostringstream out;
        if (html) {
            evalcore::WriteGradesHtml(grades, evalcore::NumberLocale::Hungarian, out);
        } else {
            evalcore::WriteGradesCsv(grades, evalcore::NumberLocale::Hungarian, out);
        }
        if (grades.rows.size() != kFiles) state.SkipWithError("not every file graded");
        // Using the output's size keeps the writing from being optimised away.
        benchmark::DoNotOptimize(out.str().size());
    }
}
// Wall time, matching the goal of at most 1 s for the whole class.
BENCHMARK_CAPTURE(BM_GradeClass, csv, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GradeClass, html, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Uses the cached path. If no benchmark ran, this first call writes the class only for it to
    // be removed.
    std::filesystem::remove_all(ClassFolder());
    return 0;
}
