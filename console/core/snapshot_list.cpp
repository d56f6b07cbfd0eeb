// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_list.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>

#include "catalogue.h"
#include "console_texts.h"
#include "session_snapshot.h"
#include "snapshot_file.h"

namespace console {

namespace {

// Enough for the [snapshot] section of any snapshot the console writes.
constexpr std::size_t kHeadBytes = 64 * 1024;

// Example: 50 hours gives 50 / 24 = 2 and 50 % 24 = 2, so "2 <days text> 2 <hours text>" with the
// words from the catalogue.
std::string ClockText(std::int64_t hours) {
    return std::to_string(hours / 24) + " " + CatalogueText(texts::kDays) + " " +
           std::to_string(hours % 24) + " " + CatalogueText(texts::kHours);
}

// The [snapshot] section alone: the text up to the next section header.
std::optional<SnapshotSection> InfoSection(const std::string& head) {
    // Cuts the head before the second line that starts with '[', keeping that newline. The piece
    // must parse and hold exactly one section, named "snapshot". A head without a second such line
    // is refused, so a section cut off at kHeadBytes is never read half.
    const std::size_t first = head.find("\n[");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = head.find("\n[", first + 2);
    if (second == std::string::npos) return std::nullopt;  // cut short, or nothing after it
    std::istringstream in(head.substr(0, second + 1));
    SnapshotDocument document;
    if (ParseSnapshotText(in, document)) return std::nullopt;
    const auto it = document.sections.find("snapshot");
    if (it == document.sections.end() || document.sections.size() != 1) return std::nullopt;
    return it->second;
}

// Returns the raw text; the quoted values still need UnquoteSnapshotString.
std::optional<std::string> Value(const SnapshotSection& section, std::string_view key) {
    const auto it = section.entries.find(key);
    if (it == section.entries.end()) return std::nullopt;
    return it->second.value;
}

// The summary from the head of the file at path; empty when its [snapshot] section does not
// read as this version's.
std::optional<SnapshotSummary> Summary(const std::string& path) {
    const std::optional<std::string> head = ReadFileHead(path, kHeadBytes);
    if (!head) return std::nullopt;
    const std::optional<SnapshotSection> info = InfoSection(*head);
    if (!info) return std::nullopt;
    const std::optional<std::string> version = Value(*info, "Version");
    const std::optional<std::string> name = Value(*info, "Operator");
    const std::optional<std::string> saved = Value(*info, "Saved");
    // Version must parse in 0..INT32_MAX and equal kSnapshotVersion, so files of another version
    // are left out of the list rather than shown.
    if (!version || ParseSnapshotInteger(*version, 0, std::numeric_limits<std::int32_t>::max()) !=
                        kSnapshotVersion)
        return std::nullopt;
    const std::optional<std::string> operatorName = name ? UnquoteSnapshotString(*name) : name;
    const std::optional<std::string> savedTime = saved ? UnquoteSnapshotString(*saved) : saved;
    // Both Operator and Saved must be present and unquote, or the file is left out.
    if (!operatorName || !savedTime) return std::nullopt;

    std::optional<std::int64_t> hours;
    // A ClockHours value outside 0..kMaxClockHours counts as absent and leads to the full read
    // below.
    if (const std::optional<std::string> clock = Value(*info, kClockHoursKey))
        hours = ParseSnapshotInteger(*clock, 0, kMaxClockHours);
    if (!hours) {
        // Written before the clock was kept in the head: the panel's caption in the whole file.
        const SnapshotRead read = ReadSessionSnapshotFile(path);
        if (!read.snapshot) return std::nullopt;
        hours = ClockHoursOfCaption(read.snapshot->Panel.Id1Caption);
        // With no usable caption, ElapsedTime is divided by 3600 and truncated, e.g. 9000 gives 2.
        if (!hours) hours = static_cast<std::int64_t>(read.snapshot->Model.ElapsedTime / 3600);
    }
    return SnapshotSummary{path, *operatorName, ClockText(*hours), *savedTime};
}

}  // namespace

// Takes the first two digit runs in the caption as days and hours, e.g. "Day 3, 05:40" gives 3 and
// 5 and returns 3 * 24 + 5 = 77. The third run, 40, is never scanned.
std::optional<std::int64_t> ClockHoursOfCaption(std::string_view caption) {
    std::int64_t numbers[2] = {0, 0};
    std::size_t found = 0;
    for (std::size_t i = 0; i < caption.size() && found < 2;) {
        if (caption[i] < '0' || caption[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < caption.size() && caption[end] >= '0' && caption[end] <= '9') ++end;
        const std::optional<std::int64_t> n =
            ParseSnapshotInteger(caption.substr(i, end - i), 0, kMaxClockHours);
        // A digit run that does not parse in 0..kMaxClockHours, such as one too long, refuses the
        // whole caption.
        if (!n) return std::nullopt;
        numbers[found++] = *n;
        i = end;
    }
    // Hours must be below 24 and days at most kMaxClockHours / 24, so the result stays within
    // kMaxClockHours.
    if (found < 2 || numbers[1] >= 24 || numbers[0] > kMaxClockHours / 24) return std::nullopt;
    return numbers[0] * 24 + numbers[1];
}

std::vector<SnapshotSummary> ListSnapshots(const std::string& folder,
                                           const std::string& currentOperator) {
    std::vector<SnapshotSummary> list;
    std::error_code error;
    // Only ".sav" files are considered. An unreadable folder gives an empty list, and files whose
    // summary fails are left out without a word.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".sav") continue;
        if (std::optional<SnapshotSummary> summary = Summary(entry.path().string()))
            list.push_back(std::move(*summary));
    }
    // The current operator's snapshots come first, then other operators by name. Within one name,
    // Saved is sorted in falling text order, which puts the latest first for stamps written in the
    // same fixed-width UTC form. The path breaks remaining ties so the order is total.
    std::sort(list.begin(), list.end(), [&](const SnapshotSummary& a, const SnapshotSummary& b) {
        const bool aOwn = a.operatorName == currentOperator;
        const bool bOwn = b.operatorName == currentOperator;
        if (aOwn != bOwn) return aOwn;
        if (a.operatorName != b.operatorName) return a.operatorName < b.operatorName;
        if (a.saved != b.saved) return a.saved > b.saved;
        return a.path < b.path;
    });
    return list;
}

}  // namespace console
