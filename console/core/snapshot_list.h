#pragma once
// The snapshots a student can resume from, as the resume dialog lists them.
#include <string>
#include <vector>

namespace console {

struct SnapshotSummary {
    std::string path;
    std::string operatorName;   // as typed at sign-in
    std::string simulatedTime;  // "3 nap 18 óra": the clock's days and hours (texts 110, 111)
    std::string saved;          // UTC, "2030-01-02T03:04:05Z"
};

// Every snapshot ("*.sav") in folder that would be resumed, by file name. Refused ones are left
// out; loading one names the reason.
std::vector<SnapshotSummary> ListSnapshots(const std::string& folder);

}  // namespace console
