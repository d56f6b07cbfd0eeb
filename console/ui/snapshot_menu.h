// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu items "Mentés" and "Folytatás mentésből...": the session saved beside its run file,
// without a dialog, and resumed from one of the data folder's snapshots.
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console_core.h"
#include "snapshot_list.h"

class QAction;

// Saving is offered once a run has been started or resumed and the session has a run file to
// save beside; resuming while no run is active.
bool SaveOffered(const console::ConsoleCore& core);
bool ResumeOffered(const console::ConsoleCore& core);

class SnapshotMenu : public QObject {
  public:
    // Picks one of the listed snapshots: its path, or empty when the student cancels.
    using Chooser =
        std::function<std::optional<std::string>(const std::vector<console::SnapshotSummary>&)>;

    SnapshotMenu(console::ConsoleCore& core, console::ConsoleHost& host, Chooser choose,
                 QObject* parent);

    QAction* SaveAction() const { return save_; }
    QAction* ResumeAction() const { return resume_; }
    // The items enabled as the core's state allows.
    void UpdateEnabled();

    // "Mentés": the core reports a failure in a box. True when saved.
    bool Save();
    // "Folytatás mentésből...": the snapshots of dataFolder to choose from; a box when there is
    // none. A refused snapshot is named by the core and changes nothing. True when resumed.
    bool Resume(const std::string& dataFolder);

  private:
    console::ConsoleCore& core_;
    console::ConsoleHost& host_;
    Chooser choose_;
    QAction* save_;
    QAction* resume_;
};
