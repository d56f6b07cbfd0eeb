// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the evaluator's one-pass run table as a run file, then reads every
// point back the way the curve windows, the CSV export and the log do.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "run_file_reader.h"
#include "run_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("fuzz_run_table", 0);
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
        volatile double sum = table.TimeMin() + table.TimeMax();
        for (int q = 0; q < evalcore::kQuantityCount; ++q) {
            for (int p = 0; p < table.PointCount(q); ++p) {
                // Every point is a finite number with a time, and its text is kept.
                if (!std::isfinite(table.Value(q, p)) || !std::isfinite(table.Hours(q, p)))
                    __builtin_trap();
                sum = sum + table.Value(q, p) + static_cast<double>(table.ValueText(q, p).size());
            }
        }
        for (int r = 0; r < table.RecordCount(); ++r) {
            if (const auto hours = table.RecordHours(r)) sum = sum + *hours;
        }
        sum = sum + static_cast<double>(table.Messages().size() + table.ScoreLines().size());
        (void)sum;
    }
    close(fd);
    return 0;
}
