// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One console session for the browser page: the console core with the page's host. The page
// names controls by the form's object names and menu items by their ids; every handler returns at
// once, and the page then drains the host's events (boxes, questions, sounds, the ticker) and
// draws the panel. The only file of the web edition that calls into ConsoleCore.
#include <cstdint>
#include <memory>
#include <string>

#include "language.h"
#include "web_host.h"

namespace console {

class ConsoleCore;

class WebConsole {
  public:
    // Window creation in the given language (its catalogue, ZAV.ini or ZAV_en.ini, from the
    // resource folder). Run files go to dataFolder (ending in "/").
    WebConsole(Language language, std::string dataFolder);
    ~WebConsole();
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    // Marks a run file kept elsewhere (the browser's storage) as taken in the data folder, so the
    // name search of SignIn passes over it. False for a name that is not a plain file name.
    bool NoteExistingRun(const std::string& fileName);
    // After the identity dialog: creates the run file (header and name lines). False when the
    // program must end (no run file, and the operator chose not to go on without one).
    bool SignIn(const std::string& operatorName);

    // A click on a control of the panel, by object name: Button1, BitBtn7, the eight arrows and
    // BiSwitch1 ... BiSwitch8 (a switch flips under the mouse). False when nothing took it (an
    // unknown name, a hidden or disabled control, a question open).
    bool Click(const std::string& control);
    // A tick box toggled by the operator: CheckBox5 (test mode), CheckBox1 ... CheckBox4.
    bool Checked(const std::string& control, bool on);
    // A time-step field edited: Edit1 ... Edit4.
    bool EditText(const std::string& control, const std::string& text);
    // Key-down with its virtual-key code; true when consumed (while a run is active).
    bool KeyDown(int virtualKey);
    // A menu item by id: Uj1, Stop1, Folytasd1, Vege1, Knny1, Halad1, Profi1, speed-250 ...
    // speed-5000. False when nothing took it.
    bool Menu(const std::string& id);
    // One tick; the page calls it while TickerRunning(), one interval after the last.
    void Tick();
    // The operator's answer to the open question.
    void Answer(bool yes);

    int TickIntervalMs() const;
    bool TickerRunning() const;
    bool Recording() const;
    bool QuestionOpen() const;
    // The end procedure has run to its end: the session is over.
    bool Ended() const;
    // The operator chose to end at sign-in (no run file, and No to going on without one).
    bool ProgramEndChosen() const;

    std::string PanelJson() const;
    // The run's trend points from index since on (TrendPointsJson).
    std::string TrendPointsJson(int since) const;
    // The host's events since the last call, as JSON (EventsJson).
    std::string DrainEvents();

    // The run file's name without its folder; empty without one (or once removed at the end
    // because no run was ever started).
    std::string RunFileName() const;
    // The run file's bytes from offset to its current end; empty past it or without a file.
    std::string RunFileBytes(std::uint64_t offset) const;

  private:
    // After every call from the page: a close request runs the end procedure; when that has run
    // to its end, a session that never ran leaves no run file.
    void AfterHandler();

    WebHost host_;
    std::unique_ptr<ConsoleCore> core_;
    std::string dataFolder_;
    bool endTidied_ = false;
};

}  // namespace console
