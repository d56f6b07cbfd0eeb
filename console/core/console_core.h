// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operator console without widgets: run control, ticks, panel refresh, recording, operator
// controls and the end procedure. Handlers carry the names of the window's controls; the window
// (console/ui) forwards each widget signal to the handler of the same name and then draws Panel().
//
// Typical host sequence:
//   ConsoleCore core(host);
//   core.FormCreate();                   // window creation
//   ... catalogue captions, about box, description, identity dialog (window only) ...
//   core.CreateRunFile(name);            // first activation; may ask (ProgramEndChosen())
//   ... forward clicks, keys, edits; after Start and Continue (host.TickerStarted()) call
//       core.Tick() whenever TickIntervalMs() has passed, while TickerRunning() holds ...
//   ... a question (host.AskYesNo) is answered with core.Answer(yes), at once or later ...
//
// The headless runner `atomsim --scenario FILE` is RunScenarioFile() in scenario_runner.h.
//
// Snapshots (console_snapshot.cpp): SaveSnapshot(path) keeps the session between ticks;
// LoadSnapshot(path) resumes it in a new session, which then goes on with Continue.
//
// Exercises (console_exercise.cpp): LoadExercise(path) before the first run sets the initial
// state, the malfunctions and the objectives; Start (or Continue after a snapshot) runs it.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "console_host.h"
#include "exercise_run.h"
#include "exercise_view.h"
#include "panel_model.h"
#include "plant_model.h"
#include "run_control.h"
#include "run_file_writer.h"
#include "snapshot_text.h"
#include "tick_output.h"
#include "trend_history.h"

namespace console {

// Virtual-key codes the console reacts to while a run is active.
inline constexpr int kVkEscape = 27;
inline constexpr int kVkPageUp = 33;
inline constexpr int kVkPageDown = 34;
inline constexpr int kVkEnd = 35;
inline constexpr int kVkHome = 36;
inline constexpr int kVkF1 = 112;  // F1 ... F12 are 112 ... 123
inline constexpr int kVkF12 = 123;

// Whole-text integer of a time-step field: leading blanks, an optional sign, then decimal digits
// or hexadecimal digits after "$" or "0x"; 32-bit range. Empty on anything else.
std::optional<int> ParseIntegerField(const std::string& text);

class ConsoleCore {
  public:
    static constexpr int kTickIntervalMs = kDefaultTickIntervalMs;
    static constexpr double kDefaultTimeStep = 21600;  // s

    explicit ConsoleCore(ConsoleHost& host);
    ConsoleCore(const ConsoleCore&) = delete;
    ConsoleCore& operator=(const ConsoleCore&) = delete;
    ~ConsoleCore();  // closes the run file and legyen01.dat if still open

    // --- Program start ---
    // Window creation: empty message lists, produced energy 0, time step 21600 s with the fields
    // "0", "6", "0", "0", legyen01.dat opened from ExeFolder() when present.
    void FormCreate();
    // First activation, after the identity dialog: creates the run file in dataFolder (name
    // search, header and name lines) and disables Uj1. When no file can be created, asks
    // message 67 (caption 7, Yes/No) and goes on without recording; No means the program must
    // end (ProgramEndChosen()). Returns !ProgramEndChosen() as it stands when the call returns.
    bool CreateRunFile(const std::string& operatorName,
                       const std::string& dataFolder = DataFolder());

    // At exit: this session's run file is removed when no run was started or resumed in the
    // session and the file holds only its header and name lines (the evaluator would list it as
    // a broken-off run).
    void RemoveRunFileIfNeverRun();

    // Every flush of the run file also reaches the disk (fdatasync), so a power cut loses at
    // most the record in progress. Meant for the window; headless runs leave it off for speed.
    void SetDurableRecording(bool durable) { writer_.SetDurable(durable); }

    // --- Snapshots (console_snapshot.cpp) ---
    // The snapshot of the current run, beside the run file. Each run has its own: Start takes
    // the run file's path with ".sav" for ".dat" when no such file exists yet, otherwise the first
    // free "_2", "_3" ... variant, so an earlier run's snapshot is never overwritten; a resumed
    // run keeps the snapshot it was resumed from when that lies in the data folder. Before the
    // first run: the run file's path with ".sav". Empty without a run file.
    std::string SnapshotPath() const;
    // Start would leave a run that could still go on (stopped, or resumed from a snapshot): it
    // asks first (text 1200, Yes/No) and does nothing on No.
    bool StartLeavesARun() const { return model_.PlantReady && !run_.SimRunning; }
    // Saving makes sense once a run has been started or resumed (menu "Mentés").
    bool CanSaveSnapshot() const { return model_.PlantReady; }
    // Resuming only while no run is active (menu "Folytatás mentésből...").
    bool CanLoadSnapshot() const { return !run_.SimRunning; }
    // Writes the session to path atomically (between ticks). On failure shows the reason in a
    // box (caption 6) and returns false; the previous file at path is then as it was.
    bool SaveSnapshot(const std::string& path);
    // Resumes the session saved at path: plant, panel and run-control values as saved, the run
    // stopped with Continue offered. Recording goes on at the end of the snapshot's run file
    // when it still has the saved size and tail (the fresh run file of this session is then
    // removed if it holds only its header and name lines), otherwise into this session's run
    // file; the next tick record starts with a message line that marks the resume. Returns an
    // empty text when resumed; otherwise the refusal, also shown in a box, and nothing changed.
    // Unknown keys are skipped; they are listed in a box and in SnapshotWarnings().
    std::string LoadSnapshot(const std::string& path);
    const std::vector<SnapshotWarning>& SnapshotWarnings() const { return snapshotWarnings_; }
    // When set, every tick of a recorded run ends by saving SnapshotPath(). A failed save is
    // reported once and turns it off.
    void SetAutoSave(bool on) { autoSave_ = on; }
    bool AutoSave() const { return autoSave_; }

