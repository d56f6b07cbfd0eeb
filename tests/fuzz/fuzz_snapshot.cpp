// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a session snapshot. What is accepted must hold every ranged value
// inside its physical range, and write back to a text that reads back to the same text: nothing
// is lost or invented between reading and writing.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "session_snapshot.h"
#include "snapshot_ranges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const console::SnapshotRead read = console::ReadSessionSnapshot(in);
    if (!read.snapshot) {
        // A refusal names a line of the input or the input as a whole.
        if (read.error.line < 0 || static_cast<std::size_t>(read.error.line) > size + 1)
            __builtin_trap();
        return 0;
    }
    for (const console::RangedField& field : console::RangedFields(*read.snapshot))
        if (!(field.value >= field.minimum && field.value <= field.maximum)) __builtin_trap();
    const std::string written = console::WriteSessionSnapshot(*read.snapshot);
    std::istringstream again(written);
    const console::SnapshotRead reread = console::ReadSessionSnapshot(again);
    if (!reread.snapshot || !reread.warnings.empty()) __builtin_trap();
    if (console::WriteSessionSnapshot(*reread.snapshot) != written) __builtin_trap();
    if (reread.snapshot->Info.ClockHours != read.snapshot->Info.ClockHours) __builtin_trap();
    return 0;
}
