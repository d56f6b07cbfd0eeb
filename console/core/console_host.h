// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console core needs from the program around it. Two implementations: the main window
// (console/ui) and the headless scenario runner (scenario_runner.h).
#include <string>

namespace console {

// The time-step entry fields, in the order of the window.
enum class EditField { Edit1 = 0, Edit2 = 1, Edit3 = 2, Edit4 = 3 };

// Ending the program from inside the core: a host may throw from AskYesNo or RunLoop (the
// headless runner does when its scenario fails or runs out). The exception passes through the
// core's handler unchanged; every run-file line written before it has been flushed, and the core
// is then only fit to be destroyed, which closes the run file without an end block.
class ConsoleHost {
  public:
    virtual ~ConsoleHost() = default;

    // Modal box with an OK button. No tick runs while it is open.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // Modal box with Yes and No buttons; true for Yes. No tick runs while it is open. No is the
    // default answer (Enter, Esc): every question offers to leave or end something.
    virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
    // Plays a wave file (full path) to its end; returns afterwards. A missing file or sound
    // device is skipped silently.
    virtual void PlaySound(const std::string& path) = 0;

    // The ticker loop. Runs until Console::TickerRunning() turns false, calling Console::Tick()
    // whenever more than Console::TickIntervalMs() has passed since the last tick (or since the
    // loop began), and dispatching operator actions in between. Returns at once when the flag is
    // already clear on entry. May be entered again from inside a handler it dispatched. The
    // interval may change between two ticks (the speed menu): the next tick is due when more
    // than the interval as it is now has passed since the last one.
    virtual void RunLoop() = 0;
    // The next tick comes one full interval from now (called after a difficulty pause box).
    virtual void RestartInterval() = 0;

    // Moves the input focus to a time-step field.
    virtual void MoveFocus(EditField field) = 0;
    // Draws the panel model as it stands now (called before a box that must show fresh messages).
    virtual void Repaint() = 0;
    // The close request of the main window (menu Vege1). The host runs Console::FormCloseQuery()
    // and, when it answers true, ends the program once control returns to its event loop.
    virtual void RequestClose() = 0;
};

}  // namespace console
