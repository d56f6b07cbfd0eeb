// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The snapshots a student can resume from, as the resume dialog lists them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

struct SnapshotSummary {
    std::string path;
    std::string operatorName;   // as typed at sign-in
    std::string simulatedTime;  // "3 nap 18 óra": the clock's days and hours (texts 110, 111)
    std::string saved;          // UTC, "2030-01-02T03:04:05Z"
};

// Every snapshot ("*.sav") in folder whose [snapshot] section reads: only the head of each file
// is read, so a long campaign's snapshots list at once. The ones of currentOperator come first,
// then the others by operator; each operator's newest first. One refused further on is listed;
// loading it names the reason.
std::vector<SnapshotSummary> ListSnapshots(const std::string& folder,
                                           const std::string& currentOperator = {});

// The whole hours the panel's clock caption shows ("Idő: 3 nap 18 óra": 90): its first two
// numbers taken as days and hours. Empty when it holds no such numbers.
std::optional<std::int64_t> ClockHoursOfCaption(std::string_view caption);

}  // namespace console
