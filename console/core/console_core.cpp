// Program start, run control, the tick and the panel refresh with its recording.
#include "console_core.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "console_texts.h"
#include "run_file_format.h"

namespace console {

namespace {

constexpr double kMinTimeStep = 10;  // s; a step must be longer

// Value of each readout (index = value line) before formatting.
double ReadoutValue(const PlantModel& m, std::size_t index) {
    const TPlantState& p = m.Plant;
    switch (index) {
        case 0:
            return p.ControlRod * 100;
        case 1:
            return p.Boron * 10;
        case 2:
            return p.Uranium * 100;
        case 3:
            return p.Xenon / 100;
        case 4:
            return p.ThermalPower;
        case 5:
            return p.PrimaryFlow;
        case 6:
            return p.PrimarySteam * 100;
        case 7:
            return p.T1;
        case 8:
            return p.T2;
        case 9:
            return p.T2 - p.T1;
        case 10:
            return p.Q1;
        case 11:
            return p.Reactivity;
        case 12:
            return p.Flux;
        case 13:
            return p.T3;
        case 14:
            return p.T4;
        case 15:
            return p.SecondarySteam * 100;
        case 16:
            return p.Turbines[0].Value;
        case 17:
            return p.Turbines[1].Value;
        case 18:
            return p.Q2;
        case 19:
            return p.T5;
        case 20:
            return p.T6;
        case 21:
            return p.TertiaryFlow;
        case 22:
            return p.Q3;
        case 23:
            return p.Generators[0].Value;
        case 24:
            return p.Generators[1].Value;
        case 25:
            return p.ElectricPower;
        case 26:
            return 100 * p.ElectricPower / (p.ElectricPower + p.Q3);
        default:
            return m.ProducedEnergy / 1000;
    }
}

struct LampRule {
    double red, yellow, green;
};

// Thresholds of the lamp of each readout; empty where the readout has no lamp.
std::optional<LampRule> LampRuleOf(const PlantModel& m, std::size_t index) {
    const auto& limits = m.AlarmLimits;
    switch (index) {
        case 2:
            return LampRule{0.5, 0.25, -0.01};
        case 3:
            return LampRule{limits[1], 5000, 0};
        case 4:
            return LampRule{limits[0], 1300, 1000};
        case 5:
            return LampRule{8800, 4400, 2200};
        case 7:
            return LampRule{limits[7], 250, 100};
        case 8:
            return LampRule{limits[3], 260, 100};
        case 9:
            return LampRule{limits[4], 25, 0};
        case 10:
            return LampRule{1400, 1300, 1000};
        case 13:
            return LampRule{100, 30, 10};
        case 14:
            return LampRule{limits[7], 258, 250};
        case 18:
            return LampRule{limits[8], 1000, 200};
        case 19:
            return LampRule{30, 24, 10};
        case 20:
            return LampRule{limits[9], 30, 25};
        case 21:
            return LampRule{40000, 37000, 30000};
        case 22:
            return LampRule{1000, 860, 200};
        case 23:
            return LampRule{limits[11], 220, 210};
        case 24:
            return LampRule{limits[12], 220, 210};
        case 25:
            return LampRule{limits[11] + limits[12], 440, 420};
        default:
            return std::nullopt;
    }
}

// The uranium lamp shows the fuel used, not the fuel left.
double LampValue(const PlantModel& m, std::size_t index, double readoutValue) {
    return index == 2 ? 1 - m.Plant.Uranium : readoutValue;
}

std::string SoundFileFor(int status) {
    if (status == 0) return "Start.Wav";
    if (status == 1) return "Utalap.wav";
    return "Mus.wav";
}

}  // namespace

Rgb LedColor(double red, double yellow, double green, double value) {
    Rgb colour = kBlue;
    if (value > green) colour = kLime;
    if (value > yellow) colour = kYellow;
    if (value > red) colour = kRed;
    return colour;
}

ConsoleCore::ConsoleCore(ConsoleHost& host) : host_(host) {}

ConsoleCore::~ConsoleCore() {
    CloseTargetFile();
}

// ---------------------------------------------------------------------------------------------
// Program start

void ConsoleCore::FormCreate() {
    tickerRunning_ = false;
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
    simRunning_ = false;
}

bool ConsoleCore::CreateRunFile(const std::string& operatorName, const std::string& dataFolder) {
    bool goOn = true;
    if (writer_.Create(dataFolder, operatorName)) {
        runFileName_ = writer_.Path();
    } else {
        runFileName_.clear();
        goOn =
            host_.AskYesNo(CatalogueText(texts::kCaptionRunFile), CatalogueText(texts::kNoRunFile));
    }
    panel_.Uj1Enabled = false;
    return goOn;
}

void ConsoleCore::CloseTargetFile() {
    if (targetFile_ != nullptr) std::fclose(targetFile_);
    targetFile_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Recording

bool ConsoleCore::RecordLine(const std::string& utf8Line) {
    if (!recording_ || !writer_.IsOpen()) return false;
    if (writer_.WriteLine(utf8Line)) return true;
    StopRecordingAfterError();
    return false;
}

void ConsoleCore::FlushRecord() {
    if (!recording_ || !writer_.IsOpen()) return;
    if (!writer_.Flush()) StopRecordingAfterError();
}

// A failed write (disk full, medium removed) is reported once; the run goes on unrecorded and
// the file keeps everything written before.
void ConsoleCore::StopRecordingAfterError() {
    recording_ = false;
    writer_.Close();
    host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                      "A futásfájl írása nem sikerült, a rögzítés leállt: " + runFileName_);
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
    if (!ValidatedTimeStep()) return;
    recording_ = writer_.IsOpen() && !panel_.CheckBox5Checked;
    panel_.Button1Visible = false;
    panel_.CheckBox5Enabled = false;
    panel_.Folytasd1Enabled = false;
    panel_.Vege1Enabled = false;
    panel_.Uj1Enabled = false;
    panel_.Stop1Enabled = true;
    model_.ElapsedTime = 0;
    panel_.FineStep = {false, false, false, false};
    for (std::size_t i = 0; i < 6; ++i) panel_.SwitchDown[i] = false;
    model_.PlantReady = false;
    PlantStartUp(model_);
    SetRunMode(true);
    RefreshPanel();
}

void ConsoleCore::Stop1Click() {
    SetRunMode(false);
    panel_.Folytasd1Enabled = true;
    panel_.Vege1Enabled = true;
    panel_.Uj1Enabled = true;
    panel_.Button1Visible = true;
    panel_.CheckBox5Enabled = true;
    panel_.Stop1Enabled = false;
    testAtStop_ = panel_.CheckBox5Checked;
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
            host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                              "'" + panel_.EditText[i] + "' nem érvényes egész szám.");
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
        SetRunMode(true);
    } else {
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                          CatalogueText(texts::kTimeStepTooSmall));
    }
}

