// SPDX-License-Identifier: GPL-3.0-or-later
#include "grade_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "grade_export.h"
#include "grade_print.h"
#include "language.h"

namespace {

// Catalogue text numbers; kCancelText labels both the grading Cancel button and the print dialog's
// Cancel.
constexpr int kCancelText = 2;
constexpr int kFilesDoneText = 1351;  // "%1 / %2 fájl"

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent.
GradeWindow::GradeWindow(Frame frame, MessageBoxes boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), frame_(std::move(frame)), boxes_(std::move(boxes)) {
    setWindowTitle(QCatalogueText(921));
    view_ = new QTableView(this);
    view_->setModel(&model_);
    view_->setSortingEnabled(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the starting sort: FileGraded sorts again by whatever indicator the header shows at
    // that time.
    view_->horizontalHeader()->setSortIndicator(static_cast<int>(evalcore::GradeColumn::Score),
                                                Qt::DescendingOrder);
    // FileGraded sorts the model itself, so the view's row number is also the model's row.
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    refused_ = new QLabel(this);
    refused_->setTextFormat(Qt::PlainText);
    refused_->setWordWrap(true);
    auto* saveCsv = new QPushButton(QCatalogueText(923), this);
    auto* saveHtml = new QPushButton(QCatalogueText(924), this);
    auto* print = new QPushButton(QCatalogueText(925), this);
    connect(saveCsv, &QPushButton::clicked, this, [this] { SaveClick(false); });
    connect(saveHtml, &QPushButton::clicked, this, [this] { SaveClick(true); });
    connect(print, &QPushButton::clicked, this, &GradeWindow::PrintClick);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    progressText_ = new QLabel(this);
    cancel_ = new QPushButton(QCatalogueText(kCancelText), this);
    connect(cancel_, &QPushButton::clicked, this, &GradeWindow::CancelGrading);
    auto* progress = new QHBoxLayout;
    progress->addWidget(progress_, 1);
    progress->addWidget(progressText_);
    progress->addWidget(cancel_);
    // The progress parts stay hidden until StartGrading shows them.
    for (QWidget* part : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(progressText_),
                          static_cast<QWidget*>(cancel_)}) {
        part->hide();
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveCsv);
    buttons->addWidget(saveHtml);
    buttons->addWidget(print);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(refused_);
    layout->addLayout(progress);
    layout->addLayout(buttons);
    resize(1000, 500);
}

// The worker's lambda captures this and posts calls to it, so the thread is flagged and waited for
// before the window goes.
GradeWindow::~GradeWindow() {
    CancelGrading();
    if (worker_ != nullptr) {
        worker_->wait();
        delete worker_;
    }
}

void GradeWindow::SetGrades(evalcore::ClassGrades grades) {
    model_.SetGrades(std::move(grades));
    ShowRefused();
    view_->resizeColumnsToContents();
}

// The order matters: the old worker is flagged, FinishGrading waits for it and takes in its queued
// results, and only then is the table emptied, so old results cannot land in the new grading.
void GradeWindow::StartGrading(std::vector<std::string> paths) {
    CancelGrading();
    FinishGrading();
    SetGrades({});
    const int total = static_cast<int>(paths.size());
    if (!paths.empty()) {
        lastFolder_ = QFileInfo(QString::fromStdString(paths.front())).absolutePath();
    }
    // Each grading gets a new flag. A worker holds its own copy of the pointer, so a worker
    // flagged earlier still sees true after the member is replaced.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    progress_->setRange(0, total);
    progress_->setValue(0);
    progressText_->setText(QCatalogueText(kFilesDoneText).arg(0).arg(total));
    for (QWidget* part : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(progressText_),
                          static_cast<QWidget*>(cancel_)}) {
        part->show();
    }
    // The worker holds one file's table at a time and hands each file's summaries over.
    worker_ = QThread::create([this, paths = std::move(paths), cancelled = cancelled_, total] {
        // The flag is read only between files, so a file being graded is always finished.
        for (int i = 0; i < total && !*cancelled; ++i) {
            // The result is kept in a shared_ptr so the queued lambda copies only a pointer;
            // FileGraded then moves the file out of it.
            auto file = std::make_shared<evalcore::GradedFile>(evalcore::GradeFile(paths[i]));
            // The queued call makes FileGraded run on the window's thread from its event loop, so
            // the model and the widgets are touched only there.
            QMetaObject::invokeMethod(
                this, [this, file, i, total] { FileGraded(std::move(*file), i + 1, total); },
                Qt::QueuedConnection);
        }
    });
    // finished is emitted from the worker thread, so this connection is queued and GradingEnded
    // runs after the FileGraded calls posted before it.
    connect(worker_, &QThread::finished, this, &GradeWindow::GradingEnded);
    worker_->start();
}

void GradeWindow::CancelGrading() {
    if (cancelled_) *cancelled_ = true;
}

// sendPostedEvents delivers the FileGraded calls already queued and possibly the queued finished;
// if that has run GradingEnded, worker_ is null and the direct call returns at once.
void GradeWindow::FinishGrading() {
    if (worker_ == nullptr) return;
    worker_->wait();
    QCoreApplication::sendPostedEvents(this);  // the files graded, and the end
    GradingEnded();
}

