// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_host.h"

#include <utility>

#include "json_text.h"

namespace console {

void WebHost::ShowMessage(const std::string& caption, const std::string& text) {
    // Queued only and never shown here; field stays 0 for every event but Focus.
    events_.push_back({WebEvent::Kind::Message, caption, text, 0});
}

void WebHost::AskYesNo(const std::string& caption, const std::string& text) {
    // Returns at once; the operator's reply comes back later through WebConsole::Answer.
    events_.push_back({WebEvent::Kind::Question, caption, text, 0});
}

void WebHost::PlaySound(const std::string& path) {
    // Only the part after the last '/' is kept: "a/b.wav" gives "b.wav", and a path without '/' is
    // kept whole.
    const std::size_t slash = path.find_last_of('/');
    events_.push_back(
        {WebEvent::Kind::Sound, "", slash == std::string::npos ? path : path.substr(slash + 1), 0});
}

void WebHost::TickerStarted() {
    events_.push_back({WebEvent::Kind::TickerStarted, "", "", 0});
}

void WebHost::RestartInterval() {
    events_.push_back({WebEvent::Kind::RestartInterval, "", "", 0});
}

void WebHost::MoveFocus(EditField field) {
    events_.push_back({WebEvent::Kind::Focus, "", "", static_cast<int>(field)});
}

void WebHost::Repaint() {
    events_.push_back({WebEvent::Kind::Repaint, "", "", 0});
}

std::vector<WebEvent> WebHost::Drain() {
    // std::exchange hands back the queue and leaves an empty one in its place.
    return std::exchange(events_, {});
}

bool WebHost::TakeCloseRequest() {
    // Reads and clears the flag in one step, so each request is reported once.
    return std::exchange(closeRequested_, false);
}

std::string EventsJson(const std::vector<WebEvent>& events) {
    std::string json = "[";
    for (const WebEvent& event : events) {
        // Anything past the opening bracket means an event has already been written, so a comma
        // goes first.
        if (json.size() > 1) json += ',';
        switch (event.kind) {
            case WebEvent::Kind::Message:
            case WebEvent::Kind::Question:
                // Message and Question have the same shape and differ only in their type.
                json += event.kind == WebEvent::Kind::Message ? R"({"type":"message","caption":)"
                                                              : R"({"type":"question","caption":)";
                json += JsonString(event.caption) + R"(,"text":)" + JsonString(event.text) + "}";
                break;
            case WebEvent::Kind::Sound:
                json += R"({"type":"sound","file":)" + JsonString(event.text) + "}";
                break;
            case WebEvent::Kind::TickerStarted:
                json += R"({"type":"ticker"})";
                break;
            case WebEvent::Kind::RestartInterval:
                json += R"({"type":"restart"})";
                break;
            case WebEvent::Kind::Focus:
                json +=
                    R"({"type":"focus","field":"Edit)" + std::to_string(event.field + 1) + "\"}";
                break;
            case WebEvent::Kind::Repaint:
                json += R"({"type":"repaint"})";
                break;
        }
    }
    return json + "]";
}

}  // namespace console
