#include "log_window.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue.h"
#include "printing.h"
#include "ui_atomeval_log_window.h"

namespace {

QString Text(int n) {
    return QString::fromStdString(CatalogueText(n));
}

}  // namespace

TMessageDlg::TMessageDlg(Frame frame, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AtomevalLogWindow>()), frame_(std::move(frame)) {
    ui_->setupUi(this);
    // Forms give fonts in points only: the window's font is 11 pixels high.
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);
    ui_->DialogLayout->setMenuBar(ui_->MenuBar);
    ui_->ClientArea->installEventFilter(this);
    // Forms give no widths of single columns.
    ui_->StringGrid1->setColumnWidth(0, 78);
    ui_->StringGrid1->setColumnWidth(1, 372);
    connect(ui_->Nyomtats1, &QAction::triggered, this, &TMessageDlg::Nyomtats1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TMessageDlg::~TMessageDlg() = default;

QTableWidget* TMessageDlg::Grid() const {
    return ui_->StringGrid1;
}

QLabel* TMessageDlg::Heading() const {
    return ui_->Label1;
}

void TMessageDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

bool TMessageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ClientArea && event->type() == QEvent::Resize) LayOut();
    return QDialog::eventFilter(watched, event);
}

void TMessageDlg::LayOut() {
    QWidget* client = ui_->ClientArea;
    QTableWidget* grid = ui_->StringGrid1;
    QPushButton* ok = ui_->BitBtn1;
    grid->resize(client->width() - 20, grid->height());
    ok->move((client->width() - ok->width()) / 2, client->height() - ok->height() - 5);
    grid->resize(grid->width(), std::max(0, ok->y() - grid->y() - 5));
}

void TMessageDlg::FormActivate() {
    setWindowTitle(Text(113));
    ui_->Label1->setText(QString::fromStdString(evalcore::LogHeading(frame_.run->StudentName())));
    ui_->Label1->adjustSize();
    ui_->BitBtn1->setText(Text(1));

    QTableWidget* grid = ui_->StringGrid1;
    table_.Fill(frame_.run->Reader());
    grid->setHorizontalHeaderLabels(
        {QString::fromStdString(table_.Cell(0, 0)), QString::fromStdString(table_.Cell(0, 1))});
    // Row 0 of the table is the grid's fixed heading; the grid never loses rows.
    grid->setRowCount(std::max(grid->rowCount(), table_.RowCount() - 1));
    for (int row = 1; row < table_.RowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(table_.Cell(row, column)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row - 1, column, item);
        }
    }
}

void TMessageDlg::Nyomtats1Click() {
    QPrinter* printer = frame_.printer();
    if (printer == nullptr || !frame_.choosePrintTarget(*printer)) return;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 0; row < table_.RowCount(); ++row) {
        rows.emplace_back(table_.Cell(row, 0), table_.Cell(row, 1));
    }
    PrintTable(*printer, frame_.filenameCaption(), ui_->Label1->text().toStdString(), rows);
}
