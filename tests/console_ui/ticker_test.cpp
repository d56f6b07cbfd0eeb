// SPDX-License-Identifier: GPL-3.0-or-later
// The ticker: firing from the event loop, ending, holding while a box is open; its schedule when
// the speed changes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "tick_schedule.h"
#include "tidozito.h"

namespace {

// Dispatches events until done() holds.
void RunUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

TEST(Ticker, FiresUntilTheFlagClearsAndDispatchesEventsInBetween) {
    TIdozito ticker;
    int ticks = 0;
    bool eventSeenBeforeFirstTick = false;
    bool eventDispatched = false;
    QTimer::singleShot(0, [&] { eventDispatched = true; });
    ticker.Setup([] { return 5; },
                 [&] {
                     if (ticks == 0) eventSeenBeforeFirstTick = eventDispatched;
                     ++ticks;
                 },
                 [&] { return ticks < 3; });
    ticker.Start();  // returns at once: the ticks come from the event loop
    EXPECT_EQ(ticks, 0);
    RunUntil([&] { return !ticker.Waiting(); });
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(eventSeenBeforeFirstTick);
}

TEST(Ticker, DoesNotStartWithoutAnIntervalOrWhenAlreadyStopped) {
    TIdozito ticker;
    int ticks = 0;
    int flagTests = 0;
    ticker.Setup([] { return 0; }, [&] { ++ticks; }, [&] { return ++flagTests < 1000; });
    ticker.Start();
    EXPECT_FALSE(ticker.Waiting());

    ticker.Setup([] { return 5; }, [&] { ++ticks; }, [] { return false; });
    ticker.Start();
    EXPECT_FALSE(ticker.Waiting());
    EXPECT_EQ(ticks, 0);
}

TEST(Ticker, AnEventHandlerStopsIt) {
    TIdozito ticker;
    bool running = true;
    int ticks = 0;
    ticker.Setup([] { return 1'000'000; }, [&] { ++ticks; }, [&] { return running; });
    QTimer::singleShot(30, [&] {
        running = false;
        ticker.Reschedule();  // as the window does after every handler
    });
    ticker.Start();
    RunUntil([&] { return !ticker.Waiting(); });
    EXPECT_FALSE(running);
    EXPECT_EQ(ticks, 0);
}

// A modal box (the difficulty pause, a refusal) holds the ticker: no tick while it is open, and
// a tick that fell due meanwhile comes when it closes.
TEST(Ticker, NoFiringWhileHeld) {
    TIdozito ticker;
    int ticks = 0;
    bool released = false;
    ticker.Setup([] { return 1; }, [&] { ++ticks; }, [&] { return ticks < 1; });
    ticker.Hold();
    ticker.Start();
    EXPECT_FALSE(ticker.Waiting());
    QTimer::singleShot(20, [&] {
        EXPECT_EQ(ticks, 0);
        released = true;
        ticker.Release();
    });
    RunUntil([&] { return ticks == 1; });
    EXPECT_TRUE(released);
}

// The ticker's schedule on a fake clock, one millisecond at a time: the firing times, with the
// interval changed to the given value at the given moments (the speed menu).
namespace {

std::vector<std::int64_t> Firings(int intervalMs, std::int64_t untilMs,
                                  const std::vector<std::pair<std::int64_t, int>>& changes) {
    TickSchedule schedule;
    std::vector<std::int64_t> fired;
    for (std::int64_t now = 0; now <= untilMs; ++now) {
        for (const auto& [at, ms] : changes)
            if (at == now) intervalMs = ms;
        if (schedule.Due(now, intervalMs)) {
            schedule.lastMs = now;
            fired.push_back(now);
        }
    }
    return fired;
}

}  // namespace

TEST(TickSchedule, ASpeedChangeTakesEffectAtTheNextTick) {
    struct Case {
        const char* what;
        int intervalMs;
        std::vector<std::pair<std::int64_t, int>> changes;
        std::vector<std::int64_t> fired;
    };
    const Case cases[] = {
        {"2 s throughout", 2000, {}, {2001, 4002, 6003}},
        // Faster while waiting: due one new interval after the last tick, not after the change.
        {"2 s, then 0,25 s",
         2000,
         {{4100, 250}},
         {2001, 4002, 4253, 4504, 4755, 5006, 5257, 5508, 5759}},
        // Faster when the new interval has already passed since the last tick: at once.
        {"5 s, then 1 s late", 5000, {{3000, 1000}}, {3000, 4001, 5002, 6003}},
        // Slower: the next tick waits the whole new interval from the last one.
        {"0,5 s, then 5 s", 500, {{1200, 5000}}, {501, 1002, 6003}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Firings(c.intervalMs, 6003, c.changes), c.fired) << c.what;
}

TEST(TickSchedule, WaitsUntilOneMillisecondPastTheInterval) {
    const TickSchedule schedule{1000};
    EXPECT_EQ(schedule.WaitMs(1000, 250), 251);
    EXPECT_EQ(schedule.WaitMs(1250, 250), 1);
    EXPECT_FALSE(schedule.Due(1250, 250));
    EXPECT_TRUE(schedule.Due(1251, 250));
    EXPECT_EQ(schedule.WaitMs(1251, 250), 0);
}

// Fault guarded against: the ticker kept the interval it was started with, so a faster speed
// chosen while it waited took effect only after the old, long wait.
TEST(Ticker, ReadsTheIntervalAgainAfterAnEventEndsItsWait) {
    TIdozito ticker;
    int intervalMs = 1'000'000;
    int ticks = 0;
    bool running = true;
    ticker.Setup([&] { return intervalMs; }, [&] { ++ticks; },
                 [&] { return running && ticks < 2; });
    QTimer::singleShot(0, [&] {
        intervalMs = 1;  // the speed menu, while the ticker waits
        ticker.Reschedule();
    });
    QTimer::singleShot(60'000, [&] { running = false; });  // only ends a failing test
    ticker.Start();
    RunUntil([&] { return !ticker.Waiting(); });
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(ticker.IntervalMs(), 1);
}
