// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_console.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "console_core.h"
#include "panel_json.h"
#include "trend_json.h"

namespace console {

namespace {

// The panel's buttons without arguments, as the window connects them, with what makes them
// clickable: the control itself (or its panel) shown.
struct ButtonHandler {
    std::string_view control;
    void (ConsoleCore::*handler)();
    // The panel model flag that must be true for the click to be taken; each arrow uses its
    // panel's flag.
    bool PanelModel::*shown;
};

// Button1 runs the same core handler as the Uj1 menu item, but it is gated by its own visibility
// instead of Uj1Enabled.
constexpr std::array<ButtonHandler, 10> kButtons{{
    {"Button1", &ConsoleCore::Uj1Click, &PanelModel::Button1Visible},
    {"BitBtn7", &ConsoleCore::BitBtn7Click, &PanelModel::BitBtn7Visible},
    {"SpcontrolUp", &ConsoleCore::SpcontrolUpClick, &PanelModel::Panel9Visible},
    {"SpcontrolDown", &ConsoleCore::SpcontrolDownClick, &PanelModel::Panel9Visible},
    {"SpBoronUp", &ConsoleCore::SpBoronUpClick, &PanelModel::Panel9Visible},
    {"SpBoronDown", &ConsoleCore::SpBoronDownClick, &PanelModel::Panel9Visible},
    {"SBgozf1Up", &ConsoleCore::SBgozf1UpClick, &PanelModel::Panel10Visible},
    {"SBgozf1Down", &ConsoleCore::SBgozf1DownClick, &PanelModel::Panel10Visible},
    {"SBgozf2Up", &ConsoleCore::SBgozf2UpClick, &PanelModel::Panel10Visible},
    {"SBgozf2Down", &ConsoleCore::SBgozf2DownClick, &PanelModel::Panel10Visible},
}};

// The menu items the form gives, with the state that enables them (nullptr: always enabled).
struct MenuHandler {
    std::string_view id;
    void (ConsoleCore::*handler)();
    // Null for the level items Knny1, Halad1 and Profi1, which are taken whenever no question is
    // open.
    bool PanelModel::*enabled;
};

constexpr std::array<MenuHandler, 7> kMenuItems{{
    {"Uj1", &ConsoleCore::Uj1Click, &PanelModel::Uj1Enabled},
    {"Stop1", &ConsoleCore::Stop1Click, &PanelModel::Stop1Enabled},
    {"Folytasd1", &ConsoleCore::Folytasd1Click, &PanelModel::Folytasd1Enabled},
    {"Vege1", &ConsoleCore::Vege1Click, &PanelModel::Vege1Enabled},
    {"Knny1", &ConsoleCore::Knny1Click, nullptr},
    {"Halad1", &ConsoleCore::Halad1Click, nullptr},
    {"Profi1", &ConsoleCore::Profi1Click, nullptr},
}};

// Speed items carry their tick interval in milliseconds after this prefix, as in speed-250.
constexpr std::string_view kSpeedPrefix = "speed-";

// 1 ... count from the name stem + digit ("CheckBox3" -> 3); empty for anything else.
std::optional<int> NumberAfter(std::string_view name, std::string_view stem, int count) {
    // Only the stem plus exactly one character matches, so "CheckBox10" is rejected by its length
    // alone.
    if (name.size() != stem.size() + 1 || name.substr(0, stem.size()) != stem) return {};
    // A non-digit last character falls outside 1 ... count, and so do "Edit0" and "Edit5" with
    // count 4: all give empty.
    const int number = name.back() - '0';
    if (number < 1 || number > count) return {};
    return number;
}

}  // namespace

WebConsole::WebConsole(Language language, std::string dataFolder)
    : dataFolder_(std::move(dataFolder)) {
    UseLanguage(language);
    std::error_code ignored;  // a failure shows when the run file cannot be created there
    std::filesystem::create_directories(dataFolder_, ignored);
    // host_ is declared before core_, so it is built first and outlives the core it is handed to.
    core_ = std::make_unique<ConsoleCore>(host_);
    core_->FormCreate();
}

// Defined here, where ConsoleCore is a complete type, because unique_ptr must see the full type to
// delete it.
WebConsole::~WebConsole() = default;

bool WebConsole::NoteExistingRun(const std::string& fileName) {
    // These checks keep the name a single part directly under the data folder, never the folder
    // itself, its parent or a subfolder.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos)
        return false;
    const std::filesystem::path path = std::filesystem::path(dataFolder_) / fileName;
    std::error_code error;
    // A name already present counts as taken; otherwise an empty file is created to claim it, and
    // the result is whether that open succeeded. A failed existence check also falls through to
    // the create attempt.
    if (std::filesystem::exists(path, error)) return true;
    return static_cast<bool>(std::ofstream(path, std::ios::binary));
}

bool WebConsole::SignIn(const std::string& operatorName) {
    const bool goesOn = core_->CreateRunFile(operatorName, dataFolder_);
    // Runs even when the result is false, so a close request made during sign-in is still acted
    // on.
    AfterHandler();
    return goesOn;
}

bool WebConsole::Click(const std::string& control) {
    // While a question waits for its answer, no control takes a click.
    if (core_->QuestionOpen()) return false;
    const PanelModel& panel = core_->Panel();
    for (const ButtonHandler& button : kButtons) {
        if (button.control != control) continue;
        // A known button that is hidden is refused here.
        if (!(panel.*button.shown)) return false;
        (core_.get()->*button.handler)();
        AfterHandler();
        return true;
    }
    const std::optional<int> index = NumberAfter(control, "BiSwitch", 8);
    if (!index) return false;
    // BiSwitch1 ... BiSwitch6 sit on Panel7 and need only that panel shown; BiSwitch7 and
    // BiSwitch8 need Panel8 shown and their own enabled flag.
    const bool generator = *index > 6;
    if (generator ? !(panel.Panel8Visible &&
                      (*index == 7 ? panel.BiSwitch7Enabled : panel.BiSwitch8Enabled))
                  : !panel.Panel7Visible)
        return false;
    // The switch has flipped itself under the mouse; the core takes its new state.
    const bool down = !panel.SwitchDown[static_cast<std::size_t>(*index - 1)];
    // SwitchDown holds switch n at n - 1; a BiSwitch3 the model shows up (false) is passed on as
    // down (true).
    core_->BiSwitchClick(*index, down);
    AfterHandler();
    return true;
}

bool WebConsole::Checked(const std::string& control, bool on) {
    if (core_->QuestionOpen()) return false;
    // CheckBox5 is matched first and is the only box gated by an enabled flag; CheckBox1 ...
    // CheckBox4 pass their number 1 ... 4 straight to SetFineStep.
    if (control == "CheckBox5") {
        if (!core_->Panel().CheckBox5Enabled) return false;
        core_->CheckBox5Click(on);
    } else if (const std::optional<int> box = NumberAfter(control, "CheckBox", 4)) {
        core_->SetFineStep(*box, on);
    } else {
        return false;
    }
    AfterHandler();
    return true;
}

bool WebConsole::EditText(const std::string& control, const std::string& text) {
    if (core_->QuestionOpen()) return false;
    const std::optional<int> field = NumberAfter(control, "Edit", 4);
    if (!field || !core_->Panel().EditEnabled[static_cast<std::size_t>(*field - 1)]) return false;
    // Edit1 ... Edit4 map to EditField 0 ... 3, the same numbering the host's focus events use.
    core_->SetEditText(static_cast<EditField>(*field - 1), text);
    AfterHandler();
    return true;
}

bool WebConsole::KeyDown(int virtualKey) {
    if (core_->QuestionOpen()) return false;
    const bool consumed = core_->FormKeyDown(virtualKey);
    AfterHandler();
    return consumed;
}

bool WebConsole::Menu(const std::string& id) {
    if (core_->QuestionOpen()) return false;
    for (const MenuHandler& item : kMenuItems) {
        if (item.id != id) continue;
        // A disabled item is refused without calling its handler; an item without a flag is always
        // taken.
        if (item.enabled != nullptr && !(core_->Panel().*item.enabled)) return false;
        (core_.get()->*item.handler)();
        AfterHandler();
        return true;
    }
    if (std::string_view(id).substr(0, kSpeedPrefix.size()) == kSpeedPrefix) {
        const std::string digits = id.substr(kSpeedPrefix.size());
        // One to five digits keep std::stoi below 100000, well inside int; "speed-" alone and
        // "speed-2x" are refused.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        return core_->SetTickIntervalMs(std::stoi(digits));
    }
    return false;
}

void WebConsole::Tick() {
    // A tick that arrives after the ticker has stopped, or while a question waits, is dropped
    // before it reaches the core.
    if (!core_->TickerRunning() || core_->QuestionOpen()) return;
    core_->Tick();
    AfterHandler();
}

void WebConsole::Answer(bool yes) {
    if (!core_->QuestionOpen()) return;
    core_->Answer(yes);
    AfterHandler();
}

void WebConsole::AfterHandler() {
    // TakeCloseRequest clears the flag, so each request runs FormCloseQuery once.
    if (host_.TakeCloseRequest()) core_->FormCloseQuery();
    // endTidied_ limits the run-file tidy to the first call that finds the session ended.
    if (core_->Ended() && !endTidied_) {
        endTidied_ = true;
        core_->RemoveRunFileIfNeverRun();
    }
}

int WebConsole::TickIntervalMs() const {
    return core_->TickIntervalMs();
}
bool WebConsole::TickerRunning() const {
    return core_->TickerRunning();
}
bool WebConsole::Recording() const {
    return core_->Recording();
}
bool WebConsole::QuestionOpen() const {
    return core_->QuestionOpen();
}
bool WebConsole::Ended() const {
    return core_->Ended();
}
bool WebConsole::ProgramEndChosen() const {
    return core_->ProgramEndChosen();
}

std::string WebConsole::PanelJson() const {
    // Qualified so that the free function is called and not this member, which hides it by having
    // the same name.
    return console::PanelJson(core_->Panel());
}

std::string WebConsole::TrendPointsJson(int since) const {
    return console::TrendPointsJson(core_->Trends(), since);
}

std::string WebConsole::DrainEvents() {
    // The queue is emptied, so the page receives each event once.
    return EventsJson(host_.Drain());
}

std::string WebConsole::RunFileName() const {
    const std::string& path = core_->RunFileName();
    return path.empty() ? std::string() : std::filesystem::path(path).filename().string();
}

std::string WebConsole::RunFileBytes(std::uint64_t offset) const {
    const std::string& path = core_->RunFileName();
    if (path.empty()) return {};
    // A fresh stream on each call sees everything written so far, so bytes appended since the last
    // read are included.
    std::ifstream file(path, std::ios::binary);
    if (!file || !file.seekg(static_cast<std::streamoff>(offset))) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace console
