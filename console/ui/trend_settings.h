// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open trend windows, kept between program runs: each window's readouts, span and place.
#include <QRect>
#include <QString>
#include <cstddef>
#include <vector>

#include "trend_span.h"

struct TrendWindowState {
    std::vector<std::size_t> readouts;  // trend quantities in legend order, at most four
    console::TrendSpan span = console::TrendSpan::LastDay;
    QRect geometry;  // the window's frame on the screen; empty: placed by the system
    bool operator==(const TrendWindowState&) const = default;
};

// The windows kept in settingsFile (an INI file), or in the user's own settings of the program
// when settingsFile is empty. Unknown readouts are left out, and more than four cut.
std::vector<TrendWindowState> LoadTrendWindows(const QString& settingsFile);

// Keeps windows there for the next start, in place of the ones kept before.
void SaveTrendWindows(const QString& settingsFile, const std::vector<TrendWindowState>& windows);
