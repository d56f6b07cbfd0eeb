// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start and Continue return at once; the window's ticker then fires from the event loop. The
// benchmarks dispatch events here until the run stops.
#include <QCoreApplication>
#include <QEventLoop>

#include "main_window.h"

inline void WhileTicking(TForm1& form) {
    while (form.Core().TickerRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
