#pragma once
// TMessageDlg: the log and score window, shown modally from the frame's "Napló" item.
#include <QDialog>
#include <functional>
#include <string>

#include "loaded_run.h"
#include "log_table.h"

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;
class QPushButton;
class QTableWidget;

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

    // Refills the table from the file loaded now; runs at every showing.
    void FormActivate();
    // Prints the table.
    void Nyomtats1Click();

    const evalcore::LogTable& Table() const { return table_; }
    QTableWidget* Grid() const { return grid_; }
    QLabel* Heading() const { return label_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LayOut();

    Frame frame_;
    evalcore::LogTable table_;
    QMenuBar* menuBar_;
    QAction* printItem_;
    QWidget* client_;
    QLabel* label_;
    QTableWidget* grid_;
    QPushButton* okButton_;
};
