// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console core needs from the program around it. Two implementations: the main window
// (console/ui) and the headless scenario runner (scenario_runner.h).
//
// The core is driven step by step: it never waits. The host owns the ticker and calls
// ConsoleCore::Tick() when a tick is due; a question is put through AskYesNo and answered with
// ConsoleCore::Answer(), at once or later. docs/architecture.md ("Who drives the ticks").
#include <string>

namespace console {

// The time-step entry fields, in the order of the window.
enum class EditField { Edit1 = 0, Edit2 = 1, Edit3 = 2, Edit4 = 3 };

// Ending the program from inside the core: a host may throw from any of these calls (the headless
// runner does when its scenario fails). The exception passes through the core's handler
// unchanged; every run-file line written before it has been flushed, and the core is then only
// fit to be destroyed, which closes the run file without an end block.
//
// A host may call the core back from inside TickerStarted and AskYesNo (a modal box answered at
// once, a loop of its own): the core makes those calls the last act of its handler.
class ConsoleHost {
  public:
    virtual ~ConsoleHost() = default;

    // A box with an OK button. No tick may run while it is open: a host whose boxes do not
    // block holds its ticker until the box is closed.
    virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
    // A question with Yes and No. The host shows it and passes the operator's choice to
    // ConsoleCore::Answer(), from inside this call or at any later time; the rest of the handler
    // that asked runs then. While it is open the host calls nothing else of the core. No is the
    // default answer (Enter, Esc): every question offers to leave or end something.
    virtual void AskYesNo(const std::string& caption, const std::string& text) = 0;
    // Plays a wave file (full path); a missing file or sound device is skipped silently.
    virtual void PlaySound(const std::string& path) = 0;

    // The ticker runs from now (Start, Continue): while ConsoleCore::TickerRunning() holds, the
    // host calls ConsoleCore::Tick() whenever more than ConsoleCore::TickIntervalMs() has passed
    // since the last tick (or since this call). The interval may change between two ticks (the
    // speed menu): the next tick is due when more than the interval as it is now has passed
    // since the last one. The ticker stops when TickerRunning() turns false.
    virtual void TickerStarted() = 0;
    // The next tick comes one full interval from now (called after a difficulty pause box; a
    // host whose boxes do not block counts from when the box is closed).
    virtual void RestartInterval() = 0;

    // Moves the input focus to a time-step field.
    virtual void MoveFocus(EditField field) = 0;
    // Draws the panel model as it stands now (called before a box that must show fresh messages).
    virtual void Repaint() = 0;
    // The close request of the main window (menu Vege1). The host runs Console::FormCloseQuery()
    // and ends the program, once control returns to its event loop, when the end procedure has
    // run to its end (ConsoleCore::Ended()).
    virtual void RequestClose() = 0;
};

}  // namespace console
