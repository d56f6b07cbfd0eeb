// The headless console: a ConsoleHost whose run loop performs scenario commands.
#include "scenario_runner.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "console_core.h"

namespace console {

namespace {

// Stops the run at a scenario line.
struct ScenarioFailure {
    int line;
    std::string message;
};

// The scenario ran out while the run loop was active: the run stops where it stands.
struct ScenarioExhausted {};

class ScenarioSession final : public ConsoleHost {
  public:
    ScenarioSession(std::vector<ScenarioCommand> commands, std::string dataFolder,
                    std::ostream& out)
        : commands_(std::move(commands)),
          dataFolder_(std::move(dataFolder)),
          out_(out),
          core_(*this) {}

    int Run(std::ostream& err) {
        int status = 0;
        core_.FormCreate();
        try {
            while (next_ < commands_.size() && !closed_) DispatchNext();
            for (; next_ < commands_.size(); ++next_) Ignore(commands_[next_]);
        } catch (const ScenarioExhausted&) {
        } catch (const ScenarioFailure& failure) {
            err << "line " << failure.line << ": " << failure.message << '\n';
            status = 2;
        }
        const std::string& path = core_.RunFileName();
        out_ << "run file: " << (path.empty() ? std::string("none") : path) << '\n';
        return status;
    }

    // ConsoleHost
    void ShowMessage(const std::string& caption, const std::string& text) override {
        out_ << "box: " << caption << " | " << text << '\n';
    }

    bool AskYesNo(const std::string& caption, const std::string& text) override {
        ShowMessage(caption, text);
        if (current_->kind == ScenarioCommandKind::Name) return true;  // go on without recording
        if (answers_.empty())
            throw ScenarioFailure{current_->line,
                                  "no answer left for the question \"" + text + "\""};
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    void PlaySound(const std::string&) override {}

    void RunLoop() override {
        ++loopDepth_;
        while (core_.TickerRunning()) {
            if (next_ >= commands_.size()) throw ScenarioExhausted{};
            DispatchNext();
        }
        --loopDepth_;
    }

    void RestartInterval() override {}
    void MoveFocus(EditField) override {}
    void Repaint() override {}

    void RequestClose() override {
        if (core_.FormCloseQuery()) closed_ = true;
    }

  private:
    void Ignore(const ScenarioCommand& c) { out_ << "ignored: " << c.source << '\n'; }

    void DispatchNext() {
        const ScenarioCommand& c = commands_[next_++];
        const ScenarioCommand* outer = current_;
        current_ = &c;
        Perform(c);
        current_ = outer;
    }

    void Perform(const ScenarioCommand& c) {
        using K = ScenarioCommandKind;
        const PanelModel& panel = core_.Panel();
        if (c.kind == K::Invalid) throw ScenarioFailure{c.line, c.error};
        if (c.kind == K::Name) {
            if (named_) throw ScenarioFailure{c.line, "'name' may be given only once"};
            named_ = true;
            core_.CreateRunFile(c.text, dataFolder_);
            return;
        }
        if (!named_) throw ScenarioFailure{c.line, "the first command must be 'name'"};
        switch (c.kind) {
            case K::Test:
                if (!panel.CheckBox5Enabled) return Ignore(c);
                if (panel.CheckBox5Checked != c.flag) core_.CheckBox5Click(c.flag);
                return;
            case K::TimeStep:
                for (std::size_t i = 0; i < 3; ++i)
                    if (!panel.EditEnabled[i]) return Ignore(c);
                for (std::size_t i = 0; i < 3; ++i)
                    core_.SetEditText(static_cast<EditField>(i), c.words[i]);
                return;
            case K::Level:
                if (c.number == 0) core_.Knny1Click();
                if (c.number == 1) core_.Halad1Click();
                if (c.number == 2) core_.Profi1Click();
                return;
            case K::Fine:
                core_.SetFineStep(c.number, c.flag);
                return;
            case K::Start:
                if (!panel.Button1Visible && !panel.Uj1Enabled) return Ignore(c);
                core_.Uj1Click();
                return;
            case K::Continue:
                if (!panel.Folytasd1Enabled) return Ignore(c);
                core_.Folytasd1Click();
                return;
            case K::Stop:
                if (!panel.Stop1Enabled) return Ignore(c);
                core_.Stop1Click();
                return;
            case K::Tick:
                if (loopDepth_ == 0 || !core_.TickerRunning())
                    throw ScenarioFailure{c.line, "'tick' outside a run (use start or continue)"};
                for (int i = 0; i < c.count && core_.TickerRunning(); ++i) core_.Tick();
                return;
            case K::Key:
                for (int i = 0; i < c.count; ++i) core_.FormKeyDown(c.number);
                return;
            case K::End:
                answers_.assign(c.answers.begin(), c.answers.end());
                core_.Vege1Click();
                answers_.clear();  // an answer left unused is ignored
                return;
            default:
                return;
        }
    }

    std::vector<ScenarioCommand> commands_;
    std::string dataFolder_;
    std::ostream& out_;
    ConsoleCore core_;
    std::size_t next_ = 0;
    const ScenarioCommand* current_ = nullptr;
    std::deque<bool> answers_;
    int loopDepth_ = 0;
    bool named_ = false;
    bool closed_ = false;
};

}  // namespace

int RunScenario(std::istream& in, const std::string& dataFolder, std::ostream& out,
                std::ostream& err) {
    ScenarioSession session(ParseScenario(in), dataFolder, out);
    return session.Run(err);
}

int RunScenarioFile(const std::string& path, std::ostream& out, std::ostream& err) {
    // A folder opens as a stream but reads nothing: it would pass for an empty scenario.
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error)) {
        err << "cannot read scenario file " << path << '\n';
        return 2;
    }
    InitFolders();
    return RunScenario(file, DataFolder(), out, err);
}

}  // namespace console
