// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page's console session: the same actions as clicks, keys and menu choices give the
// same run file as the headless runner's scenario; controls the page cannot reach are refused;
// the host's events and the panel come out as the JSON the page reads.
#include "web_console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console_core.h"
#include "json_text.h"
#include "scenario_runner.h"

namespace {

namespace fs = std::filesystem;
using console::WebConsole;

// Gives each test a folder named from gtest's random seed and the test name; it is cleared on
// construction and removed on destruction.
class TempFolder {
  public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("web_console_test_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string Folder() const { return path_.string() + "/"; }

  private:
    fs::path path_;
};

// Reads the whole file as raw bytes, or returns an empty string when it cannot be opened.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run of tests/data/web_run/web_run.scenario as the page performs it.
void PageRun(WebConsole& web) {
    ASSERT_TRUE(web.SignIn("Web Teszt"));
    ASSERT_TRUE(web.Checked("CheckBox5", false));
    ASSERT_TRUE(web.EditText("Edit1", "0"));
    ASSERT_TRUE(web.EditText("Edit2", "6"));
    ASSERT_TRUE(web.EditText("Edit3", "0"));
    ASSERT_TRUE(web.Menu("speed-250"));
    ASSERT_TRUE(web.Click("Button1"));
    // An ASSERT inside the lambda returns only from the lambda, so a stopped ticker fails the test
    // and ends that batch of ticks but not PageRun itself.
    auto ticks = [&web](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(web.TickerRunning());
            web.Tick();
        }
    };
    ticks(2);
    ASSERT_TRUE(web.Click("BiSwitch1"));
    // Key codes are taken as consecutive from kVkF1, so F1 + 1 is the second function key.
    ASSERT_TRUE(web.KeyDown(console::kVkF1 + 1));
    ticks(3);
    ASSERT_TRUE(web.Click("SBgozf1Up"));
    ASSERT_TRUE(web.KeyDown(console::kVkF1 + 6));
    ticks(3);
    ASSERT_TRUE(web.Click("SpcontrolUp"));
    ASSERT_TRUE(web.KeyDown(console::kVkHome));
    ASSERT_TRUE(web.Click("SpBoronDown"));
    ticks(4);
    ASSERT_TRUE(web.Menu("Stop1"));
    ASSERT_TRUE(web.Menu("Folytasd1"));
    ticks(4);
    ASSERT_TRUE(web.Click("BitBtn7"));
    ticks(4);
    ASSERT_TRUE(web.Menu("Stop1"));
    ASSERT_TRUE(web.Menu("Vege1"));
    // Ending the run is expected to ask two questions here, and both must be answered yes before
    // Ended reports true.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(web.QuestionOpen());
        web.Answer(true);
    }
    ASSERT_TRUE(web.Ended());
}

// The headless runner records the scenario into one folder and the page session performs the same
// steps into another; the two run files must match byte for byte.
TEST(WebConsole, PageActionsRecordTheScenariosRunFileByteForByte) {
    TempFolder headless;
    std::ifstream scenario(ATOM_TEST_DATA_DIR "/web_run/web_run.scenario");
    ASSERT_TRUE(scenario);
    std::ostringstream out, err;
    ASSERT_EQ(console::RunScenario(scenario, headless.Folder(), out, err),
              console::kScenarioRecorded)
        << err.str();
    // The file name comes from the first three characters of the sign-in name "Web Teszt".
    const std::string headlessRun = ReadFile(headless.Folder() + "Web_zav001.dat");
    // The size check keeps two nearly empty files from passing the comparison below.
    ASSERT_GT(headlessRun.size(), 1000u) << out.str();

    TempFolder page;
    WebConsole web(Language::Hungarian, page.Folder());
    PageRun(web);
    EXPECT_EQ(web.RunFileName(), "Web_zav001.dat");
    EXPECT_TRUE(web.RunFileBytes(0) == headlessRun) << "the page's run file differs";
    // RunFileBytes(offset) returns the file from that byte on, and an empty string once the offset
    // is past the end.
    EXPECT_TRUE(web.RunFileBytes(100) == headlessRun.substr(100));
    EXPECT_EQ(web.RunFileBytes(headlessRun.size() + 5), "");
    // The questions asked while ending stay queued as events until drained.
    EXPECT_NE(web.DrainEvents().find(R"({"type":"question","caption":)"), std::string::npos);
}

