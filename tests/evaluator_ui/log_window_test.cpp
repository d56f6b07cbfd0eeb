// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <fstream>

#include "frame_test_support.h"

namespace {

using evaluitest::Fixture;

// Members are built in declaration order, so run and printer already exist when window's
// constructor receives the run's address and the printer lambda.
class LogWindowTest : public ::testing::Test {
  protected:
    // The frame gets the run to show, a fixed file caption, the fixture's printer, and a
    // print-dialog callback that always answers true, so a printout goes on without asking.
    LogWindowTest()
        : window(TMessageDlg::Frame{&run, [] { return std::string("T19: run.dat"); },
                                    [this] { return &printer; }, [](QPrinter&) { return true; }}) {}

    void Load(const QString& path) {
        // The callback answers 0 for every string it is given. An ASSERT inside this void helper
        // ends only the helper, so a failed load is reported but the calling test keeps running.
        ASSERT_TRUE(run.Load(path.toStdString(), [](std::string_view) { return 0; }).ok);
    }
    // Reads every grid row as (time, message). A cell that has no item reads as an empty string,
    // so a row that was never filled compares equal to a pair of empty QStrings.
    std::vector<std::pair<QString, QString>> GridRows() const {
        std::vector<std::pair<QString, QString>> rows;
        QTableWidget* grid = window.Grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            const auto text = [&](int c) {
                return grid->item(r, c) ? grid->item(r, c)->text() : "";
            };
            rows.emplace_back(text(0), text(1));
        }
        return rows;
    }

    evalcore::LoadedRun run;
    QPrinter printer;
    TMessageDlg window;
};

TEST_F(LogWindowTest, ShowingFillsHeadingAndRowsFromTheLoadedFile) {
    Load(Fixture("run.dat"));
    window.show();
    EXPECT_EQ(window.windowTitle(), "T113");
    EXPECT_EQ(window.Heading()->text(), "T114 Kovács Éva");
    QTableWidget* grid = window.Grid();
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "T109");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "T115");
    // These are the column widths at the default window size. The message column's 372 is also the
    // lower limit checked in MessageColumnWidensWithTheWindowAndNeverNarrows.
    EXPECT_EQ(grid->columnWidth(0), 78);
    EXPECT_EQ(grid->columnWidth(1), 372);
    const auto rows = GridRows();
    ASSERT_EQ(rows.size(), 10u) << "nine filled rows and one spare";
    EXPECT_EQ(rows[0], std::make_pair(QString("0 nap 0 óra"), QString("Első üzenet")));
    EXPECT_EQ(rows[1], std::make_pair(QString(), QString("  behúzott")));
    EXPECT_EQ(rows[8], std::make_pair(QString("T390"), QString("T390:-20")));
    EXPECT_EQ(rows[9], std::make_pair(QString(), QString()));
    window.hide();
}

TEST_F(LogWindowTest, RowsOnlyGrowAcrossShowings) {
    Load(Fixture("run.dat"));
    window.show();
    window.hide();
    // The second file has a header and no records. The grid keeps the ten rows from the first
    // showing, but every cell is emptied.
    Load(Fixture("header_only.dat"));
    window.show();
    const auto rows = GridRows();
    EXPECT_EQ(rows.size(), 10u);
    for (const auto& row : rows) EXPECT_EQ(row, std::make_pair(QString(), QString()));
    window.hide();
}

// The name line holds markup. The heading label is plain text, so the tags show literally and are
// not rendered as bold.
TEST_F(LogWindowTest, StudentNameIsPlainText) {
    const std::string path = ::testing::TempDir() + "markup.dat";
    std::ofstream(path, std::ios::binary) << "#~~~ZAV-II~~~#\r\n<b>Kiss</b>\r\n";
    Load(QString::fromStdString(path));
    window.show();
    EXPECT_EQ(window.Heading()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Heading()->text(), "T114 <b>Kiss</b>");
    window.hide();
}

// The layout keeps the grid 20 px narrower than the client area. The OK button sits 5 px above the
// bottom, centred, with a 5 px gap below the grid. For example, with a client width of W the grid
// is W-20 wide.
TEST_F(LogWindowTest, ResizeKeepsGridAndButtonInPlace) {
    window.resize(600, 500);
    window.show();
    QWidget* client = window.Grid()->parentWidget();
    QPushButton* ok = window.findChild<QPushButton*>("BitBtn1");
    EXPECT_EQ(window.Grid()->width(), client->width() - 20);
    EXPECT_EQ(ok->y(), client->height() - ok->height() - 5);
    EXPECT_EQ(ok->x(), (client->width() - ok->width()) / 2);
    EXPECT_EQ(window.Grid()->geometry().bottom() + 1, ok->y() - 5);
    window.hide();
}

TEST_F(LogWindowTest, GridStartsWithTheDefaultRowsBelowItsHeading) {
    // The grid starts with one row fewer than LogTable::kInitialRowCount, and it always has two
    // columns.
    EXPECT_EQ(window.Grid()->rowCount(), evalcore::LogTable::kInitialRowCount - 1);
    EXPECT_EQ(window.Grid()->columnCount(), 2);
}

TEST_F(LogWindowTest, TablePrintsInPortraitToThePrinter) {
    Load(Fixture("run.dat"));
    window.show();
    const QString pdf = QString::fromStdString(::testing::TempDir()) + "log.pdf";
    // The old PDF is removed first, so a file left by an earlier run cannot pass the check.
    QFile::remove(pdf);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Starting in landscape proves that Nyomtats1Click itself switches the printer to portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    window.Nyomtats1Click();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    window.hide();
}

