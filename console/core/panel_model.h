// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the main window shows, as the console core decides it. The window draws it after
// every handler it forwards and after every tick; controls are named by their objectName.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "readout_table.h"

namespace console {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// One readout per value line of a tick record (index = row of runfile::kReadouts).
inline constexpr std::size_t kReadoutCount = runfile::kReadouts.size();
inline constexpr std::size_t kPenaltyCount = 14;

// Label of each penalty counter (index = counter). Counters 8 and 9 are crossed on purpose.
inline constexpr std::array<std::string_view, kPenaltyCount> kPenaltyLabels = {
    "Label67", "Label68", "Label74", "Label75", "Label76", "Label77", "Label82",
    "Label83", "Label85", "Label84", "Label86", "Label87", "Label88", "Label89"};

struct PanelModel {
    // Readout captions by value line; an empty text means "not set yet": keep the design text.
    std::array<std::string, kReadoutCount> ReadoutText;
    // Lamp colours by value line (meaningful where the readout has a lamp); lime as designed.
    std::array<Rgb, kReadoutCount> LampColor = [] {
        std::array<Rgb, kReadoutCount> colours;
        colours.fill(kLime);
        return colours;
    }();
    // Penalty label captions by counter ("3 "); empty until the first refresh.
    std::array<std::string, kPenaltyCount> PenaltyText;

    // Down (on) state of BiSwitch1 ... BiSwitch8.
    std::array<bool, 8> SwitchDown{};

    // Visibility.
    bool Panel6Visible = true;    // blank cover over the pump switches
    bool Panel7Visible = false;   // pump switches
    bool Panel8Visible = false;   // emergency cooling (lies outside its parent: never seen)
    bool Panel9Visible = false;   // rod and boron buttons
    bool Panel10Visible = false;  // turbine flow buttons
    bool BitBtn7Visible = false;  // emergency shutdown
    bool Button1Visible = true;   // Start

    // Enabled states.
    bool Uj1Enabled = true;  // disabled by CreateRunFile, enabled again by Stop
    bool Folytasd1Enabled = false;
    bool Stop1Enabled = false;
    bool Vege1Enabled = true;
    bool CheckBox5Enabled = true;
    bool BiSwitch7Enabled = false;
    bool BiSwitch8Enabled = false;
    std::array<bool, 4> EditEnabled{true, true, true, true};   // Edit1 ... Edit4
    std::array<bool, 4> EditVisible{true, true, true, false};  // Edit4 (seconds) stays hidden

    // Check boxes. The core owns their state; the window forwards every toggle.
    bool CheckBox5Checked = true;                         // test mode
    std::array<bool, 4> FineStep{};                       // CheckBox1 ... CheckBox4 ("1/10")
    std::array<bool, 3> LevelTicked{false, true, false};  // Knny1, Halad1, Profi1

    // Time-step texts of Edit1 ... Edit4 (days, hours, minutes, seconds); the window forwards
    // edits.
    std::array<std::string, 4> EditText;

    // Operator message box Memo1, one entry per line.
    std::vector<std::string> Memo1Lines;
    // Clock caption of the menu item Id1; empty until the first tick (keep the current caption).
    std::string Id1Caption;
};

}  // namespace console
