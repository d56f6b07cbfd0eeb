// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The resume dialog: the data folder's snapshots as rows of operator, file name, simulated time
// and the time of saving; the student picks one.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "snapshot_list.h"

class QWidget;

struct SnapshotRow {
    QString file;  // the file name alone
    QString operatorName;
    QString simulatedTime;
    QString saved;  // local time, "2030.01.02. 04:05"
};

// The saved time of a snapshot (UTC, "2030-01-02T03:04:05Z") in local time; the text as it is
// when it is no such time.
QString SavedLocalTime(const std::string& utc);

std::vector<SnapshotRow> SnapshotRows(const std::vector<console::SnapshotSummary>& snapshots);

// Shows the rows in a modal dialog; the chosen snapshot's path, or empty when cancelled.
std::optional<std::string> ChooseSnapshot(const std::vector<console::SnapshotSummary>& snapshots,
                                          QWidget* parent);