// A run file with one tick whose messages are the given lines (ASCII).
QString RunWithMessages(const std::string& name, const std::vector<std::string>& messages) {
    // Writes the header, the name line "Nev" and one tick at day 0, hour 0. Each message then gets
    // its own &MSG& line, with CRLF line ends like the fixture files.
    const std::string path = ::testing::TempDir() + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "#~~~ZAV-II~~~#\r\nNev\r\n&IDO& 0 DDD 0 HHH\r\n";
    for (const std::string& message : messages) file << "&MSG&" << message << "\r\n";
    return QString::fromStdString(path);
}

const std::string kLongMessage =
    "Emergency shutdown! The control rods drop into the core and the boron concentration rises "
    "to its highest level.";

// The visible part of cell (row, column).
QRect ShownCell(const QTableWidget& grid, int row, int column) {
    // Clipping the cell's rectangle to the viewport leaves only the part on screen, so a cell cut
    // by the grid's edge comes out narrower than the column.
    return grid.visualRect(grid.model()->index(row, column)) & grid.viewport()->rect();
}

TEST_F(LogWindowTest, MessageColumnWidensWithTheWindowAndNeverNarrows) {
    Load(Fixture("run.dat"));
    QTableWidget* grid = window.Grid();
    // The message column takes whatever width the time column leaves in the viewport, but never
    // less than 372. Repeating 334 after 1000 checks that the width is worked out again from the
    // current viewport and not kept from the widest showing.
    for (int width : {334, 600, 1000, 334}) {
        window.resize(width, 360);
        window.show();
        QCoreApplication::processEvents();
        const int rest = grid->viewport()->width() - grid->columnWidth(0);
        EXPECT_EQ(grid->columnWidth(1), std::max(372, rest)) << "window width " << width;
        if (width == 1000) {
            EXPECT_EQ(grid->columnWidth(1), rest) << "fills the grid";
        }
        window.hide();
    }
}

TEST_F(LogWindowTest, MessageCutByItsCellShowsWholeInATooltip) {
    Load(RunWithMessages("long_message.dat", {"Short", kLongMessage}));
    window.show();
    QCoreApplication::processEvents();
    // Row 0 holds "Short", row 1 the long message, and row 2 nothing. Only a message cut by its
    // cell gets a tooltip.
    EXPECT_EQ(window.CellToolTip(0, 1), "") << "a message that fits";
    EXPECT_EQ(window.CellToolTip(0, 0), "") << "the time";
    EXPECT_EQ(window.CellToolTip(1, 1).toStdString(), kLongMessage) << "cut at the default size";
    EXPECT_EQ(window.CellToolTip(2, 1), "") << "an empty cell";

    window.resize(1600, 360);
    QCoreApplication::processEvents();
    // This is a precondition: the visible cell must be at least 10 px wider than the message's
    // width in the grid font. Only then does an empty tooltip prove that the cut check follows the
    // window size.
    ASSERT_GT(ShownCell(*window.Grid(), 1, 1).width(),
              QFontMetricsF(window.Grid()->font())
                      .horizontalAdvance(QString::fromStdString(kLongMessage)) +
                  10);
    EXPECT_EQ(window.CellToolTip(1, 1), "") << "whole in the wide window";
    window.hide();
}

TEST_F(LogWindowTest, TooltipShowsTheMessageAsPlainText) {
    const std::string message = "<b>Kiss</b> " + kLongMessage;
    Load(RunWithMessages("markup_message.dat", {"Short", message}));
    window.show();
    QCoreApplication::processEvents();
    QTableWidget* grid = window.Grid();
    // Sends the same ToolTip help event the platform sends when the mouse rests at the cell's
    // centre. It goes directly to the viewport, where the table handles it.
    const auto hover = [grid](int row) {
        const QPoint at = ShownCell(*grid, row, 1).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
    };
    hover(0);
    EXPECT_FALSE(QToolTip::isVisible()) << "no tooltip for a message that fits";
    hover(1);
    EXPECT_TRUE(QToolTip::isVisible());
    // The expected text is the message passed through Qt::convertFromPlainText, so markup in a
    // message is escaped and not rendered.
    EXPECT_EQ(QToolTip::text(),
              Qt::convertFromPlainText(QString::fromStdString(message), Qt::WhiteSpaceNormal));
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;Kiss"));
    // QToolTip is shared by the whole application, so it is hidden here to keep later tests from
    // seeing it.
    QToolTip::hideText();
    window.hide();
}

TEST_F(LogWindowTest, EnergyRowIsWholeAtTheDefaultSize) {
    // This uses the shipped catalogue's real texts, such as "Megtermelt energia", in place of test
    // codes. The test catalogue comes back when the object goes out of scope.
    const evaluitest::ShippedCatalogue shipped;
    Load(Fixture("run.dat"));
    window.show();
    QCoreApplication::processEvents();
    QTableWidget* grid = window.Grid();
    // The cell needs room for the focus-frame margin plus one pixel on each side of the text.
    // Together with the text's width, that must fit in the visible cell, and such a cell gets no
    // tooltip.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetricsF metrics(grid->font());
    bool energyRowSeen = false;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* item = grid->item(row, 0);
        if (item == nullptr || item->text().isEmpty()) continue;
        energyRowSeen = energyRowSeen || item->text() == "Megtermelt energia";
        EXPECT_LE(metrics.horizontalAdvance(item->text()) + 2 * margin,
                  ShownCell(*grid, row, 0).width())
            << item->text().toStdString();
        EXPECT_EQ(window.CellToolTip(row, 0), "") << item->text().toStdString();
    }
    // This makes sure the loop really checked the energy row, so the test cannot pass on a grid
    // that lacks it.
    EXPECT_TRUE(energyRowSeen);
    window.hide();
}

}  // namespace
