// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_menu.h"

#include <QAction>
#include <utility>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "console_texts.h"

namespace {

// Catalogue keys for the two menu items and the message shown when there is nothing to resume.
constexpr int kTextSave = 841;
constexpr int kTextResume = 842;
constexpr int kTextNoSnapshot = 848;

}  // namespace

// Saving also needs a nonempty path, because Save writes straight to that path without asking.
bool SaveOffered(const console::ConsoleCore& core) {
    return core.CanSaveSnapshot() && !core.SnapshotPath().empty();
}

bool ResumeOffered(const console::ConsoleCore& core) {
    return core.CanLoadSnapshot();
}

SnapshotMenu::SnapshotMenu(console::ConsoleCore& core, console::ConsoleHost& host, Chooser choose,
                           QObject* parent)
    : QObject(parent),
      core_(core),
      host_(host),
      choose_(std::move(choose)),
      save_(new QAction(QCatalogueText(kTextSave), this)),
      resume_(new QAction(QCatalogueText(kTextResume), this)) {
    save_->setObjectName(QStringLiteral("Mentes1"));
    resume_->setObjectName(QStringLiteral("Folytatas1"));
    // The enabled state is taken from the core only here and in later UpdateEnabled calls, so the
    // owner must call UpdateEnabled after the core's state changes.
    UpdateEnabled();
}

void SnapshotMenu::UpdateEnabled() {
    save_->setEnabled(SaveOffered(core_));
    resume_->setEnabled(ResumeOffered(core_));
}

bool SnapshotMenu::Save() {
    // Checked again so that a direct call obeys the same rule as the enabled state of the item.
    if (!SaveOffered(core_)) return false;
    return core_.SaveSnapshot(core_.SnapshotPath());
}

bool SnapshotMenu::Resume(const std::string& dataFolder) {
    if (!ResumeOffered(core_)) return false;
    const std::vector<console::SnapshotSummary> snapshots =
        console::ListSnapshots(dataFolder, core_.OperatorName());
    // When the operator has no snapshots in the folder, a warning is shown and the chooser is
    // never opened.
    if (snapshots.empty()) {
        host_.ShowMessage(CatalogueText(console::texts::kCaptionWarning),
                          CatalogueText(kTextNoSnapshot));
        return false;
    }
    const std::optional<std::string> chosen = choose_(snapshots);
    // Cancelling, or an empty path, returns false and leaves the core untouched.
    if (!chosen || chosen->empty()) return false;
    // The core reports success with an empty string; any other text means the snapshot was
    // refused.
    return core_.LoadSnapshot(*chosen).empty();
}