// The grades are copied, extended and put back, then sorted by the header's current column. Column
// widths are fitted only on the first file, so later rows do not make them jump.
void GradeWindow::FileGraded(evalcore::GradedFile file, int done, int total) {
    evalcore::ClassGrades grades = model_.Grades();
    evalcore::AddGradedFile(grades, std::move(file));
    model_.SetGrades(std::move(grades));
    const QHeaderView* header = view_->horizontalHeader();
    model_.sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    ShowRefused();
    if (done == 1) view_->resizeColumnsToContents();
    progress_->setValue(done);
    progressText_->setText(QCatalogueText(kFilesDoneText).arg(done).arg(total));
}

void GradeWindow::GradingEnded() {
    if (worker_ == nullptr) return;
    // Clearing worker_ makes IsGrading false and makes a second call return early.
    worker_->deleteLater();
    worker_ = nullptr;
    for (QWidget* part : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(progressText_),
                          static_cast<QWidget*>(cancel_)}) {
        part->hide();
    }
    view_->resizeColumnsToContents();
}

// The heading (text 922 and a colon) comes only before the first file, and each file adds a line;
// two refused files give "heading:\na: reason\nb: reason". The label hides when no file was
// refused.
void GradeWindow::ShowRefused() {
    std::string refused;
    for (const evalcore::RefusedFile& file : model_.Grades().refused) {
        refused += (refused.empty() ? CatalogueText(922) + ":" : std::string()) + "\n" + file.path +
                   ": " + file.reason;
    }
    refused_->setText(QString::fromStdString(refused));
    refused_->setVisible(!refused.empty());
}

void GradeWindow::OpenRow(int row) {
    // Rows out of range, such as -1 from an invalid index, are ignored, as is a frame without
    // openRun.
    if (row < 0 || row >= model_.rowCount()) return;
    if (frame_.openRun) frame_.openRun(QString::fromStdString(model_.Row(row).path));
}

bool GradeWindow::SaveTo(const QString& path, bool html) {
    return SaveTo(path, html, evalcore::NumberLocaleOf(CurrentLanguage()));
}

// An empty failure text means the file was written; otherwise a box shows the path and the reason,
// and false is returned.
bool GradeWindow::SaveTo(const QString& path, bool html, evalcore::NumberLocale locale) {
    const std::string failure =
        evalcore::SaveGradesFile(model_.Grades(), path.toStdString(), html, locale);
    if (failure.empty()) return true;
    boxes_.inform(this, path + '\n' + QString::fromStdString(failure), QCatalogueText(6));
    return false;
}

void GradeWindow::SaveClick(bool html) {
    QFileDialog dialog(this, QCatalogueText(html ? 924 : 923));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // CSV: the number format is chosen as the file type, the interface language's first.
    const auto csvFilter = [](const LanguageRow& row) {
        return QCatalogueText(row.csvText) + QStringLiteral(" (*.csv)");
    };
    // The current language's filter comes first and is therefore the one preselected.
    QStringList csvFilters = {csvFilter(RowOf(CurrentLanguage()))};
    for (const LanguageRow& row : kLanguages)
        if (row.language != CurrentLanguage()) csvFilters.append(csvFilter(row));
    dialog.setNameFilters(html ? QStringList{QStringLiteral("HTML (*.html)")} : csvFilters);
    dialog.setDefaultSuffix(html ? QStringLiteral("html") : QStringLiteral("csv"));
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    // A cancelled dialog or one with no file saves nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The interface language's locale stays for HTML and for any filter that matches no language.
    evalcore::NumberLocale locale = evalcore::NumberLocaleOf(CurrentLanguage());
    for (const LanguageRow& row : kLanguages)
        if (dialog.selectedNameFilter() == csvFilter(row))
            locale = evalcore::NumberLocaleOf(row.language);
    SaveTo(dialog.selectedFiles().constFirst(), html, locale);
}

void GradeWindow::PrintClick() {
    // The columns, as a list of ticked headings.
    QDialog dialog(this);
    dialog.setWindowTitle(QCatalogueText(925));
    auto* list = new QListWidget(&dialog);
    // The defaults are used only while nothing has been chosen yet; after that the last choice is
    // shown.
    if (printedColumns_.empty()) printedColumns_ = evalcore::DefaultPrintedGradeColumns();
    // Each list item's row equals its column index, which the loop after exec relies on.
    for (int column = 0; column < evalcore::kGradeColumnCount; ++column) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(evalcore::GradeHeading(column)), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool chosen = std::find(printedColumns_.begin(), printedColumns_.end(), column) !=
                            printedColumns_.end();
        item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QCatalogueText(1));
    buttons->button(QDialogButtonBox::Cancel)->setText(QCatalogueText(kCancelText));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(420, 520);
    if (dialog.exec() != QDialog::Accepted) return;
    std::vector<int> columns;
    for (int column = 0; column < list->count(); ++column) {
        if (list->item(column)->checkState() == Qt::Checked) columns.push_back(column);
    }
    // With every column unticked nothing is printed and the last choice is kept.
    if (columns.empty()) return;
    printedColumns_ = columns;
    PrintColumns(columns);
}

void GradeWindow::PrintColumns(const std::vector<int>& columns) {
    // No printout without a choosePrinter callback or when it gives nullptr.
    QPrinter* printer = frame_.choosePrinter ? frame_.choosePrinter() : nullptr;
    if (printer == nullptr) return;
    evalcore::PrintGradeTable(model_.Grades(), columns, evalcore::NumberLocaleOf(CurrentLanguage()),
                              *printer);
}