void ConsoleCore::CheckBox5Click(bool checked) {
    panel_.CheckBox5Checked = checked;
    panel_.Folytasd1Enabled = checked == testAtStop_;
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
    tickerRunning_ = running;
    panel_.Panel6Visible = !running;
    panel_.EditEnabled = {!running, !running, !running, !running};
    panel_.Panel7Visible = running;
    panel_.Panel8Visible = running;
    panel_.Panel9Visible = running;
    panel_.Panel10Visible = running;
    panel_.BitBtn7Visible = running;
    panel_.BiSwitch7Enabled = running;
    panel_.BiSwitch8Enabled = running;
    simRunning_ = running;
    if (running) host_.RunLoop();
}

// ---------------------------------------------------------------------------------------------
// Tick and refresh

void ConsoleCore::Tick() {
    PlantStep(model_);
    RefreshPanel();
    model_.ElapsedTime += model_.Plant.TimeStep;
    model_.ProducedEnergy += model_.Plant.ElectricPower * model_.Plant.TimeStep / 3600;
}

void ConsoleCore::RefreshPanel() {
    ShowTickMessages();
    const TPlantState& p = model_.Plant;
    panel_.LevelTicked = {p.Level == 0, p.Level == 1, p.Level == 2};
    for (std::size_t i = 0; i < 6; ++i) panel_.SwitchDown[i] = p.Pumps[i].On;
    for (std::size_t i = 0; i < 2; ++i) panel_.SwitchDown[6 + i] = p.Generators[i].On;
    RefreshReadouts();
    for (std::size_t i = 0; i < kPenaltyCount; ++i)
        panel_.PenaltyText[i] = std::to_string(p.Penalties[i]) + " ";
    // Shown only while running: the refresh after Start's loop must not bring it back.
    panel_.BitBtn7Visible = simRunning_ && (p.ControlRod != 0 || p.Boron != 1);
    FlushRecord();
}

