// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the ticker fires: strictly more than the interval after the last firing, the interval
// taken as it is at the moment of asking, so a changed speed takes effect at the next tick.
#include <cstdint>

struct TickSchedule {
    std::int64_t lastMs = 0;  // the last firing, or when ticking began

    bool Due(std::int64_t nowMs, int intervalMs) const { return nowMs > lastMs + intervalMs; }
    // How long to sleep until the tick is due; 0 when it is due already.
    std::int64_t WaitMs(std::int64_t nowMs, int intervalMs) const {
        const std::int64_t remaining = lastMs + intervalMs + 1 - nowMs;
        return remaining > 0 ? remaining : 0;
    }
};