// Names noted as existing are treated as taken, so with 001 and 002 noted the sign-in picks 003;
// empty names, dot names and anything with a separator are refused.
TEST(WebConsole, RunsKeptElsewhereAreSkippedByTheNameSearch) {
    TempFolder page;
    WebConsole web(Language::Hungarian, page.Folder());
    for (const char* name : {"Web_zav001.dat", "Web_zav002.dat"})
        EXPECT_TRUE(web.NoteExistingRun(name));
    for (const char* name : {"", ".", "..", "../x.dat", "a/b.dat"})
        EXPECT_FALSE(web.NoteExistingRun(name)) << name;
    ASSERT_TRUE(web.SignIn("Web Teszt"));
    EXPECT_EQ(web.RunFileName(), "Web_zav003.dat");
}

// Sign-in already reserves a name, but ending without ever pressing Start clears the name and
// leaves the folder empty.
TEST(WebConsole, ASessionThatNeverRanLeavesNoRunFile) {
    TempFolder page;
    WebConsole web(Language::Hungarian, page.Folder());
    ASSERT_TRUE(web.SignIn("Web Teszt"));
    ASSERT_FALSE(web.RunFileName().empty());
    ASSERT_TRUE(web.Menu("Vege1"));
    while (web.QuestionOpen()) web.Answer(true);
    EXPECT_TRUE(web.Ended());
    EXPECT_EQ(web.RunFileName(), "");
    EXPECT_TRUE(fs::is_empty(page.Folder()));
}

// What the page may send and whether the console takes it, before and during a run.
TEST(WebConsole, OnlyControlsTheWindowWouldLetThroughAreTaken) {
    TempFolder page;
    WebConsole web(Language::Hungarian, page.Folder());
    ASSERT_TRUE(web.SignIn("Web Teszt"));
    // Each case pairs one page input with whether the console should accept it and a note printed
    // on failure.
    struct Case {
        std::function<bool()> call;
        bool taken;
        const char* what;
    };
    // Before Start, hidden, covered, disabled or unknown controls and malformed speed choices are
    // refused, and keys are refused until the run starts; the accepted calls at the end set the
    // level, interval, fine step and a field, and then start.
    const std::vector<Case> beforeRun = {
        {[&] { return web.Click("BitBtn7"); }, false, "emergency shutdown hidden"},
        {[&] { return web.Click("SpcontrolUp"); }, false, "rod buttons hidden"},
        {[&] { return web.Click("BiSwitch1"); }, false, "pump switches covered"},
        {[&] { return web.Click("Label1"); }, false, "a label"},
        {[&] { return web.Click("BiSwitch9"); }, false, "no such switch"},
        {[&] { return web.Menu("Stop1"); }, false, "Stop disabled"},
        {[&] { return web.Menu("Uj1"); }, false, "Uj1 disabled after sign-in"},
        {[&] { return web.Menu("speed-300"); }, false, "not an interval"},
        {[&] { return web.Menu("speed-"); }, false, "no interval"},
        {[&] { return web.Menu("speed-99999999999"); }, false, "far too long"},
        {[&] { return web.Menu("Nvjegy1"); }, false, "not the core's"},
        {[&] { return web.Checked("CheckBox0", true); }, false, "no such box"},
        {[&] { return web.EditText("Edit5", "1"); }, false, "no such field"},
        {[&] { return web.KeyDown(console::kVkF1); }, false, "keys only while running"},
        {[&] { return web.Menu("speed-5000"); }, true, "an interval"},
        {[&] { return web.Menu("Profi1"); }, true, "a level"},
        {[&] { return web.Checked("CheckBox2", true); }, true, "fine step"},
        {[&] { return web.EditText("Edit2", "7"); }, true, "a field"},
        {[&] { return web.Click("Button1"); }, true, "Start"},
    };
    for (const Case& c : beforeRun) EXPECT_EQ(c.call(), c.taken) << c.what;
    // speed-5000 is the last interval accepted, so the ticker runs at 5000 ms once Start is taken.
    EXPECT_EQ(web.TickIntervalMs(), 5000);
    EXPECT_TRUE(web.TickerRunning());
    const std::vector<Case> running = {
        {[&] { return web.Click("Button1"); }, false, "Start hidden while running"},
        {[&] { return web.Click("BiSwitch7"); }, true, "a generator switch, shown while running"},
        {[&] { return web.Click("BiSwitch3"); }, true, "a pump switch"},
        {[&] { return web.KeyDown(console::kVkF1 + 10); }, true, "F11 reaches the generator"},
        {[&] { return web.EditText("Edit2", "3"); }, false, "fields locked while running"},
    };
    for (const Case& c : running) EXPECT_EQ(c.call(), c.taken) << c.what;
    // The panel JSON reflects the inputs taken above: the pump switch on, the chosen level, the
    // field text, Start hidden and the emergency button shown.
    const std::string panel = web.PanelJson();
    for (const char* part : {R"("BiSwitch3":true)", R"("Profi1":true)", R"("Edit2":"7")",
                             R"("Button1":false)", R"("BitBtn7":true)"})
        EXPECT_NE(panel.find(part), std::string::npos) << part << " in " << panel;
}

