// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_dialog.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue.h"
#include "catalogue_qstring.h"

namespace {

// Keys into the text catalogue for the dialog's caption, column headings and buttons;
// QCatalogueText looks them up each time the dialog is built.
constexpr int kTextCaption = 843;
constexpr int kTextFile = 844;
constexpr int kTextOperator = 845;
constexpr int kTextSimulatedTime = 846;
constexpr int kTextSaved = 847;
constexpr int kTextLoad = 849;
constexpr int kTextCancel = 2;

}  // namespace

// Parses the saved time as ISO 8601. Text that does not parse, the empty string included, comes
// back unchanged, so a row always shows something. Example: "2030-01-02T03:04:05Z" in a zone one
// hour ahead of UTC gives "2030.01.02. 04:05", with the seconds dropped.
QString SavedLocalTime(const std::string& utc) {
    const QString text = QString::fromStdString(utc);
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) return text;
    return time.toLocalTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm"));
}

// One row per summary, in the same order. ChooseSnapshot relies on this: row i of the list maps
// back to snapshots[i].
std::vector<SnapshotRow> SnapshotRows(const std::vector<console::SnapshotSummary>& snapshots) {
    std::vector<SnapshotRow> rows;
    rows.reserve(snapshots.size());
    for (const console::SnapshotSummary& snapshot : snapshots) {
        // Only the file name is shown, with the folders stripped: a path ending in "/data/a.sav"
        // shows "a.sav".
        rows.push_back({QFileInfo(QString::fromStdString(snapshot.path)).fileName(),
                        QString::fromStdString(snapshot.operatorName),
                        QString::fromStdString(snapshot.simulatedTime),
                        SavedLocalTime(snapshot.saved)});
    }
    return rows;
}

std::optional<std::string> ChooseSnapshot(const std::vector<console::SnapshotSummary>& snapshots,
                                          QWidget* parent) {
    // The dialog lives on the stack, and the list and buttons are its children. They are destroyed
    // with it when the function returns, so the chosen row must be read before then.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("MentesValaszto"));
    dialog.setWindowTitle(QCatalogueText(kTextCaption));
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("Mentesek"));
    list->setRootIsDecorated(false);
    // The operator first: whose snapshot a row is, at a glance.
    list->setHeaderLabels({QCatalogueText(kTextOperator), QCatalogueText(kTextFile),
                           QCatalogueText(kTextSimulatedTime), QCatalogueText(kTextSaved)});
    // The item's column order must match the header labels, with the operator first. This differs
    // from the field order of SnapshotRow.
    for (const SnapshotRow& row : SnapshotRows(snapshots))
        list->addTopLevelItem(
            new QTreeWidgetItem({row.operatorName, row.file, row.simulatedTime, row.saved}));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first row is preselected, so pressing Load without clicking picks it. An empty list
    // leaves no current item.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QCatalogueText(kTextLoad));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCatalogueText(kTextCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click accepts the dialog. By then the double-clicked item is the current item, so
    // it becomes the choice.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(640, 320);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The bounds check turns a negative index, or one past the list, into the cancelled answer.
    const int chosen = list->indexOfTopLevelItem(list->currentItem());
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= snapshots.size()) return std::nullopt;
    return snapshots[static_cast<std::size_t>(chosen)].path;
}
