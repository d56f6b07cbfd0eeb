// SPDX-License-Identifier: GPL-3.0-or-later
// Program start, run control, the tick and the panel refresh with its recording.
#include "console_core.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "console_texts.h"
#include "run_file_format.h"
#include "snapshot_file.h"

namespace console {

namespace {

constexpr double kMinTimeStep = 10;  // s; a step must be longer

}  // namespace

ConsoleCore::ConsoleCore(ConsoleHost& host) : host_(host) {}

ConsoleCore::~ConsoleCore() {
    CloseTargetFile();
}

// ---------------------------------------------------------------------------------------------
// Program start

void ConsoleCore::FormCreate() {
    run_.TickerRunning = false;
    const std::string targetFileName = ExeFolder() + "legyen01.dat";
    std::error_code error;
    if (targetFile_ == nullptr && std::filesystem::is_regular_file(targetFileName, error))
        targetFile_ = std::fopen(targetFileName.c_str(), "rb");

    TPlantState& p = model_.Plant;
    for (auto& pump : p.Pumps) pump.Messages.clear();
    for (std::size_t i = 0; i < p.Turbines.size(); ++i) {
        p.Turbines[i].Messages.clear();
        p.Generators[i].Messages.clear();
    }
    p.ReactorMessages.clear();
    p.SecondaryMessages.clear();
    p.TertiaryMessages.clear();
    model_.ProducedEnergy = 0;

    p.TimeStep = kDefaultTimeStep;
    const auto seconds = static_cast<long long>(p.TimeStep);
    panel_.EditText = {std::to_string(seconds / 24 / 3600), std::to_string(seconds / 3600 % 24),
                       std::to_string(seconds / 60 % 60), std::to_string(seconds % 60)};
    panel_.EditVisible = {true, true, true, false};
    run_.SimRunning = false;
}

bool ConsoleCore::CreateRunFile(const std::string& operatorName, const std::string& dataFolder) {
    operatorName_ = operatorName;
    dataFolder_ = dataFolder;
    RemoveStaleSnapshotTemporaries(dataFolder);
    if (writer_.Create(dataFolder, operatorName)) {
        runFileName_ = writer_.Path();
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(runFileName_, error);
        if (!error) freshFileSize_ = size;
    } else {
        runFileName_.clear();
        panel_.Uj1Enabled = false;
        Ask(texts::kCaptionRunFile, texts::kNoRunFile,
            [this](bool yes) { programEndChosen_ = !yes; });
        return !programEndChosen_;
    }
    panel_.Uj1Enabled = false;
    return true;
}

void ConsoleCore::RemoveRunFileIfNeverRun() {
    if (model_.PlantReady || !writer_.IsOpen() || !freshFileSize_) return;
    std::error_code error;
    if (std::filesystem::file_size(runFileName_, error) != *freshFileSize_ || error) return;
    writer_.Close();
    std::filesystem::remove(runFileName_, error);
    runFileName_.clear();
    freshFileSize_.reset();
}

void ConsoleCore::CloseTargetFile() {
    if (targetFile_ != nullptr) std::fclose(targetFile_);
    targetFile_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Recording

bool ConsoleCore::RecordLine(const std::string& utf8Line) {
    if (!run_.Recording || !writer_.IsOpen()) return false;
    if (writer_.WriteLine(utf8Line)) return true;
    StopRecordingAfterError();
    return false;
}

void ConsoleCore::FlushRecord() {
    if (!run_.Recording || !writer_.IsOpen()) return;
    if (!writer_.Flush()) StopRecordingAfterError();
}

// A failed write (disk full, medium removed) is reported once; the run goes on unrecorded and
// the file keeps everything written before.
void ConsoleCore::StopRecordingAfterError() {
    run_.Recording = false;
    writer_.Close();
    host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                      CatalogueText(texts::kRunFileWriteFailed) + " " + runFileName_);
}

// ---------------------------------------------------------------------------------------------
// Questions

void ConsoleCore::Ask(int caption, int text, std::function<void(bool)> then) {
    pendingAnswer_ = std::move(then);
    host_.AskYesNo(CatalogueText(caption), CatalogueText(text));
}

void ConsoleCore::Answer(bool yes) {
    if (!pendingAnswer_) return;
    const std::function<void(bool)> then = std::exchange(pendingAnswer_, nullptr);
    then(yes);
}

// ---------------------------------------------------------------------------------------------
// Run control

std::optional<double> ConsoleCore::ValidatedTimeStep() {
    static constexpr std::array<int, 4> kMaximum{1, 24, 60, 60};
    static constexpr std::array<long long, 4> kSeconds{86400, 3600, 60, 1};
    long long total = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> value = ParseIntegerField(panel_.EditText[i]);
        if (!value || *value < 0 || *value > kMaximum[i]) {
            host_.MoveFocus(static_cast<EditField>(i));
            return std::nullopt;
        }
        total += *value * kSeconds[i];
    }
    model_.Plant.TimeStep = static_cast<double>(total);
    if (model_.Plant.TimeStep <= kMinTimeStep) {
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                          CatalogueText(texts::kTimeStepTooSmall));
        host_.MoveFocus(EditField::Edit2);
        return std::nullopt;
    }
    return model_.Plant.TimeStep;
}

