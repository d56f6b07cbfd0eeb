// SPDX-License-Identifier: GPL-3.0-or-later
// The class grade window: the table of a folder, sorting by a column, a double-click that opens
// the row's run or offers it as the comparison run, saving the table.
#include "grade_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include "curve_window.h"
#include "frame_test_support.h"
#include "main_window.h"

namespace {

using evaluitest::Fixture;

TEST(GradeWindow, FolderTableSortsAndOpensTheDoubleClickedRun) {
    evaluitest::RecordedBoxes boxes;
    auto frame = evaluitest::ShownFrame(boxes);
    ASSERT_NE(frame->GradeItem(), nullptr);
    EXPECT_TRUE(frame->GradeItem()->isEnabled());

    // The fixture folder: empty.dat and wrong_header.dat are refused, the others graded.
    const QString folder = QFileInfo(Fixture("run.dat")).absolutePath();
    frame->GradeRuns({folder});
    GradeWindow* window = frame->Grades();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->FinishGrading();
    evalcore::GradeTableModel& model = window->Model();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.Grades().refused.size(), 2u);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("T900"));

    const int file = static_cast<int>(evalcore::GradeColumn::File);
    model.sort(file, Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, file)).toString(), QStringLiteral("run.dat"));

    // Nothing loaded: the row opens in the evaluator without a question.
    window->OpenRow(0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(frame->Run().IsLoaded());
    // A run loaded: "yes" makes the row the comparison run, "no" opens it instead.
    boxes.answer = true;
    window->OpenRow(0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("T926"));
    EXPECT_NE(frame->Link()->Comparison(), nullptr);

    QTemporaryDir out;
    ASSERT_TRUE(window->SaveTo(out.filePath("class.csv"), false));
    QFile saved(out.filePath("class.csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("run.dat"));
    EXPECT_FALSE(window->SaveTo(out.filePath("missing/class.csv"), false));
}

// The files are graded in a worker thread: the progress shows the files done, the table fills
// in, and Cancel stops the grading early.
TEST(GradeWindow, GradesInTheBackgroundAndCancels) {
    evaluitest::RecordedBoxes boxes;
    GradeWindow window(GradeWindow::Frame{}, boxes.Hooks());
    const std::string run = Fixture("run.dat").toStdString();
    window.StartGrading({run, run, run});
    EXPECT_TRUE(window.IsGrading());
    window.FinishGrading();
    EXPECT_FALSE(window.IsGrading());
    EXPECT_EQ(window.Model().rowCount(), 3);

    constexpr int kMany = 300;
    window.StartGrading(std::vector<std::string>(kMany, run));
    EXPECT_EQ(window.Model().rowCount(), 0) << "a new grading starts from an empty table";
    window.CancelGrading();
    window.FinishGrading();
    EXPECT_FALSE(window.IsGrading());
    EXPECT_LT(window.Model().rowCount(), kMany) << "stopped early";
}

}  // namespace
