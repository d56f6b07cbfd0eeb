// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_cursors.h"

#include <cmath>

#include "catalogue.h"
#include "run_file_format.h"

namespace evalcore {

void CurveCursors::Pin(double hours) {
    // Pins cycle: the first pin sets A, the second sets B, and a third starts over with a new A
    // and no B.
    if (a && !b) {
        b = hours;
    } else {
        a = hours;
        b.reset();
    }
}

void CurveCursors::ClearPinned() {
    a.reset();
    b.reset();
}

std::string CursorStatusText(const CurveCursors& cursors) {
    // Empty while the mouse is over no time.
    return cursors.hover ? CatalogueText(235) + " " + ElapsedText(*cursors.hover) : std::string();
}

std::vector<std::string> PinnedCursorLines(const CurveCursors& cursors, const CurveSeries& series,
                                           int decimals, const std::string& unit) {
    std::vector<std::string> lines;
    const auto valueAt = [&](double hours) {
        const auto point = series.NearestPoint(hours);
        // With no point near the time, the line shows the time alone.
        return point ? ValueWithUnit(series.Value(*point), decimals, unit) : std::string();
    };
    const auto cursorLine = [&](int name, double hours) {
        std::string line = CatalogueText(name) + ": " + ElapsedText(hours);
        const std::string value = valueAt(hours);
        if (!value.empty()) line += "   " + value;
        return line;
    };
    if (cursors.a) lines.push_back(cursorLine(765, *cursors.a));
    if (cursors.b) lines.push_back(cursorLine(766, *cursors.b));
    // The change and the span figures need both A and B.
    if (!cursors.a || !cursors.b) return lines;

    std::string change =
        CatalogueText(767) + ": " + ElapsedText(std::fabs(*cursors.b - *cursors.a));
    const auto pointA = series.NearestPoint(*cursors.a);
    const auto pointB = series.NearestPoint(*cursors.b);
    if (pointA && pointB) {
        change += "   " + CatalogueText(768) + ": " +
                  ValueWithUnit(series.Value(*pointB) - series.Value(*pointA), decimals, unit);
    }
    lines.push_back(change);
    const SpanFigures figures = series.Figures(*cursors.a, *cursors.b);
    // The minimum, maximum and mean line appears only when points lie between A and B.
    if (figures.count > 0) {
        lines.push_back(CatalogueText(769) + ": " + ValueWithUnit(figures.minimum, decimals, unit) +
                        "   " + CatalogueText(770) + ": " +
                        ValueWithUnit(figures.maximum, decimals, unit) + "   " +
                        CatalogueText(771) + ": " + ValueWithUnit(figures.mean, decimals, unit));
    }
    return lines;
}

std::vector<std::string> LinesWithin(const std::vector<std::string>& lines, int width,
                                     const std::function<int(std::string_view)>& textWidth) {
    // Lines are split only at the three-space gaps that PinnedCursorLines puts between figures.
    constexpr std::string_view kSeparator = "   ";
    std::vector<std::string> fitted;
    for (const std::string& line : lines) {
        std::string current;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(kSeparator, start);
            // For the last part end is npos, and substr then takes the rest of the line.
            const std::string part = line.substr(start, end - start);
            const std::string joined =
                current.empty() ? part : current + std::string(kSeparator) + part;
            // A part wider than the width on its own is still kept whole on a line of its own; the
            // first part of a line always goes in unchecked.
            if (!current.empty() && textWidth(joined) > width) {
                fitted.push_back(std::move(current));
                current = part;
            } else {
                current = joined;
            }
            if (end == std::string::npos) break;
            start = end + kSeparator.size();
        }
        fitted.push_back(std::move(current));
    }
    return fitted;
}

}  // namespace evalcore
