// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticker: a timer of the application's event loop that calls the tick whenever more than the
// interval has passed since the last firing. It runs no loop of its own: between firings the
// program waits in its event loop, so a running console leaves the processor idle, and every
// handler returns at once.
#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "tick_schedule.h"

class TIdozito {
  public:
    TIdozito();
    TIdozito(const TIdozito&) = delete;
    TIdozito& operator=(const TIdozito&) = delete;

    // The interval (ms), read again before every wait: a change takes effect at the next firing,
    // measured from the last one; the procedure called at each firing; and the condition that
    // keeps the ticker going (tested before every firing and every wait).
    void Setup(std::function<int()> intervalMs, std::function<void()> onTick,
               std::function<bool()> keepRunning);
    // Starts firing, the first time one interval from now. Does nothing when the interval is
    // below 1 ms or keepRunning() is false.
    void Start();
    // The next firing comes one full interval from now.
    void RestartInterval();
    // Looks at the interval and the condition again (after an event that may have changed them).
    void Reschedule();
    // No firing while held (a modal box is open); the last Release looks again, and fires at
    // once when the tick has fallen due meanwhile.
    void Hold();
    void Release();

    int IntervalMs() const { return FIntervalMs ? FIntervalMs() : 0; }
    // A firing is scheduled.
    bool Waiting() const { return FDeadline.isActive(); }

  private:
    std::int64_t NowMs() const { return FClock.elapsed(); }
    bool Running() const { return FKeepRunning && FKeepRunning() && IntervalMs() >= 1; }
    void Fire();

    QElapsedTimer FClock;  // monotonic: never wraps at midnight
    TickSchedule FSchedule;
    std::function<int()> FIntervalMs;
    std::function<void()> FOnTick;
    std::function<bool()> FKeepRunning;
    QTimer FDeadline;  // the next firing
    int FHeld = 0;
    bool FInTick = false;
};
