// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's run-control values: what the tick, the handlers and the end procedure read
// besides the plant and the panel. A snapshot keeps them with the two.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace console {

// A speed the operator can choose: its ticker interval and its item in the menu "Sebesség".
struct TickSpeed {
    std::int32_t ms;
    int menuText;               // catalogue number of the menu item
    std::string_view menuItem;  // the menu item's component name
};

// Every speed offered, fastest first: the menu, the settings and the scenario command `speed`
// take exactly these.
inline constexpr std::array<TickSpeed, 5> kTickSpeeds{{
    {250, 836, "Sebesseg025"},
    {500, 837, "Sebesseg05"},
    {1000, 838, "Sebesseg1"},
    {2000, 839, "Sebesseg2"},
    {5000, 840, "Sebesseg5"},
}};
inline constexpr std::int32_t kDefaultTickIntervalMs = 2000;  // the console's own

constexpr bool IsTickInterval(std::int32_t ms) {
    return std::any_of(kTickSpeeds.begin(), kTickSpeeds.end(),
                       [ms](const TickSpeed& speed) { return speed.ms == ms; });
}
static_assert(IsTickInterval(kDefaultTickIntervalMs));

// At an interval shorter than the tick sound the sound is skipped rather than making the tick
// longer; at the console's own 2 s every tick sound fits.
constexpr bool TickSoundFits(double soundSeconds, std::int32_t intervalMs) {
    return soundSeconds * 1000 <= intervalMs;
}

struct RunControl {
    bool TickerRunning = false;  // the host ticks while set
    bool SimRunning = false;     // the operator controls act while set
    bool Recording = false;      // tick records and the end block are written while set
    bool TestAtStop = false;     // the test-mode box at the last Stop
    // Inside the loop that Start entered: Start refreshes the panel once more when it ends.
    bool StartLoop = false;
    std::int32_t TickIntervalMs = kDefaultTickIntervalMs;
};

}  // namespace console
