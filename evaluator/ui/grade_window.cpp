#include "grade_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <sstream>

#include "catalogue.h"
#include "grade_export.h"

namespace {

QString Text(int n) {
    return QString::fromStdString(CatalogueText(n));
}

}  // namespace

GradeWindow::GradeWindow(Frame frame, MessageBoxes boxes, QWidget* parent)
    : QWidget(parent, Qt::Window), frame_(std::move(frame)), boxes_(std::move(boxes)) {
    setWindowTitle(Text(921));
    view_ = new QTableView(this);
    view_->setModel(&model_);
    view_->setSortingEnabled(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->setSortIndicator(static_cast<int>(evalcore::GradeColumn::Score),
                                                Qt::DescendingOrder);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenRow(index.row()); });
    refused_ = new QLabel(this);
    refused_->setTextFormat(Qt::PlainText);
    refused_->setWordWrap(true);
    auto* saveCsv = new QPushButton(Text(923), this);
    auto* saveHtml = new QPushButton(Text(924), this);
    auto* print = new QPushButton(Text(925), this);
    connect(saveCsv, &QPushButton::clicked, this, [this] { SaveClick(false); });
    connect(saveHtml, &QPushButton::clicked, this, [this] { SaveClick(true); });
    connect(print, &QPushButton::clicked, this, &GradeWindow::PrintClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveCsv);
    buttons->addWidget(saveHtml);
    buttons->addWidget(print);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(refused_);
    layout->addLayout(buttons);
    resize(1000, 500);
}

void GradeWindow::SetGrades(evalcore::ClassGrades grades) {
    model_.SetGrades(std::move(grades));
    std::string refused;
    for (const evalcore::RefusedFile& file : model_.Grades().refused) {
        refused += (refused.empty() ? CatalogueText(922) + ":" : std::string()) + "\n" + file.path +
                   ": " + file.reason;
    }
    refused_->setText(QString::fromStdString(refused));
    refused_->setVisible(!refused.empty());
    view_->resizeColumnsToContents();
}

void GradeWindow::OpenRow(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    if (frame_.openRun) frame_.openRun(QString::fromStdString(model_.Row(row).path));
}

bool GradeWindow::SaveTo(const QString& path, bool html) {
    const std::string failure = evalcore::SaveGradesFile(model_.Grades(), path.toStdString(), html);
    if (failure.empty()) return true;
    boxes_.inform(this, path + '\n' + QString::fromStdString(failure), Text(6));
    return false;
}

void GradeWindow::SaveClick(bool html) {
    QFileDialog dialog(this, Text(html ? 924 : 923));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(html ? QStringLiteral("HTML (*.html)") : QStringLiteral("CSV (*.csv)"));
    dialog.setDefaultSuffix(html ? QStringLiteral("html") : QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    SaveTo(dialog.selectedFiles().constFirst(), html);
}

void GradeWindow::PrintClick() {
    std::ostringstream page;
    evalcore::WriteGradesHtml(model_.Grades(), evalcore::NumberLocale::Hungarian, page, false);
    if (frame_.printPage) frame_.printPage(QString::fromStdString(page.str()));
}
