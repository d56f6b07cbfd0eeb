// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console: a ConsoleHost that performs scenario commands one after another. The
// core never waits: `tick` calls its Tick(), and a question is answered after the command that
// asked it has returned.
#include "scenario_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <utility>

#include "console_core.h"

namespace console {

namespace {

// Stops the run at a scenario line (line 0: the scenario as a whole).
struct ScenarioFailure {
    int line;
    std::string message;
};

// The path on one report line: a backslash, a line break or another control character in it is
// written as a C escape (\\, \n, \r, \t, \xHH).
std::string EscapedPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\t')
            text += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        else
            text += c;
    }
    return text;
}

class ScenarioSession final : public ConsoleHost {
  public:
    ScenarioSession(std::istream& in, std::string dataFolder, std::ostream& out)
        : reader_(in), dataFolder_(std::move(dataFolder)), out_(out), core_(*this) {}

    int Run(std::ostream& err) {
        int status = kScenarioRecorded;
        core_.FormCreate();
        try {
            std::optional<ScenarioCommand> c = reader_.Next();
            if (!c) throw ScenarioFailure{0, "the scenario holds no command"};
            for (; c && !closed_; c = reader_.Next()) Dispatch(*c);
            // After the end procedure; a scenario that runs out while ticking leaves the run
            // where it stands.
            for (; c; c = reader_.Next()) Ignore(*c);
        } catch (const ScenarioFailure& failure) {
            if (failure.line > 0) err << "line " << failure.line << ": ";
            err << failure.message << '\n';
            status = kScenarioError;
        }
        const std::string& path = core_.RunFileName();
        const bool incomplete = core_.RunFileIncomplete();
        out_ << "run file: " << (path.empty() ? std::string("none") : EscapedPath(path))
             << (incomplete ? " incomplete" : "") << '\n';
        if (status == kScenarioRecorded && (path.empty() || incomplete))
            status = kScenarioUnrecorded;
        // A report that never reached its reader (a full disk, /dev/full, a closed pipe) leaves
        // the caller without the run file's name.
        if (!out_.flush()) {
            err << "the report could not be written to standard output\n";
            status = kScenarioError;
        }
        return status;
    }

    // ConsoleHost
    void ShowMessage(const std::string& caption, const std::string& text) override {
        out_ << "box: " << caption << " | " << text << '\n';
    }

    // Noted here, answered by Dispatch once the core has returned.
    void AskYesNo(const std::string& caption, const std::string& text) override {
        // Start's question before it leaves a stopped run: a scenario's start means the new run.
        // Not printed, so a scenario reports what it always has.
        if (current_->kind != ScenarioCommandKind::Start) ShowMessage(caption, text);
        question_ = text;
    }

    void PlaySound(const std::string&) override {}
    void TickerStarted() override {}  // the scenario's `tick` commands are the ticker
    void RestartInterval() override {}
    void MoveFocus(EditField) override {}
    void Repaint() override {}
    void RequestClose() override { core_.FormCloseQuery(); }

  private:
    void Ignore(const ScenarioCommand& c) { out_ << "ignored: " << c.source << '\n'; }

    // Snapshot files are named relative to the data folder, where the window keeps them too.
    std::string InDataFolder(const std::string& file) const {
        if (!file.empty() && file.front() == '/') return file;
        return dataFolder_ + file;
    }

    void Dispatch(const ScenarioCommand& c) {
        current_ = &c;
        Perform(c);
        while (core_.QuestionOpen()) core_.Answer(NextAnswer(c));
        answers_.clear();
        if (core_.Ended()) closed_ = true;
        current_ = nullptr;
    }

    // Start's question means the new run; at sign-in the run goes on without recording; the
    // end procedure's come from the command's answers.
    bool NextAnswer(const ScenarioCommand& c) {
        if (c.kind == ScenarioCommandKind::Start || c.kind == ScenarioCommandKind::Name)
            return true;
        if (answers_.empty())
            throw ScenarioFailure{c.line, "no answer left for the question \"" + question_ + "\""};
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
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
                if (!core_.TickerRunning())
                    throw ScenarioFailure{c.line, "'tick' outside a run (use start or continue)"};
                for (int i = 0; i < c.count && core_.TickerRunning(); ++i) core_.Tick();
                return;
            case K::Key:
                for (int i = 0; i < c.count; ++i) core_.FormKeyDown(c.number);
                return;
            case K::End:
                answers_.assign(c.answers.begin(), c.answers.end());
                core_.Vege1Click();
                return;
            case K::Save: {
                if (!core_.CanSaveSnapshot()) return Ignore(c);
                const std::string path = InDataFolder(c.text);
                if (!core_.SaveSnapshot(path))
                    throw ScenarioFailure{c.line, "the snapshot could not be saved to " + path};
                return;
            }
            case K::Load: {
                if (!core_.CanLoadSnapshot()) return Ignore(c);
                const std::string refusal = core_.LoadSnapshot(InDataFolder(c.text));
                if (!refusal.empty()) throw ScenarioFailure{c.line, refusal};
                return;
            }
            case K::Exercise: {
                if (!core_.CanLoadExercise()) return Ignore(c);
                const std::string refusal = core_.LoadExercise(c.text);
                if (!refusal.empty()) throw ScenarioFailure{c.line, refusal};
                return;
            }
            case K::Speed:
                core_.SetTickIntervalMs(c.number);  // kept for the window; no time passes here
                return;
            default:
                return;
        }
    }

    ScenarioReader reader_;
    std::string dataFolder_;
    std::ostream& out_;
    ConsoleCore core_;
    const ScenarioCommand* current_ = nullptr;
    std::deque<bool> answers_;  // the current `end` command's; one left unused is ignored
    std::string question_;      // the text of the question last asked
    bool named_ = false;
    bool closed_ = false;
};

// A stream buffer over a file descriptor it owns. A read error throws, as the standard file
// buffer does; the scenario reader turns that into an error at the line it was reading.
class DescriptorBuffer final : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    ~DescriptorBuffer() override { ::close(fd_); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  protected:
    int_type underflow() override {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n < 0) throw std::ios_base::failure("read error");
        if (n == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

  private:
    int fd_;
    char buffer_[64 * 1024];
};

}  // namespace

int RunScenario(std::istream& in, const std::string& dataFolder, std::ostream& out,
                std::ostream& err) {
    ScenarioSession session(in, dataFolder, out);
    return session.Run(err);
}

int RunScenarioFile(const std::string& path, std::ostream& out, std::ostream& err) {
    // Only a regular file: a folder reads as nothing, a pipe blocks the open until a writer
    // comes (O_NONBLOCK prevents that), a device such as /dev/zero never ends.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        err << "cannot read scenario file " << path << (fd >= 0 ? ": not a regular file" : "")
            << '\n';
        return kScenarioError;
    }
    DescriptorBuffer buffer(fd);
    std::istream file(&buffer);
    InitFolders();
    return RunScenario(file, DataFolder(), out, err);
}

}  // namespace console
