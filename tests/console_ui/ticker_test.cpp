// The ticker loop: firing, event dispatch between firings, ending and nesting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "tidozito.h"

TEST(Ticker, FiresUntilTheFlagClearsAndDispatchesEventsInBetween) {
    TIdozito ticker;
    int ticks = 0;
    bool eventSeenBeforeFirstTick = false;
    bool eventDispatched = false;
    QTimer::singleShot(0, [&] { eventDispatched = true; });
    ticker.Setup(5, [&] {
        if (ticks == 0) eventSeenBeforeFirstTick = eventDispatched;
        ++ticks;
    });
    ticker.Run([&] { return ticks < 3; });
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(eventSeenBeforeFirstTick);
}

TEST(Ticker, ReturnsAtOnceWithoutAnIntervalOrWhenAlreadyStopped) {
    TIdozito ticker;
    int ticks = 0;
    int flagTests = 0;
    ticker.Setup(0, [&] { ++ticks; });
    ticker.Run([&] { return ++flagTests < 1000; });
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(flagTests, 0);

    ticker.Setup(5, [&] { ++ticks; });
    ticker.Run([] { return false; });
    EXPECT_EQ(ticks, 0);
}

TEST(Ticker, AnEventHandlerEndsTheLoop) {
    TIdozito ticker;
    bool running = true;
    int ticks = 0;
    QTimer::singleShot(30, [&] { running = false; });
    ticker.Setup(1'000'000, [&] { ++ticks; });
    ticker.Run([&] { return running; });
    EXPECT_FALSE(running);
    EXPECT_EQ(ticks, 0);
}

TEST(Ticker, ALoopEnteredFromATickEndsWithTheOuterOne) {
    TIdozito ticker;
    bool running = true;
    int outerTicks = 0;
    int innerTicks = 0;
    int depth = 0;
    ticker.Setup(5, [&] {
        if (depth == 0) {
            ++outerTicks;
            ++depth;
            ticker.Run([&] { return running; });  // a pause restarts ticking from inside a tick
            --depth;
        } else if (++innerTicks == 2) {
            running = false;
        }
    });
    ticker.Run([&] { return running; });
    EXPECT_EQ(outerTicks, 1);
    EXPECT_EQ(innerTicks, 2);
}
