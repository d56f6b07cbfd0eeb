#include "tidozito.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

TIdozito::TIdozito() {
    FClock.start();
    FDeadline.setSingleShot(true);
    FDeadline.setTimerType(Qt::PreciseTimer);
}

void TIdozito::Setup(int intervalMs, std::function<void()> onTick) {
    FIntervalMs = intervalMs;
    FOnTick = std::move(onTick);
}

void TIdozito::RestartInterval() {
    FStartMs = NowMs();
}

void TIdozito::Run(const std::function<bool()>& keepRunning) {
    FStartMs = NowMs();
    if (FIntervalMs < 1) return;
    while (keepRunning()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!keepRunning()) break;
        FNowMs = NowMs();
        if (FNowMs > FStartMs + FIntervalMs) {
            FStartMs = FNowMs;
            if (FOnTick) FOnTick();
            continue;
        }
        WaitForEventOrDeadline();
    }
}

void TIdozito::WaitForEventOrDeadline() {
    // Firing needs the clock strictly past start + interval: wake one millisecond after that.
    const std::int64_t remaining = FStartMs + FIntervalMs + 1 - NowMs();
    if (remaining <= 0) return;
    FDeadline.start(static_cast<int>(remaining));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FDeadline.stop();
}
