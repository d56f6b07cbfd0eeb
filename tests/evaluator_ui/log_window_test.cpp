#include "log_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>

#include "frame_test_support.h"

namespace {

using evaluitest::Fixture;

class LogWindowTest : public ::testing::Test {
  protected:
    LogWindowTest()
        : window(TMessageDlg::Frame{&run, [] { return std::string("T19: run.dat"); },
                                    [this] { return &printer; }, [](QPrinter&) { return true; }}) {}

    void Load(const QString& path) {
        ASSERT_TRUE(run.Load(path.toStdString(), [](std::string_view) { return 0; }).ok);
    }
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
    EXPECT_EQ(grid->columnWidth(0), 78);
    EXPECT_EQ(grid->columnWidth(1), 372);
    const auto rows = GridRows();
    ASSERT_EQ(rows.size(), 10u) << "nine filled rows and one spare";
    EXPECT_EQ(rows[0], std::make_pair(QString("0 nap 0 óra"), QString("Első üzenet")));
    EXPECT_EQ(rows[1], std::make_pair(QString(), QString("  behúzott")));
    EXPECT_EQ(rows[8], std::make_pair(QString("T390"), QString("Score:-20")));
    EXPECT_EQ(rows[9], std::make_pair(QString(), QString()));
    window.hide();
}

TEST_F(LogWindowTest, RowsOnlyGrowAcrossShowings) {
    Load(Fixture("run.dat"));
    window.show();
    window.hide();
    Load(Fixture("header_only.dat"));
    window.show();
    const auto rows = GridRows();
    EXPECT_EQ(rows.size(), 10u);
    for (const auto& row : rows) EXPECT_EQ(row, std::make_pair(QString(), QString()));
    window.hide();
}

TEST_F(LogWindowTest, StudentNameIsPlainText) {
    const std::string path = ::testing::TempDir() + "markup.dat";
    std::ofstream(path, std::ios::binary) << "#~~~ZAV-II~~~#\r\n<b>Kiss</b>\r\n";
    Load(QString::fromStdString(path));
    window.show();
    EXPECT_EQ(window.Heading()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Heading()->text(), "T114 <b>Kiss</b>");
    window.hide();
}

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
    EXPECT_EQ(window.Grid()->rowCount(), evalcore::LogTable::kInitialRowCount - 1);
    EXPECT_EQ(window.Grid()->columnCount(), 2);
}

TEST_F(LogWindowTest, TablePrintsInPortraitToThePrinter) {
    Load(Fixture("run.dat"));
    window.show();
    const QString pdf = QString::fromStdString(::testing::TempDir()) + "log.pdf";
    QFile::remove(pdf);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    window.Nyomtats1Click();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    window.hide();
}

}  // namespace