void ConsoleCore::Uj1Click() {
    // A loaded exercise from a snapshot begins with Start as with Continue.
    if (SnapshotExerciseWaiting()) {
        Folytasd1Click();
        return;
    }
    if (!StartLeavesARun()) return BeginRun();
    Ask(texts::kCaptionWarning, texts::kStartDiscardsRun, [this](bool yes) {
        if (yes) BeginRun();
    });
}

void ConsoleCore::BeginRun() {
    if (!ValidatedTimeStep()) return;
    run_.Recording = writer_.IsOpen() && !panel_.CheckBox5Checked;
    panel_.Button1Visible = false;
    panel_.CheckBox5Enabled = false;
    panel_.Folytasd1Enabled = false;
    panel_.Vege1Enabled = false;
    panel_.Uj1Enabled = false;
    panel_.Stop1Enabled = true;
    model_.ElapsedTime = 0;
    trends_.Clear();
    panel_.FineStep = {false, false, false, false};
    for (std::size_t i = 0; i < 6; ++i) panel_.SwitchDown[i] = false;
    model_.PlantReady = false;
    PlantStartUp(model_);
    resumeNote_.clear();  // a new run continues no snapshot
    snapshotPath_ = FreeSnapshotPath();
    if (exercise_ && !exercise_->Definition().ColdStart()) {
        exercise_.reset();  // not its plant
        exerciseNotes_.clear();
    }
    if (exercise_) BeginExercise();
    run_.StartLoop = true;
    SetRunMode(true);
}

void ConsoleCore::Stop1Click() {
    ShowStoppedLayout();
    run_.TestAtStop = panel_.CheckBox5Checked;
    EndLoopIfStopped();
}

// A loop that Start began ends as it always has: with one more refresh, which records the
// plant as it stands (no step) and may show the pause box once more.
void ConsoleCore::EndLoopIfStopped() {
    if (!loopActive_ || run_.TickerRunning || pendingAnswer_) return;
    loopActive_ = false;
    if (!run_.StartLoop) return;
    run_.StartLoop = false;
    RefreshPanel();
    AutoSaveAfterRecord();
}

// Not running: Continue, End, Start and the test box offered, Stop not.
void ConsoleCore::ShowStoppedLayout() {
    SetRunMode(false);
    panel_.Folytasd1Enabled = true;
    panel_.Vege1Enabled = true;
    panel_.Uj1Enabled = true;
    panel_.Button1Visible = true;
    panel_.CheckBox5Enabled = true;
    panel_.Stop1Enabled = false;
}

void ConsoleCore::Folytasd1Click() {
    panel_.Button1Visible = false;
    panel_.CheckBox5Enabled = false;
    static constexpr std::array<long long, 4> kSeconds{86400, 3600, 60, 1};
    long long total = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<int> value = ParseIntegerField(panel_.EditText[i]);
        if (!value) {
            // Reported plainly instead of aborting the handler; the run stays stopped.
            host_.ShowMessage(
                CatalogueText(texts::kCaptionWarning),
                "'" + panel_.EditText[i] + "' " + CatalogueText(texts::kNotAnInteger));
            // Still stopped: Start and the test box come back with the rest of the layout.
            panel_.Button1Visible = true;
            panel_.CheckBox5Enabled = true;
            return;
        }
        total += *value * kSeconds[i];
    }
    model_.Plant.TimeStep = static_cast<double>(total);
    if (model_.Plant.TimeStep > kMinTimeStep) {
        panel_.Folytasd1Enabled = false;
        panel_.Vege1Enabled = false;
        panel_.Uj1Enabled = false;
        panel_.Stop1Enabled = true;
        // A resumed run that Start had begun ends as Start's would: with one more refresh.
        SetRunMode(true);
    } else {
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                          CatalogueText(texts::kTimeStepTooSmall));
    }
}

void ConsoleCore::CheckBox5Click(bool checked) {
    panel_.CheckBox5Checked = checked;
    panel_.Folytasd1Enabled = checked == run_.TestAtStop;
}

void ConsoleCore::Knny1Click() {
    panel_.LevelTicked = {true, false, false};
    model_.Plant.Level = 0;
}

void ConsoleCore::Halad1Click() {
    panel_.LevelTicked = {false, true, false};
    model_.Plant.Level = 1;
}

void ConsoleCore::Profi1Click() {
    panel_.LevelTicked = {false, false, true};
    model_.Plant.Level = 2;
}