    // --- Exercises (console_exercise.cpp) ---
    // Only before the first run has begun (menu "Gyakorlat betöltése...").
    bool CanLoadExercise() const { return !model_.PlantReady && !run_.SimRunning; }
    // Reads the exercise at path and prepares it: its time step in the fields, locked; from a
    // snapshot, the session resumed from it (Continue runs on). Returns an empty text when
    // loaded; otherwise the refusal, also shown in a box, and nothing changed.
    std::string LoadExercise(const std::string& path);
    // The exercise loaded, nullptr without one.
    const Exercise* LoadedExercise() const;
    // The exercise while it runs (its malfunctions in force), nullptr without one.
    const ExerciseRun* RunningExercise() const { return exercise_.get(); }
    // What the exercise window shows (console_exercise_view.cpp); empty without an exercise.
    ExerciseView ExercisePanel() const;

    // --- Questions ---
    // A handler that needs a Yes or No asks through host.AskYesNo() and returns; the rest of it
    // runs in Answer(). An answer while no question is open is ignored.
    bool QuestionOpen() const { return static_cast<bool>(pendingAnswer_); }
    void Answer(bool yes);
    // The operator answered No to going on without a run file: the program must end.
    bool ProgramEndChosen() const { return programEndChosen_; }

    // --- Run control ---
    // Start (Button1 and Uj1): the question before leaving a stopped run, validation, start-up
    // state, the ticker started; when the ticker stops, one trailing refresh.
    void Uj1Click();
    void Stop1Click();
    void Folytasd1Click();  // Continue with the plant as it stands
    void Vege1Click();      // asks the host to close the window (which runs FormCloseQuery)
    void CheckBox5Click(bool checked);  // test-mode box toggled to `checked`
    void Knny1Click();                  // level 0
    void Halad1Click();                 // level 1
    void Profi1Click();                 // level 2
    // End procedure: stops ticking, safe shut-down check, questions 17 and 11, end block,
    // score box. Returns Ended() as it stands when the call returns: true when the questions
    // were answered at once with Yes; with answers still to come the procedure goes on in
    // Answer().
    bool FormCloseQuery();
    // The last end procedure has run to its end (end block and score): the window may close.
    bool Ended() const { return ended_; }
    // Switches between the running and stopped layouts; with true it also starts the ticker
    // (host.TickerStarted()).
    void SetRunMode(bool running);

    // --- Window inputs without a handler of their own ---
    void SetEditText(EditField field, const std::string& text);  // Edit1 ... Edit4 edited
    void SetFineStep(int box, bool checked);                     // CheckBox1 ... CheckBox4 (1..4)

