// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's run-control values: what the tick, the handlers and the end procedure read
// besides the plant and the panel. A snapshot keeps them with the two.
#include <algorithm>
#include <array>
#include <cstdint>

namespace console {

// The ticker intervals the operator can choose (ms); 2000 is the console's own.
inline constexpr std::array<std::int32_t, 5> kTickIntervalsMs{250, 500, 1000, 2000, 5000};
inline constexpr std::int32_t kDefaultTickIntervalMs = 2000;

constexpr bool IsTickInterval(std::int32_t ms) {
    return std::find(kTickIntervalsMs.begin(), kTickIntervalsMs.end(), ms) !=
           kTickIntervalsMs.end();
}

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
