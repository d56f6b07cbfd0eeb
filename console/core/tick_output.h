// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One tick as the console records and shows it, built from the model alone: the lines of the tick
// record, the panel texts, the sound and the difficulty pause. ConsoleCore::RefreshPanel then
// performs it in a fixed order, so what the panel shows cannot change what is recorded.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "panel_model.h"
#include "plant_model.h"

namespace console {

// Lamp colour: blue, then lime above green, yellow above yellow, red above red (strict tests,
// each overriding the one before).
Rgb LedColor(double red, double yellow, double green, double value);

// A readout text whose digits are all zero ("-0.00", " 0.00", "0"). The panel shows such a
// reading without its sign (" 0.00" for "-0.00", same width) and lights its lamp as for zero; the
// run file keeps the text as formatted, so recorded runs stay as they were.
bool ShowsZero(const std::string& text);
std::string WithoutSign(const std::string& text);

// The lines of one tick record (UTF-8, without line ends), in file order.
struct TickRecord {
    std::vector<std::string> head;                  // separator, time line, message lines
    std::optional<std::string> stopNotice;          // after the pause box at the advanced level
    std::array<std::string, kReadoutCount> values;  // Co ... GWS
};

// What the tick puts on the panel.
struct TickPanel {
    std::vector<std::string> memo;  // Memo1: clock line, the tick's messages, no-flow warning
    std::string id1Caption;         // the clock
    std::array<bool, 3> levelTicked{};
    std::array<bool, 8> switchDown{};
    // The texts of the value lines; a zero without its sign (ShowsZero).
    std::array<std::string, kReadoutCount> readoutText;
    std::array<std::optional<Rgb>, kReadoutCount> lampColor;  // empty where there is no lamp
    std::array<std::string, kPenaltyCount> penaltyText;
    bool rodsOutOrBoronLow = false;  // the emergency shutdown button is wanted while running
};

// The difficulty pause after the tick's messages.
struct TickPause {
    int text = 0;           // catalogue text of the box (caption: text 6); 0: no pause
    bool advanced = false;  // the panel is drawn before the box, the stop notice recorded after
};

struct TickOutput {
    TickRecord record;
    TickPanel panel;
    std::string soundFile;  // beside the program (ExeFolder)
    TickPause pause;
};

// The plant's 13 message lists in the order a tick posts them: reactor, secondary, tertiary,
// generators I and II, pumps 1 to 6, turbine lines I and II.
template <typename Plant>  // TPlantState or const TPlantState
auto MessageListsInPostingOrder(Plant& p) {
    return std::array{&p.ReactorMessages,        &p.SecondaryMessages,      &p.TertiaryMessages,
                      &p.Generators[0].Messages, &p.Generators[1].Messages, &p.Pumps[0].Messages,
                      &p.Pumps[1].Messages,      &p.Pumps[2].Messages,      &p.Pumps[3].Messages,
                      &p.Pumps[4].Messages,      &p.Pumps[5].Messages,      &p.Turbines[0].Messages,
                      &p.Turbines[1].Messages};
}

// The tick of the plant as it stands after its step (times from before the step's advance).
TickOutput BuildTickOutput(const PlantModel& model);

}  // namespace console
