// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class grade table in a window of its own: sortable by column, a double-click opens the
// run, and the table can be printed or saved as CSV or HTML.
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grade_table_model.h"
#include "message_boxes.h"

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

class GradeWindow : public QWidget {
    Q_OBJECT
  public:
    struct Frame {
        std::function<void(const QString& path)> openRun;  // a double-clicked row's file
        // The printer the next printout goes to, nullptr when the teacher cancels.
        std::function<QPrinter*()> choosePrinter;
    };
    GradeWindow(Frame frame, MessageBoxes boxes, QWidget* parent = nullptr);
    ~GradeWindow() override;

    void SetGrades(evalcore::ClassGrades grades);
    // Grades the files in a worker thread, one at a time: the table fills in as each file is
    // done, a progress bar counts the files ("12 / 30 fájl") and Cancel stops after the file
    // being read. An earlier grading still running is cancelled first.
    void StartGrading(std::vector<std::string> paths);
    bool IsGrading() const { return worker_ != nullptr; }
    void CancelGrading();
    // Waits for the worker and shows what it graded (for tests and closing).
    void FinishGrading();
    evalcore::GradeTableModel& Model() { return model_; }
    QTableView* View() const { return view_; }

    // The row's run file goes to the frame's openRun.
    void OpenRow(int row);
    // Writes the table to path (HTML when html, else CSV with numbers as locale says, the
    // interface language's by default); a failure shows its reason.
    bool SaveTo(const QString& path, bool html);
    bool SaveTo(const QString& path, bool html, evalcore::NumberLocale locale);
    void SaveClick(bool html);
    // Asks which columns to print (the last choice, at first DefaultPrintedGradeColumns), then
    // prints the table in landscape.
    void PrintClick();
    void PrintColumns(const std::vector<int>& columns);

  private:
    void FileGraded(evalcore::GradedFile file, int done, int total);
    void ShowRefused();
    void GradingEnded();

    Frame frame_;
    MessageBoxes boxes_;
    evalcore::GradeTableModel model_;
    QTableView* view_;
    QLabel* refused_;
    QProgressBar* progress_;
    QLabel* progressText_;
    QPushButton* cancel_;
    QThread* worker_ = nullptr;
    QString lastFolder_;
    std::vector<int> printedColumns_;  // of the files graded last: where the save dialogs start
    std::shared_ptr<std::atomic<bool>> cancelled_;
};
