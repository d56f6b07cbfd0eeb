// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_window.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "printing.h"
#include "ui_atomeval_log_window.h"

namespace {

// Design widths of the time column and the message column; both only ever grow from these.
constexpr int kTimeColumnWidth = 78;
// FitColumns never makes the message column narrower than this; a narrower viewport scrolls
// sideways.
constexpr int kMessageColumnWidth = 372;

// Room an item view leaves on each side of a cell's text.
int TextMargin(const QWidget& view) {
    // The style's focus-frame margin plus one pixel, taken on both sides of the text by FitColumns
    // and CellToolTip alike.
    return view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
}

}  // namespace

// The designer form's widgets come from ui_, which the dialog owns; the destructor is defined
// after the Ui class is complete.
TMessageDlg::TMessageDlg(Frame frame, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AtomevalLogWindow>()), frame_(std::move(frame)) {
    ui_->setupUi(this);
    // Forms give fonts in points only: the window's font is 11 pixels high.
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);
    // Putting the menu bar in the layout keeps it above the client area.
    ui_->DialogLayout->setMenuBar(ui_->MenuBar);
    // eventFilter then lays out the client area when it is resized, refits the columns when the
    // grid's viewport is resized and answers the viewport's tooltip events.
    ui_->ClientArea->installEventFilter(this);
    ui_->StringGrid1->viewport()->installEventFilter(this);
    FitColumns();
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

// FormActivate runs before the base showEvent, so the texts and rows are filled again at every
// show.
void TMessageDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

bool TMessageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ClientArea && event->type() == QEvent::Resize) LayOut();
    if (watched == ui_->StringGrid1->viewport()) {
        if (event->type() == QEvent::Resize) FitColumns();
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // Returning true keeps Qt's default tooltip handling from running after ours.
            return ShowCellToolTip(help->pos(), help->globalPos());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMessageDlg::LayOut() {
    QWidget* client = ui_->ClientArea;
    QTableWidget* grid = ui_->StringGrid1;
    QPushButton* ok = ui_->BitBtn1;
    // The width comes first, then the OK button is centred 5 pixels above the bottom, and the
    // grid's height is taken from the button's new place. With a client 300 high and a button 25
    // high, the button sits at y 270 and a grid at y 40 gets 225; the max keeps it at 0 or more.
    grid->resize(client->width() - 20, grid->height());
    ok->move((client->width() - ok->width()) / 2, client->height() - ok->height() - 5);
    grid->resize(grid->width(), std::max(0, ok->y() - grid->y() - 5));
}

void TMessageDlg::FitColumns() {
    // The time column is as wide as its widest text, the message column takes the rest of
    // the grid's width.
    QTableWidget* grid = ui_->StringGrid1;
    const QFontMetricsF metrics(grid->font());
    qreal widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (const QTableWidgetItem* item = grid->item(row, 0))
            widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    }
    // One more pixel when the grid draws lines between cells.
    const int gridLine = grid->showGrid() ? 1 : 0;
    // With the widest time text 90.3 pixels and a margin of 2, this gives 91 + 4 + 1 = 96, above
    // the design width of 78.
    const int timeWidth = std::max(
        kTimeColumnWidth, static_cast<int>(std::ceil(widest)) + 2 * TextMargin(*grid) + gridLine);
    grid->setColumnWidth(0, timeWidth);
    grid->setColumnWidth(1, std::max(kMessageColumnWidth, grid->viewport()->width() - timeWidth));
}

QString TMessageDlg::CellToolTip(int row, int column) const {
    const QTableWidget* grid = ui_->StringGrid1;
    const QTableWidgetItem* item = grid->item(row, column);
    if (item == nullptr || item->text().isEmpty()) return {};
    // The cell is cut to the viewport, so a cell partly scrolled off also counts as too narrow.
    const QRect shown =
        grid->visualRect(grid->model()->index(row, column)) & grid->viewport()->rect();
    const qreal room = shown.width() - 2 * TextMargin(*grid);
    const qreal needed = QFontMetricsF(grid->font()).horizontalAdvance(item->text());
    // A tooltip is given only when the text is wider than the room the cell leaves.
    return needed > room ? item->text() : QString();
}

bool TMessageDlg::ShowCellToolTip(const QPoint& at, const QPoint& globalAt) {
    QTableWidget* grid = ui_->StringGrid1;
    const QModelIndex index = grid->indexAt(at);
    const QString text = index.isValid() ? CellToolTip(index.row(), index.column()) : QString();
    // The tooltip is hidden so none stays from an earlier cell, and the event still counts as
    // handled.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // A message of the run file is plain text, never markup.
    QToolTip::showText(globalAt, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                       grid->viewport(), grid->visualRect(index));
    return true;
}

void TMessageDlg::FormActivate() {
    setWindowTitle(QCatalogueText(113));
    // frame_.run is used without a check, so it must be set before the dialog is shown.
    ui_->Label1->setText(QString::fromStdString(evalcore::LogHeading(frame_.run->StudentName())));
    ui_->Label1->adjustSize();
    ui_->BitBtn1->setText(QCatalogueText(1));
    ui_->Nyomtats1->setText(QCatalogueText(16));

    QTableWidget* grid = ui_->StringGrid1;
    table_.Fill(frame_.run->Table().get());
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
    FitColumns();
}

void TMessageDlg::Nyomtats1Click() {
    QPrinter* printer = frame_.printer();
    // Nothing is printed without a printer or when the target choice is declined.
    if (printer == nullptr || !frame_.choosePrintTarget(*printer)) return;
    std::vector<std::pair<std::string, std::string>> rows;
    // Unlike the grid, the printout includes row 0, the headings.
    for (int row = 0; row < table_.RowCount(); ++row) {
        rows.emplace_back(table_.Cell(row, 0), table_.Cell(row, 1));
    }
    PrintTable(*printer, frame_.filenameCaption(), ui_->Label1->text().toStdString(), rows);
}
