#include "snapshot_list.h"

#include <algorithm>
#include <filesystem>

#include "catalogue.h"
#include "console_texts.h"
#include "snapshot_file.h"

namespace console {

std::vector<SnapshotSummary> ListSnapshots(const std::string& folder) {
    std::vector<SnapshotSummary> list;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".sav") continue;
        const SnapshotRead read = ReadSessionSnapshotFile(entry.path().string());
        if (!read.snapshot) continue;
        const double elapsed = read.snapshot->Model.ElapsedTime;
        const auto hours =
            elapsed > 0 && elapsed < 1e15 ? static_cast<long long>(elapsed / 3600) : 0;
        list.push_back({entry.path().string(), read.snapshot->Info.Operator,
                        std::to_string(hours / 24) + " " + CatalogueText(texts::kDays) + " " +
                            std::to_string(hours % 24) + " " + CatalogueText(texts::kHours),
                        read.snapshot->Info.Saved});
    }
    std::sort(list.begin(), list.end(),
              [](const SnapshotSummary& a, const SnapshotSummary& b) { return a.path < b.path; });
    return list;
}

}  // namespace console
