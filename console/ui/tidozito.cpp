// SPDX-License-Identifier: GPL-3.0-or-later
#include "tidozito.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

TIdozito::TIdozito() : FIntervalMs([] { return 2000; }) {
    FClock.start();
    FDeadline.setSingleShot(true);
    FDeadline.setTimerType(Qt::PreciseTimer);
}

void TIdozito::Setup(int intervalMs, std::function<void()> onTick) {
    Setup([intervalMs] { return intervalMs; }, std::move(onTick));
}

void TIdozito::Setup(std::function<int()> intervalMs, std::function<void()> onTick) {
    FIntervalMs = std::move(intervalMs);
    FOnTick = std::move(onTick);
}

void TIdozito::RestartInterval() {
    FSchedule.lastMs = NowMs();
}

void TIdozito::Run(const std::function<bool()>& keepRunning) {
    FSchedule.lastMs = NowMs();
    if (IntervalMs() < 1) return;
    while (keepRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!keepRunning()) break;
        const std::int64_t now = NowMs();
        if (FSchedule.Due(now, IntervalMs())) {
            FSchedule.lastMs = now;
            if (FOnTick) FOnTick();
            continue;
        }
        WaitForEventOrDeadline();
    }
}

void TIdozito::WaitForEventOrDeadline() {
    // Firing needs the clock strictly past the last firing + interval: wake one millisecond
    // after that. An event (a new speed chosen, say) ends the wait early; the loop then asks the
    // schedule again with the interval as it is then.
    const std::int64_t remaining = FSchedule.WaitMs(NowMs(), IntervalMs());
    if (remaining <= 0) return;
    FDeadline.start(static_cast<int>(remaining));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FDeadline.stop();
}
