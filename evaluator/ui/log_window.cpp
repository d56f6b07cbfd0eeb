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

#include "catalogue.h"
#include "printing.h"

namespace {

QString Text(int n) {
    return QString::fromStdString(CatalogueText(n));
}

}  // namespace

TMessageDlg::TMessageDlg(Frame frame, QWidget* parent) : QDialog(parent), frame_(std::move(frame)) {
    setObjectName(QStringLiteral("TMessageDlg"));
    setWindowTitle(QStringLiteral("MessageDlg"));
    resize(334, 360);
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);

    menuBar_ = new QMenuBar(this);
    printItem_ = menuBar_->addAction(QStringLiteral("Nyomtatás"));
    printItem_->setObjectName(QStringLiteral("Nyomtats1"));
    connect(printItem_, &QAction::triggered, this, &TMessageDlg::Nyomtats1Click);

    client_ = new QWidget(this);
    client_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);

    label_ = new QLabel(client_);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setTextFormat(Qt::PlainText);
    label_->move(8, 8);

    grid_ = new QTableWidget(evalcore::LogTable::kInitialRowCount - 1, 2, client_);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setGeometry(8, 24, 457, 200);
    grid_->setColumnWidth(0, 78);
    grid_->setColumnWidth(1, 372);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setWordWrap(false);

    okButton_ = new QPushButton(QStringLiteral("OK"), client_);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    okButton_->setGeometry(200, 344, 75, 23);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void TMessageDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

bool TMessageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) LayOut();
    return QDialog::eventFilter(watched, event);
}

void TMessageDlg::LayOut() {
    const int clientWidth = client_->width();
    const int clientHeight = client_->height();
    grid_->resize(clientWidth - 20, grid_->height());
    okButton_->move((clientWidth - okButton_->width()) / 2, clientHeight - okButton_->height() - 5);
    grid_->resize(grid_->width(), std::max(0, okButton_->y() - grid_->y() - 5));
}

void TMessageDlg::FormActivate() {
    setWindowTitle(Text(113));
    label_->setText(QString::fromStdString(evalcore::LogHeading(frame_.run->StudentName())));
    label_->adjustSize();
    okButton_->setText(Text(1));

    table_.Fill(frame_.run->Table().get());
    grid_->setHorizontalHeaderLabels(
        {QString::fromStdString(table_.Cell(0, 0)), QString::fromStdString(table_.Cell(0, 1))});
    // Row 0 of the table is the grid's fixed heading; the grid never loses rows.
    grid_->setRowCount(std::max(grid_->rowCount(), table_.RowCount() - 1));
    for (int row = 1; row < table_.RowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(QString::fromStdString(table_.Cell(row, column)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid_->setItem(row - 1, column, item);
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
    PrintTable(*printer, frame_.filenameCaption(), label_->text().toStdString(), rows);
}
