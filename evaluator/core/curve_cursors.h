// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time cursors that all curve windows share: the time under the mouse, and the times A and B
// pinned by clicks; and the texts that read a curve at them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "curve_series.h"
#include "value_text.h"

namespace evalcore {

struct CurveCursors {
    std::optional<double> hover;  // hours since the run start
    std::optional<double> a;
    std::optional<double> b;

    // A click pins A, the next one B; a click while both are pinned starts again with A.
    void Pin(double hours);
    // Esc: A and B go.
    void ClearPinned();
    bool operator==(const CurveCursors&) const = default;
};

// The main window's status bar while the mouse is over a curve: text 235 and the hover time;
// empty otherwise.
std::string CursorStatusText(const CurveCursors& cursors);

// The lines that describe the pinned cursors on a curve: for A and for B its time and the value
// of the nearest point; with both, the time between them with the change of the value, and the
// lowest, highest and mean value of the points between them (texts 765 to 771). Empty without
// pinned cursors.
std::vector<std::string> PinnedCursorLines(const CurveCursors& cursors, const CurveSeries& series,
                                           int decimals, const std::string& unit);

// The lines, each broken at its "   " separators into as few lines as keep within width
// (textWidth measures a text in the same units); a part wider than width alone stays whole.
std::vector<std::string> LinesWithin(const std::vector<std::string>& lines, int width,
                                     const std::function<int(std::string_view)>& textWidth);

}  // namespace evalcore