// While a question is open, every input except its answer is refused; answering no closes it
// without ending the session.
TEST(WebConsole, AQuestionHoldsEverythingButItsAnswer) {
    TempFolder page;
    WebConsole web(Language::Hungarian, page.Folder());
    ASSERT_TRUE(web.SignIn("Web Teszt"));
    web.DrainEvents();
    ASSERT_TRUE(web.Menu("Vege1"));
    ASSERT_TRUE(web.QuestionOpen());
    EXPECT_FALSE(web.Menu("Profi1"));
    EXPECT_FALSE(web.Click("Button1"));
    EXPECT_FALSE(web.Checked("CheckBox1", true));
    web.Answer(false);
    EXPECT_FALSE(web.QuestionOpen());
    EXPECT_FALSE(web.Ended());
    const std::string events = web.DrainEvents();
    EXPECT_NE(events.find(R"({"type":"question","caption":")"), std::string::npos) << events;
    // DrainEvents empties the queue, so a second call gives an empty JSON array.
    EXPECT_EQ(web.DrainEvents(), "[]");
}

TEST(WebConsole, HostEventsAsJson) {
    // WebHost queues each host call as one event in call order, and Drain hands them over and
    // clears the queue.
    console::WebHost host;
    host.ShowMessage("Figyelem", "két\nsor \"idézet\"");
    host.AskYesNo("Vége", "Biztos?");
    host.PlaySound("/opt/atomsim/share/Start.Wav");
    host.TickerStarted();
    host.RestartInterval();
    host.MoveFocus(console::EditField::Edit3);
    host.Repaint();
    // The sound event carries only the file name without its folder, and message text is escaped
    // as a JSON string.
    EXPECT_EQ(console::EventsJson(host.Drain()),
              R"([{"type":"message","caption":"Figyelem","text":"két\nsor \"idézet\""},)"
              R"({"type":"question","caption":"Vége","text":"Biztos?"},)"
              R"({"type":"sound","file":"Start.Wav"},{"type":"ticker"},{"type":"restart"},)"
              R"({"type":"focus","field":"Edit3"},{"type":"repaint"}])");
    EXPECT_TRUE(host.Drain().empty());
    host.RequestClose();
    // A close request can be taken only once; the second call reports false.
    EXPECT_TRUE(host.TakeCloseRequest());
    EXPECT_FALSE(host.TakeCloseRequest());
}

TEST(WebConsole, JsonStringEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", R"("")"},
        {"Árvíztűrő", R"("Árvíztűrő")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\r\n\t", R"("\r\n\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(console::JsonString(text), json) << json;
}

}  // namespace
