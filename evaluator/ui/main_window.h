// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm1: the evaluator's frame. Loads a run file, opens one curve window per quantity, shows
// the log and score window, prints, and arranges its child windows. The layout and the menus
// come from the form atomeval_main_window.ui; UpdateMenus decides every enabled state.
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "loaded_run.h"
#include "message_boxes.h"

class CurveLink;
class GradeWindow;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class TForm2;
class TMessageDlg;
namespace Ui {
class AtomevalMainWindow;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // settingsFile: INI file that keeps the language choice; empty means the user's own settings.
    explicit TForm1(MessageBoxes boxes = MessageBoxes::Standard(), QWidget* parent = nullptr,
                    const QString& settingsFile = {});
    ~TForm1() override;

    // Captions from the catalogue, printer back to landscape, font back to Arial 8.
    void FormActivate();
    // "File: " item: the open dialog, then LoadFile.
    void Beolvas1Click();
    // The loader without its dialog: checks, refusal boxes, menus, captions, and a warning box
    // when the file accepted is damaged (cut last line, lines too long).
    bool LoadFile(const QString& path);
    // Loads path right after the window's first activation, so the activation's caption reset
    // does not take the student name away again at once.
    void LoadFileAtStart(const QString& path);
    // Quantity item i, in menu order (evalcore::kQuantities): opens its curve window.
    TForm2* QuantityClick(int index);
    void Napl1Click();
    // "Összehasonlítás..." item: the open dialog, then LoadComparison.
    void CompareClick();
    // A second run to compare with, through the same loader and refusals as LoadFile; every
    // curve window then draws it beside its own run.
    bool LoadComparison(const QString& path);
    // "Összehasonlítás vége" item: the curve windows show their own run alone again.
    void CompareEndClick();
    // "Osztály értékelése..." item: asks for a folder or several run files, then GradeRuns.
    void GradeClick();
    // Grades the run files and folders and shows the table in the grade window.
    void GradeRuns(const QStringList& paths);
    // A row of the grade window: with a run loaded, asks whether to compare with the row's
    // file (yes) or to open it instead (no); without one, opens it.
    void OpenGradedRun(const QString& path);
    GradeWindow* Grades() const { return gradeWindow_; }
    QAction* GradeItem() const { return gradeItem_; }

    // Opening the print menu: brings Kinyomtats1 up to date (see UpdateMenus).
    void Nyomtats1Click();
    void Nyomtatbellts1Click();
    void Betvlaszts1Click();
    void Nyomtat1Click();
    void Ikonokrendezse1Click();
    // Closes the current curve window.
    void Ablakbezrsa1Click();
    // Minimises the current curve window to an icon with a caption bar and a restore button;
    // restored, it is frameless again.
    void Ablakkicsinytse1Click();

    // Every enabled state of the menus, from the state of the frame:
    // - the four quantity menus and Napl1: once a load has succeeded (never disabled again);
    // - a quantity item: while its curve window is not open;
    // - Kinyomtats1: while a child window is shown and not minimised;
    // - Osszehasonlitas1: once a load has succeeded; Osszehasonlitasvege1: while a second run is
    //   compared;
    // - Ablakbezrsa1: while there is a current child window; Ablakkicsinytse1: while it is not
    //   minimised;
    // - every other item: always.
    void UpdateMenus();

    QMdiArea* MdiArea() const;
    CurveLink* Link() const { return curveLink_; }
    TMessageDlg* LogWindow() const { return logWindow_; }
    const evalcore::LoadedRun& Run() const { return run_; }
    const QFont& ChartFont() const { return chartFont_; }
    void SetChartFont(const QFont& font) { chartFont_ = font; }
    QPrinter* Printer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // One item per quantity of the readout table, each in its circuit's menu.
    void AddQuantityItems();
    void ConnectMenus();
    void SetMenuCaptions();
    // The open dialog for run files with the given title; empty when cancelled.
    QString ChooseRunFile(const QString& title);
    void ShowMessage(const std::string& text, const std::string& caption);
    void SetFilenameCaption();
    bool ChoosePrintTarget(QPrinter& printer);
    void WatchCurveWindow(QMdiSubWindow* child, int index);
    // UpdateMenus while destroyedChild, a child window being destroyed, is still listed.
    void UpdateMenusWithout(const QObject* destroyedChild);
    bool HasShownChild(const QObject* destroyedChild) const;

    std::unique_ptr<Ui::AtomevalMainWindow> ui_;
    MessageBoxes boxes_;
    CurveLink* curveLink_;  // shared by the curve windows
    evalcore::LoadedRun run_;
    evalcore::LoadedRun comparison_;  // the second run, while it is compared
    bool loadSucceeded_ = false;      // a load has succeeded since the program started
    QFont chartFont_;
    std::unique_ptr<QPrinter> printer_;
    std::string lastPrintedFile_;  // where the previous printout went
    TMessageDlg* logWindow_ = nullptr;
    GradeWindow* gradeWindow_ = nullptr;
    QAction* gradeItem_ = nullptr;  // "Osztály értékelése...", in the Tovabbiak1 menu
    bool activatedFromCommonDialog_ = false;
    QString fileAtStart_;

    std::vector<QAction*> quantityItems_;
    // The open curve window of each quantity; QObject, as it is still looked up while its
    // QMdiSubWindow part is already destroyed.
    std::vector<QPointer<QObject>> curveWindows_;
};
