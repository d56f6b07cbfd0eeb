#pragma once
// The class grade table in a window of its own: sortable by column, a double-click opens the
// run, and the table can be printed or saved as CSV or HTML.
#include <QWidget>
#include <functional>

#include "grade_table_model.h"
#include "message_boxes.h"

class QLabel;
class QTableView;

class GradeWindow : public QWidget {
    Q_OBJECT
  public:
    struct Frame {
        std::function<void(const QString& path)> openRun;    // a double-clicked row's file
        std::function<void(const QString& html)> printPage;  // the table as a printable page
    };
    GradeWindow(Frame frame, MessageBoxes boxes, QWidget* parent = nullptr);

    void SetGrades(evalcore::ClassGrades grades);
    evalcore::GradeTableModel& Model() { return model_; }
    QTableView* View() const { return view_; }

    // The row's run file goes to the frame's openRun.
    void OpenRow(int row);
    // Writes the table to path (HTML when html, else CSV); a failure shows its reason.
    bool SaveTo(const QString& path, bool html);
    void SaveClick(bool html);
    void PrintClick();

  private:
    Frame frame_;
    MessageBoxes boxes_;
    evalcore::GradeTableModel model_;
    QTableView* view_;
    QLabel* refused_;
};
