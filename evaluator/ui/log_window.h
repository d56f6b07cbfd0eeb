// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMessageDlg: the log and score window, shown modally from the frame's "Napló" item. The
// layout comes from the form atomeval_log_window.ui.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "loaded_run.h"
#include "log_table.h"

class QLabel;
class QPrinter;
class QTableWidget;
namespace Ui {
class AtomevalLogWindow;
}

class TMessageDlg : public QDialog {
    Q_OBJECT
  public:
    struct Frame {
        evalcore::LoadedRun* run;                          // the frame's loaded file
        std::function<std::string()> filenameCaption;      // the frame's Filename1 caption
        std::function<QPrinter*()> printer;                // the frame's printer
        std::function<bool(QPrinter&)> choosePrintTarget;  // where the printout goes
    };
    TMessageDlg(Frame frame, QWidget* parent = nullptr);
    ~TMessageDlg() override;

    // Refills the table from the file loaded now; runs at every showing.
    void FormActivate();
    // Prints the table.
    void Nyomtats1Click();

    // The text of a grid cell when the cell shows only part of it (cut by the column or by the
    // edge of the grid), else empty: what the cell's tooltip shows.
    QString CellToolTip(int row, int column) const;

    const evalcore::LogTable& Table() const { return table_; }
    QTableWidget* Grid() const;
    QLabel* Heading() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();
    void FitColumns();
    bool ShowCellToolTip(const QPoint& at, const QPoint& globalAt);

    std::unique_ptr<Ui::AtomevalLogWindow> ui_;
    Frame frame_;
    evalcore::LogTable table_;
};
