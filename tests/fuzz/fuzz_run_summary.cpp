// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the run summary as a run file: every run it finds must cover its own
// records, and its numbers must be what a grade table can print.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "run_file_reader.h"
#include "run_summary.h"
#include "run_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("fuzz_run_summary", 0);
    if (fd < 0) return 0;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    runfile::RunFileReader reader;
    if (done == size &&
        reader.Open("/proc/self/fd/" + std::to_string(fd)) == runfile::OpenResult::Ok) {
        const evalcore::RunTable table = evalcore::RunTable::Read(reader);
        const auto runs = evalcore::SummariseRuns(table, "fuzz.dat", {"T258", "E258"});
        if (runs.empty()) __builtin_trap();
        int next = 0;
        for (const evalcore::RunSummary& run : runs) {
            // Runs follow each other without gaps and end at the last record.
            if (run.firstRecord != next || run.endRecord < run.firstRecord) __builtin_trap();
            next = run.endRecord;
            if (run.ticks < 0 || run.emergencyShutdowns < 0) __builtin_trap();
            if (!std::isfinite(run.durationHours) || run.durationHours < 0) __builtin_trap();
            if (!std::isfinite(run.hoursAtDemand) || run.hoursAtDemand < 0) __builtin_trap();
            if (run.maxThermalPower && !std::isfinite(run.maxThermalPower->value)) __builtin_trap();
        }
        if (next != table.RecordCount()) __builtin_trap();
    }
    close(fd);
    return 0;
}
