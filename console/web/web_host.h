// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console host of the browser page: it never blocks. Whatever the core asks of its window (a
// box, a question, a sound, the ticker, the focus, a repaint, closing) is queued as an event; the
// page drains the queue after every call into the core and acts on the events in order.
#include <string>
#include <vector>

#include "console_host.h"

namespace console {

struct WebEvent {
    enum class Kind { Message, Question, Sound, TickerStarted, RestartInterval, Focus, Repaint };
    Kind kind = Kind::Repaint;
    std::string caption;  // Message, Question
    std::string text;     // Message, Question; Sound: the wave file's name without its folder
    int field = 0;        // Focus: 0..3 for Edit1 ... Edit4
};

class WebHost final : public ConsoleHost {
  public:
    void ShowMessage(const std::string& caption, const std::string& text) override;
    void AskYesNo(const std::string& caption, const std::string& text) override;
    void PlaySound(const std::string& path) override;
    void TickerStarted() override;
    void RestartInterval() override;
    void MoveFocus(EditField field) override;
    void Repaint() override;
    // Noted only: the console runs the end procedure once the handler that asked has returned.
    void RequestClose() override { closeRequested_ = true; }

    // The events since the last call, oldest first; the queue is emptied.
    std::vector<WebEvent> Drain();
    // A close request since the last call; the flag is cleared.
    bool TakeCloseRequest();

  private:
    std::vector<WebEvent> events_;
    bool closeRequested_ = false;
};

// The events as a JSON array: [{"type":"message","caption":..,"text":..}, {"type":"question",..},
// {"type":"sound","file":..}, {"type":"ticker"}, {"type":"restart"}, {"type":"focus","field":
// "Edit2"}, {"type":"repaint"}].
std::string EventsJson(const std::vector<WebEvent>& events);

}  // namespace console