    // --- Operator controls ---
    // Key-down with its virtual-key code (modifiers are not looked at). Returns true when the
    // key is consumed: always while a run is active, never otherwise.
    bool FormKeyDown(int virtualKey);
    void SpcontrolUpClick();    // rods out (refusals 63, 64)
    void SpcontrolDownClick();  // rods in
    void SpBoronUpClick();      // boron up
    void SpBoronDownClick();    // boron down (refusals 65, 66)
    void SBgozf1UpClick();      // turbine line I flow
    void SBgozf1DownClick();
    void SBgozf2UpClick();  // turbine line II flow
    void SBgozf2DownClick();
    // Switch i (1..8). senderDown: the down state the mouse left the switch in; empty when
    // called from a key, which flips the switch itself.
    void BiSwitchClick(int index, std::optional<bool> senderDown);
    void BiSwitch1Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(1, senderDown);
    }
    void BiSwitch2Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(2, senderDown);
    }
    void BiSwitch3Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(3, senderDown);
    }
    void BiSwitch4Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(4, senderDown);
    }
    void BiSwitch5Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(5, senderDown);
    }
    void BiSwitch6Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(6, senderDown);
    }
    void BiSwitch7Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(7, senderDown);
    }
    void BiSwitch8Click(std::optional<bool> senderDown = std::nullopt) {
        BiSwitchClick(8, senderDown);
    }
    void BitBtn7Click();  // emergency shutdown (Esc): message 258 posted and recorded at once

    // --- Tick and refresh (called by the host's ticker and by the handlers above) ---
    // One tick: PlantStep, RefreshPanel, ElapsedTime and ProducedEnergy advance. The host calls
    // it while TickerRunning() holds.
    void Tick();
    // The tick's record and panel (BuildTickOutput): message stage, value lines, readouts, lamps,
    // switches, penalty labels, BitBtn7, then the flush that ends the record.
    void RefreshPanel();
    // The message stage alone: separator, time and message lines, the message lists emptied,
    // the tick sound, Memo1 and the clock, the difficulty pause.
    void ShowTickMessages();
    // Appends each entry to Memo1 and, while recording, as a message line; then empties it.
    void PostMessages(MessageList& list);

    // --- State ---
    const PanelModel& Panel() const { return panel_; }
    bool TickerRunning() const { return run_.TickerRunning; }  // the host ticks while set
    // The ticker interval (ms). The host reads it while it waits, so a change takes effect at
    // the next tick. Only the intervals of kTickSpeeds are taken; false otherwise.
    int TickIntervalMs() const { return run_.TickIntervalMs; }
    bool SetTickIntervalMs(int ms);
    bool SimRunning() const { return run_.SimRunning; }
    bool Recording() const { return run_.Recording; }
    bool TestAtStop() const { return run_.TestAtStop; }
    bool RunFileOpen() const { return writer_.IsOpen(); }
    const std::string& RunFileName() const { return runFileName_; }    // empty before creation
    const std::string& OperatorName() const { return operatorName_; }  // as typed at sign-in
    // A write to the run file failed (full disk): the file lacks the lines from there on.
    bool RunFileIncomplete() const { return writer_.WriteFailed(); }
    bool TargetFileOpen() const { return targetFile_ != nullptr; }
    PlantModel& Model() { return model_; }
    const PlantModel& Model() const { return model_; }
    // The run's trends: a point at every tick record (trend_history.h).
    const TrendHistory& Trends() const { return trends_; }

  private:
    // Asks through the host; then(yes) runs with the answer. The caller returns right after.
    void Ask(int caption, int text, std::function<void(bool)> then);
    void BeginRun();            // Start after its question
    void FinishEnd(bool safe);  // the end procedure after its questions
    // The ticker started by SetRunMode(true) has stopped and no question is open: the loop is
    // over (Start's ends with one more refresh).
    void EndLoopIfStopped();
    void ShowStoppedLayout();                      // the stopped run's menus and buttons
    bool RecordLine(const std::string& utf8Line);  // writes while recording; reports I/O errors
    void FlushRecord();
    void StopRecordingAfterError();
    std::optional<double> ValidatedTimeStep();  // Start's checks; focus or box on failure
    void ShowTickMessages(const TickOutput& tick);
    void ApplyDifficultyPause(const TickOutput& tick);
    void ShowReadouts(const TickOutput& tick);  // value lines and the rest of the panel
    // Rod-out and boron-down checks: no flow (none of the pumps on, or one just switched on),
    // steam.
    bool RefusedForPrimary(int noFlowText, int startingText, int steamText);
    void CloseTargetFile();
    std::string SnapshotProblemText(const SnapshotError& error) const;
    void SwitchToRunFile(runfile::RunFileWriter& next);  // a resume that appends to an old run file
    std::string FreeSnapshotPath() const;                // a new run's own snapshot (SnapshotPath)
    void AutoSaveAfterRecord();
    bool TimeStepLocked() const;  // an exercise fixes the time step
    // An exercise from a snapshot is loaded and none of its ticks has run yet.
    bool SnapshotExerciseWaiting() const;
    void BeginExercise();
    // Shows the refusal of an active malfunction; true when there is one.
    bool RefusedByExercise(const std::optional<std::string>& refusal);
    void RecordObjectives(long long score, bool safe, std::string& scoreText);

    ConsoleHost& host_;
    PanelModel panel_;
    PlantModel model_;
    runfile::RunFileWriter writer_;
    std::string runFileName_;
    std::FILE* targetFile_ = nullptr;
    RunControl run_;
    std::string operatorName_;  // as typed at sign-in
    std::string dataFolder_;    // where this session's run file was made
    // Size of this session's run file right after its header and name lines.
    std::optional<std::uint64_t> freshFileSize_;
    std::string snapshotPath_;  // the current run's snapshot; empty before the first run
    std::string resumeNote_;    // message line the next tick record starts with, after a resume
    bool autoSave_ = false;
    std::vector<SnapshotWarning> snapshotWarnings_;
    std::unique_ptr<ExerciseRun> exercise_;
    std::vector<std::string> exerciseNotes_;  // message lines of the next tick record
    TrendHistory trends_;
    std::function<void(bool)> pendingAnswer_;  // the rest of the handler that asked
    bool loopActive_ = false;  // from the ticker's start until the handler that stopped it ends
    bool ended_ = false;
    bool programEndChosen_ = false;
};

}  // namespace console
