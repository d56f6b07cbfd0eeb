// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticker: a loop in the caller's stack frame that dispatches window events and calls the tick
// whenever more than the interval has passed since the last firing. Between events it sleeps
// until the next event or the deadline, so a running console leaves the processor idle.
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

    // Stores the interval (ms) and the procedure Run() calls at each firing.
    void Setup(int intervalMs, std::function<void()> onTick);
    // The same with the interval read again before every wait: a change takes effect at the
    // next firing, measured from the last one.
    void Setup(std::function<int()> intervalMs, std::function<void()> onTick);
    // Runs until keepRunning() turns false (tested after every pass). Returns at once when the
    // interval is below 1 ms or keepRunning() is already false. May be entered again from a
    // handler it dispatched.
    void Run(const std::function<bool()>& keepRunning);
    // The next firing comes one full interval from now.
    void RestartInterval();

    int IntervalMs() const { return FIntervalMs ? FIntervalMs() : 0; }

  private:
    std::int64_t NowMs() const { return FClock.elapsed(); }
    void WaitForEventOrDeadline();

    QElapsedTimer FClock;  // monotonic: never wraps at midnight
    TickSchedule FSchedule;
    std::function<int()> FIntervalMs;
    std::function<void()> FOnTick;
    QTimer FDeadline;  // wakes the wait when no event comes before the next firing
};