void ConsoleCore::SetRunMode(bool running) {
    run_.TickerRunning = running;
    panel_.Panel6Visible = !running;
    const bool editable = !running && !TimeStepLocked();
    panel_.EditEnabled = {editable, editable, editable, editable};
    panel_.Panel7Visible = running;
    panel_.Panel8Visible = running;
    panel_.Panel9Visible = running;
    panel_.Panel10Visible = running;
    panel_.BitBtn7Visible = running;
    panel_.BiSwitch7Enabled = running;
    panel_.BiSwitch8Enabled = running;
    run_.SimRunning = running;
    if (!running) return;
    loopActive_ = true;
    host_.TickerStarted();
}

// ---------------------------------------------------------------------------------------------
// Tick and refresh

void ConsoleCore::Tick() {
    if (exercise_) exercise_->BeforeStep(model_, exerciseNotes_);
    PlantStep(model_);
    if (exercise_) exercise_->ReplaceImpossibleAdvice(model_);
    RefreshPanel();
    if (exercise_) exercise_->AfterStep(model_);
    model_.ElapsedTime += model_.Plant.TimeStep;
    model_.ProducedEnergy += model_.Plant.ElectricPower * model_.Plant.TimeStep / 3600;
    AutoSaveAfterRecord();
}

// The tick's record and panel come from the model alone; then, in this order: the record's head
// lines, the sound, the clock and messages, the pause (the advanced level's stop notice after its
// box), the value lines, the rest of the panel, and the flush that ends the record.
void ConsoleCore::RefreshPanel() {
    TickOutput tick = BuildTickOutput(model_);
    if (!exerciseNotes_.empty()) {
        // The exercise's title and malfunctions, right after the time line.
        for (std::size_t i = 0; i < exerciseNotes_.size(); ++i) {
            const auto at = static_cast<std::ptrdiff_t>(i);
            tick.record.head.insert(tick.record.head.begin() + 2 + at,
                                    runfile::MessageLine(exerciseNotes_[i]));
            tick.panel.memo.insert(tick.panel.memo.begin() + 1 + at, exerciseNotes_[i]);
        }
    }
    if (exercise_) {
        // Malfunctions still in force stay in the message box (not recorded again).
        const auto at =
            tick.panel.memo.begin() + 1 + static_cast<std::ptrdiff_t>(exerciseNotes_.size());
        const std::vector<std::string> standing = exercise_->StandingLines();
        tick.panel.memo.insert(at, standing.begin(), standing.end());
    }
    exerciseNotes_.clear();
    if (!resumeNote_.empty()) {
        // The first record after a resume says so, right after its time line.
        tick.record.head.insert(tick.record.head.begin() + 2, runfile::MessageLine(resumeNote_));
        tick.panel.memo.insert(tick.panel.memo.begin() + 1, resumeNote_);
        resumeNote_.clear();
    }
    ShowTickMessages(tick);
    ShowReadouts(tick);
    FlushRecord();
    const TrendPoint point = TickTrendPoint(tick, model_, run_.Recording);
    trends_.Add(point.hours, point.values);
}

void ConsoleCore::ShowTickMessages() {
    ShowTickMessages(BuildTickOutput(model_));
}

void ConsoleCore::ShowTickMessages(const TickOutput& tick) {
    for (const std::string& line : tick.record.head) RecordLine(line);
    for (MessageList* list : MessageListsInPostingOrder(model_.Plant)) list->clear();
    host_.PlaySound(ResourceFolder() + tick.soundFile);
    panel_.Memo1Lines = tick.panel.memo;
    panel_.Id1Caption = tick.panel.id1Caption;
    ApplyDifficultyPause(tick);
}

// Flat pause: the box is shown inside the tick, the tick then finishes, and the next tick comes
// one full interval after the box was closed. After the run has stopped (Start's trailing
// refresh) the box is still shown but ticking does not resume.
void ConsoleCore::ApplyDifficultyPause(const TickOutput& tick) {
    if (tick.pause.text == 0) return;
    if (tick.pause.advanced) host_.Repaint();
    host_.ShowMessage(CatalogueText(texts::kCaptionWarning), CatalogueText(tick.pause.text));
    if (tick.record.stopNotice) RecordLine(*tick.record.stopNotice);
    if (run_.TickerRunning) host_.RestartInterval();
}

void ConsoleCore::ShowReadouts(const TickOutput& tick) {
    for (const std::string& line : tick.record.values) RecordLine(line);
    const TickPanel& shown = tick.panel;
    panel_.LevelTicked = shown.levelTicked;
    panel_.SwitchDown = shown.switchDown;
    panel_.ReadoutText = shown.readoutText;
    for (std::size_t i = 0; i < kReadoutCount; ++i)
        if (shown.lampColor[i]) panel_.LampColor[i] = *shown.lampColor[i];
    panel_.PenaltyText = shown.penaltyText;
    // Shown only while running: the refresh after Start's loop must not bring it back.
    panel_.BitBtn7Visible = run_.SimRunning && shown.rodsOutOrBoronLow;
}

void ConsoleCore::PostMessages(MessageList& list) {
    for (const std::string& text : list) {
        panel_.Memo1Lines.push_back(text);
        RecordLine(runfile::MessageLine(text));
    }
    list.clear();
}

}  // namespace console
