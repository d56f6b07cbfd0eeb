// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm1: the console's main window. It draws the console core's panel model and forwards every
// widget signal, key and close request to the core; no rule of the console lives here.
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console_core.h"
#include "readout_links.h"
#include "snapshot_menu.h"
#include "tidozito.h"
#include "zoom_setting.h"

namespace Ui {
class Form1;
}
class ExercisePanel;
class InfoScreens;
class InformationMenu;
class PanelZoom;
class SpeedMenu;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TBiSwitch;
class TrendWindows;

// What the window takes from its surroundings; tests and the benchmark change them.
struct WindowSettings {
    std::string dataFolder;  // folder of the run file; empty means DataFolder()
    int tickIntervalMs = 0;  // ticker interval; 0 means the console's own (2000 ms)
    bool sound = true;       // play the tick sounds
    // Modal boxes; empty means real message boxes.
    std::function<void(const QString& caption, const QString& text)> showMessage;
    std::function<bool(const QString& caption, const QString& text)> askYesNo;
    // Asked to end the program; empty means the application's event loop is left once the first
    // activation is over, without the close request and its end procedure.
    std::function<void()> requestEnd;
    // INI file that keeps the zoom, speed, trend-window and language choices; empty means the
    // user's own settings of the program.
    QString settingsFile;
    // The resume dialog; empty means the real one.
    SnapshotMenu::Chooser chooseSnapshot;
    // An exercise loaded right after the run file is made (atomsim --exercise FILE).
    std::string exerciseFile;
    // A snapshot resumed right after the run file is made (atomsim FILE.sav).
    std::string snapshotFile;
};

class TForm1 : public QMainWindow, public console::ConsoleHost {
    Q_OBJECT
  public:
    // FormCreate runs here. The information dialogs are created afterwards and handed over with
    // SetInfoScreens().
    explicit TForm1(WindowSettings settings = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialogs open at the panel's scale from now on.
    void SetInfoScreens(InfoScreens* info);
    console::ConsoleCore& Core() { return *core_; }

    // First activation: catalogue texts, about, description and identity dialogs, run file,
    // window caption. Later calls do nothing.
    void FormActivate();
    // One tick of the ticker: the core's tick, then the panel drawn.
    void Tick();
    // Shows the core's panel model.
    void DrawPanel();
    bool EndRequested() const { return endRequested_; }
    // The modal Yes/No box (settings.askYesNo when given); true for Yes.
    bool QuestionBox(const std::string& caption, const std::string& text);

    // console::ConsoleHost
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void AskYesNo(const std::string& caption, const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void TickerStarted() override;
    void RestartInterval() override;
    void MoveFocus(console::EditField field) override;
    void Repaint() override;
    void RequestClose() override;

    // The zoom menu's choice: the panel fits the window or keeps its design size; kept in the
    // settings for the next start.
    void SetZoom(ZoomMode mode);
    // The factor the panel is drawn at (1 at the design size).
    double PanelFactor() const;
    TrendWindows& Trends() { return *trends_; }
    InformationMenu& Information() { return *information_; }
    // The "Gyakorlat" window (exercise_panel.h): shown when an exercise is loaded.
    ExercisePanel& ExerciseWindow() { return *exercisePanel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void FindControls();
    void ConnectControls();
    void WatchClicks();
    void Forward(const std::function<void()>& handler);
    bool IsConsoleWindow(const QWidget* window) const;
    bool PreviewKey(QObject* watched, QEvent* event);
    bool HandleLinkClick(QObject* watched, QEvent* event);
    void OpenInfoPage(InfoPage page);
    void ReleaseArrows();
    void CreateZoomMenu();
    void PanelScaled(double factor);
    void RequestEnd();
    void EndProgram();
    void CreateSnapshotMenus();
    void CreateClock();
    void FitCorner();
    void ShowSaved();  // the notice of a save from the menu
    std::string DataFolderInUse() const;
    int TickerIntervalMs() const;  // the speed menu's, unless the settings fix one

    std::unique_ptr<Ui::Form1> ui_;
    WindowSettings settings_;
    std::unique_ptr<console::ConsoleCore> core_;
    TIdozito ticker_;
    InfoScreens* info_ = nullptr;
    PanelZoom* zoom_ = nullptr;               // a child of the central widget
    TrendWindows* trends_ = nullptr;          // the trend windows and their menu
    InformationMenu* information_ = nullptr;  // "Információ": the reactivity balance
    std::array<QAction*, 2> zoomChoices_{};   // fit, original
    SpeedMenu* speedMenu_ = nullptr;
    SnapshotMenu* snapshotMenu_ = nullptr;
    QAction* exerciseItem_ = nullptr;  // "Gyakorlat betöltése..."
    ExercisePanel* exercisePanel_ = nullptr;
    QAction* exercisePanelItem_ = nullptr;  // "Gyakorlat céljai"
    QWidget* corner_ = nullptr;             // the right end of the menu bar
    QLabel* clock_ = nullptr;               // shows Id1's caption at the right end of the menu bar
    QLabel* saveNotice_ = nullptr;          // "Mentve: FILE, TIME"
    int lampBorder_ = 1;                    // pixels, scaled with the panel
    bool activated_ = false;
    bool endRequested_ = false;

    // Controls the panel model names, looked up once.
    std::array<QLabel*, console::kReadoutCount> readouts_{};
    std::array<QLineEdit*, console::kReadoutCount> lamps_{};
    std::array<console::Rgb, console::kReadoutCount> lampShown_{};
    std::array<QLabel*, console::kPenaltyCount> penalties_{};
    std::array<TBiSwitch*, 8> switches_{};
    std::array<QLineEdit*, 4> edits_{};
    std::array<QCheckBox*, 4> fineSteps_{};
    std::array<QAction*, 3> levels_{};
    std::vector<QToolButton*> arrows_;
    std::vector<std::string> memoShown_;
    QSet<const QObject*> clickWatched_;  // labels, frames and linked controls
};
