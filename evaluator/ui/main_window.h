#pragma once
// TForm1: the evaluator's frame. Loads a run file, opens one curve window per quantity, shows
// the log and score window, prints, and arranges its child windows.
#include <QFont>
#include <QMainWindow>
#include <array>
#include <memory>

#include "loaded_run.h"
#include "message_boxes.h"

class CurveLink;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class TForm2;
class TMessageDlg;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(MessageBoxes boxes = MessageBoxes::Standard(), QWidget* parent = nullptr);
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
    // Quantity item i of the 28: opens its curve window.
    TForm2* QuantityClick(int index);
    void Napl1Click();
    // "Összehasonlítás..." item: the open dialog, then LoadComparison.
    void CompareClick();
    // A second run to compare with, through the same loader and refusals as LoadFile; every
    // curve window then draws it beside its own run.
    bool LoadComparison(const QString& path);
    // "Összehasonlítás vége" item: the curve windows show their own run alone again.
    void CompareEndClick();
    // Opening the print menu: Kinyomtats1 enabled while a child window is not minimised.
    void Nyomtats1Click();
    void Nyomtatbellts1Click();
    void Betvlaszts1Click();
    void Nyomtat1Click();
    void Ikonokrendezse1Click();

    QMdiArea* MdiArea() const { return mdiArea_; }
    CurveLink* Link() const { return curveLink_; }
    TMessageDlg* LogWindow() const { return logWindow_; }
    const evalcore::LoadedRun& Run() const { return run_; }
    const QFont& ChartFont() const { return chartFont_; }
    void SetChartFont(const QFont& font) { chartFont_ = font; }
    QPrinter* Printer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateMenus();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    void SetMenuCaptions();
    // The open dialog for run files with the given title; empty when cancelled.
    QString ChooseRunFile(const QString& title);
    void ShowMessage(const std::string& text, const std::string& caption);
    void SetFilenameCaption();
    bool ChoosePrintTarget(QPrinter& printer);

    MessageBoxes boxes_;
    QMdiArea* mdiArea_;
    CurveLink* curveLink_;  // shared by the curve windows
    evalcore::LoadedRun run_;
    evalcore::LoadedRun comparison_;  // the second run, while it is compared
    QFont chartFont_;
    std::unique_ptr<QPrinter> printer_;
    std::string lastPrintedFile_;  // where the previous printout went
    TMessageDlg* logWindow_ = nullptr;
    bool activatedFromCommonDialog_ = false;
    QString fileAtStart_;

    QAction* file2_ = nullptr;
    QMenu* primerkor_ = nullptr;
    QMenu* szekunderkr1_ = nullptr;
    QMenu* tercierkr1_ = nullptr;
    QMenu* elektromosadatok1_ = nullptr;
    QAction* napl1_ = nullptr;
    QAction* compare_ = nullptr;
    QAction* compareEnd_ = nullptr;
    QMenu* nyomtats1_ = nullptr;
    QAction* nyomtatbellts2_ = nullptr;
    QAction* betvlaszts1_ = nullptr;
    QAction* kinyomtats1_ = nullptr;
    QMenu* ablakok1_ = nullptr;
    QAction* tile1_ = nullptr;
    QAction* cascade1_ = nullptr;
    QAction* ikonokrendezse1_ = nullptr;
    QAction* vge1_ = nullptr;
    QAction* filename1_ = nullptr;
    std::array<QAction*, 28> quantityItems_{};
};
