// SPDX-License-Identifier: GPL-3.0-or-later
#include "tidozito.h"

#include <utility>

TIdozito::TIdozito() : FIntervalMs([] { return 2000; }) {
    FClock.start();
    FDeadline.setSingleShot(true);
    FDeadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FDeadline, &QTimer::timeout, [this] { Fire(); });
}

void TIdozito::Setup(std::function<int()> intervalMs, std::function<void()> onTick,
                     std::function<bool()> keepRunning) {
    FIntervalMs = std::move(intervalMs);
    FOnTick = std::move(onTick);
    FKeepRunning = std::move(keepRunning);
}

void TIdozito::Start() {
    FSchedule.lastMs = NowMs();
    Reschedule();
}

void TIdozito::RestartInterval() {
    FSchedule.lastMs = NowMs();
    Reschedule();
}

void TIdozito::Hold() {
    ++FHeld;
    FDeadline.stop();
}

void TIdozito::Release() {
    if (FHeld > 0) --FHeld;
    Reschedule();
}

// Firing needs the clock strictly past the last firing + interval: the wait ends one
// millisecond after that.
void TIdozito::Reschedule() {
    if (FInTick || FHeld > 0) return;  // looked at again when the tick or the box is over
    if (!Running()) {
        FDeadline.stop();
        return;
    }
    FDeadline.start(static_cast<int>(FSchedule.WaitMs(NowMs(), IntervalMs())));
}

void TIdozito::Fire() {
    if (FHeld > 0 || FInTick || !Running()) return;
    const std::int64_t now = NowMs();
    if (FSchedule.Due(now, IntervalMs())) {
        FSchedule.lastMs = now;
        FInTick = true;
        if (FOnTick) FOnTick();
        FInTick = false;
    }
    Reschedule();
}
