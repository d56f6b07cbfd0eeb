// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the console core tests: a host that records what the core asks of it, a
// scratch data folder and a run-file reader.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "console_core.h"
#include "scenario_runner.h"

namespace console_test {

inline const std::string kFixtureCatalogue = ATOM_TEST_DATA_DIR "/console_core/ZAV.ini";

// Records every request of the core as a short event text:
//   "box C6|T68", "ask C6|T17 ...", "focus 1" (Edit2), "sound Start.Wav", "restart", "repaint",
//   "close", "loop" (the ticker started).
// A question is answered at once from `answers`. When the ticker starts, the next queued loop
// body runs as the host's ticker would: ticks and operator actions, ending with Stop.
// (steppable_core_test.cpp drives the core without calling back from the host.)
class FakeHost : public console::ConsoleHost {
  public:
    console::ConsoleCore* core = nullptr;
    std::vector<std::string> events;
    std::deque<bool> answers;                 // yes/no answers, in order; missing = No
    std::deque<std::function<void()>> loops;  // what the ticker does after each start

    void ShowMessage(const std::string& caption, const std::string& text) override {
        events.push_back("box " + caption + "|" + text);
    }
    void AskYesNo(const std::string& caption, const std::string& text) override {
        events.push_back("ask " + caption + "|" + text);
        bool answer = false;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        core->Answer(answer);
    }
    void PlaySound(const std::string& path) override {
        events.push_back("sound " + std::filesystem::path(path).filename().string());
    }
    void TickerStarted() override {
        events.push_back("loop");
        if (loops.empty()) return;
        auto body = std::move(loops.front());
        loops.pop_front();
        body();
    }
    void RestartInterval() override { events.push_back("restart"); }
    void MoveFocus(console::EditField field) override {
        events.push_back("focus " + std::to_string(static_cast<int>(field)));
    }
    void Repaint() override { events.push_back("repaint"); }
    void RequestClose() override {
        events.push_back("close");
        if (core->FormCloseQuery()) events.push_back("closed");
    }

    // Events other than sounds and loop entries (the ones a test usually asserts on).
    std::vector<std::string> Dialogs() const {
        std::vector<std::string> kept;
        for (const std::string& e : events)
            if (e.rfind("box", 0) == 0 || e.rfind("ask", 0) == 0 || e.rfind("focus", 0) == 0)
                kept.push_back(e);
        return kept;
    }
};

// A fresh, empty data folder per test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "console_core_" + std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    std::string Folder() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

// Lines of a run file as written (Windows-1250 bytes; the fixtures are ASCII), without CR LF.
inline std::vector<std::string> ReadRunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A core on a fake host with the fixture catalogue, created and signed in as "Tester".
class ConsoleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        UseCatalogueFile(kFixtureCatalogue);
        host.core = &core;
        core.FormCreate();
        ASSERT_TRUE(core.CreateRunFile("Tester", folder.Folder()));
    }

    // Runs Start with the test-mode box as given; body runs as the host's ticker would.
    void StartRun(bool testMode, std::function<void()> body) {
        if (core.Panel().CheckBox5Checked != testMode) core.CheckBox5Click(testMode);
        host.loops.push_back(std::move(body));
        core.Uj1Click();
    }

    std::vector<std::string> RunFileLines() const { return ReadRunFile(core.RunFileName()); }

    ScratchFolder folder;
    FakeHost host;
    console::ConsoleCore core{host};
};

}  // namespace console_test
