// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A snapshot of a console session: everything a run needs to go on exactly where it stood (the
// plant model, the panel, the run-control values) and the run file it was recording into.
// Written as text (snapshot_text.h; docs/snapshots.md) and read back whole or not at all.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panel_model.h"
#include "plant_model.h"
#include "run_control.h"
#include "snapshot_text.h"

namespace console {

inline constexpr std::int32_t kSnapshotVersion = 1;

// [snapshot] ClockHours: the whole hours the panel's clock showed (the time of the last tick
// record), so the resume list reads only the file's head. Written when the clock shows a time;
// a snapshot without it is read as well.
inline constexpr std::string_view kClockHoursKey = "ClockHours";
inline constexpr std::int64_t kMaxClockHours = 1'000'000'000'000;

// The [snapshot] section: what the file is and which run file it continues.
struct SnapshotInfo {
    std::int32_t Version = kSnapshotVersion;
    std::string Operator;               // the operator's name as typed at sign-in
    std::string Saved;                  // when it was written, UTC, "2024-05-01T12:00:00Z"
    std::string RunFile;                // the run file's name in the data folder; empty: none
    std::uint64_t RunFileSize = 0;      // bytes, when the snapshot was written
    std::uint64_t RunFileTailHash = 0;  // runfile::Fnv1a64 of its last 4 KiB then
    std::optional<std::int64_t> ClockHours;
};

struct SessionSnapshot {
    SnapshotInfo Info;
    RunControl Run;
    PanelModel Panel;
    PlantModel Model;
};

// The snapshot as text.
std::string WriteSessionSnapshot(const SessionSnapshot& snapshot);

// A snapshot read from text: the snapshot when it was accepted, else the refusal. Unknown
// sections and keys are skipped and listed.
struct SnapshotRead {
    std::optional<SessionSnapshot> snapshot;
    SnapshotError error;
    std::vector<SnapshotWarning> warnings;
};
SnapshotRead ReadSessionSnapshot(std::istream& in);

}  // namespace console