void ConsoleCore::RefreshReadouts() {
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        const runfile::ValueTag& tag = runfile::kValueTags[i];
        const double value = ReadoutValue(model_, i);
        std::string text;
        if (i == 26 && model_.Plant.ElectricPower + model_.Plant.Q3 == 0)
            text = "0.00";
        else
            text = runfile::FormatFixed(value, tag.width, tag.decimals);
        panel_.ReadoutText[i] = text;
        RecordLine(runfile::ValueLine(i, text));
        if (const std::optional<LampRule> rule = LampRuleOf(model_, i))
            panel_.LampColor[i] =
                LedColor(rule->red, rule->yellow, rule->green, LampValue(model_, i, value));
    }
}

void ConsoleCore::PostMessages(MessageList& list) {
    for (const std::string& text : list) {
        panel_.Memo1Lines.push_back(text);
        RecordLine(runfile::MessageLine(text));
    }
    list.clear();
}

void ConsoleCore::ShowTickMessages() {
    TPlantState& p = model_.Plant;
    panel_.Memo1Lines.clear();
    RecordLine(std::string(runfile::kSeparatorLine));

    const double demand =
        model_.Target.Goal.Generators[0].Value + model_.Target.Goal.Generators[1].Value;
    const bool demandShown = demand > 0;
    const auto days = static_cast<long long>(model_.ElapsedTime / 86400);
    const auto hours = static_cast<long long>(model_.ElapsedTime / 3600) % 24;
    const std::string demandCaption = demandShown ? CatalogueText(texts::kDemand) : std::string();
    RecordLine(runfile::TimeLine(model_.ElapsedTime, demand, demandCaption));

    PostMessages(p.ReactorMessages);
    PostMessages(p.SecondaryMessages);
    PostMessages(p.TertiaryMessages);
    PostMessages(p.Generators[0].Messages);
    PostMessages(p.Generators[1].Messages);
    for (auto& pump : p.Pumps) PostMessages(pump.Messages);
    PostMessages(p.Turbines[0].Messages);
    PostMessages(p.Turbines[1].Messages);

    host_.PlaySound(ResourceFolder() + SoundFileFor(p.Status));

    if (p.PrimaryFlow == 0 && demandShown)
        panel_.Memo1Lines.push_back(CatalogueText(texts::kNoPrimaryFlow));

    std::string clock = std::to_string(days) + " " + CatalogueText(texts::kDays) + " " +
                        std::to_string(hours) + " " + CatalogueText(texts::kHours) + " ";
    panel_.Id1Caption = CatalogueText(texts::kClock) + ": " + clock;
    if (demandShown) clock += " " + demandCaption + ": " + runfile::FormatGeneral(demand) + " MW";
    panel_.Memo1Lines.insert(panel_.Memo1Lines.begin(), clock);

    ApplyDifficultyPause();
}

// Flat pause: the box is shown inside the tick, the tick then finishes, and the next tick comes
// one full interval after the box was closed. After the run has stopped (Start's trailing
// refresh) the box is still shown but ticking does not resume.
void ConsoleCore::ApplyDifficultyPause() {
    const TPlantState& p = model_.Plant;
    if (p.Level == 0 && p.Status != 0) {
        host_.ShowMessage(
            CatalogueText(texts::kCaptionWarning),
            CatalogueText(p.Status == 1 ? texts::kLevelWarning : texts::kLevelShutdown));
    } else if (p.Level == 1 && p.Status == 2) {
        host_.Repaint();
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                          CatalogueText(texts::kLevelShutdown));
        RecordLine(CatalogueText(texts::kStopNotice));
    } else {
        return;
    }
    if (tickerRunning_) host_.RestartInterval();
}

}  // namespace console
