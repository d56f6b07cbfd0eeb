// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot of a curve picture: where it lies, how hours and values map to its pixels, and the
// pieces every chart draws on it: axes with their ticks and labels, a reference line and a trace.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "axis_scale.h"
#include "time_span.h"
#include "trace_polylines.h"

namespace chart {

// Pixel coordinates far outside any picture are clamped so a wild value cannot overflow an int.
int ToPixel(double value);
int TruncToPixel(double value);
int NearestPixel(double value);  // halves to even

// Label of tick r of the time axis (days) and of the value axis (values within 1e-15 of zero
// read "0", so rounding noise of Min + r * Step never shows), with the DecimalMark().
std::string TimeTickLabel(const TAxisScale& axis, int r);
std::string ValueTickLabel(const TAxisScale& axis, int r);

// Writes text with its top-left corner at (x, y).
void TextOut(QPainter& painter, int x, int y, const QString& text);

struct PlotArea {
    int left = 0, right = 0, top = 0, bottom = 0;
    double timeMin = 0, valueMin = 0;      // hours and value at the bottom-left corner
    double timeScale = 0, valueScale = 0;  // pixels an hour, pixels a value unit (negative: up)

    // The plot spans timeAxis across and valueAxis upwards.
    static PlotArea Spanning(QRect plot, const TAxisScale& timeAxis, const TAxisScale& valueAxis);
    int X(double hours) const { return TruncToPixel((hours - timeMin) * timeScale) + left; }
    int Y(double value) const { return TruncToPixel((value - valueMin) * valueScale) + bottom; }
};

// The two axis lines along the left and the bottom edge of the plot.
void DrawAxisLines(QPainter& painter, const PlotArea& plot);

// Ticks and labels under the time axis (days). zoomed: the axis ends where its span ends, and
// the ticks are the round times of its step inside it; otherwise one tick at every step from
// Min to Max.
void DrawTimeTicks(QPainter& painter, const PlotArea& plot, const TAxisScale& timeAxis,
                   bool zoomed);

enum class AxisSide { Left, Right };

// Ticks and labels of a value axis at the plot's left or right edge.
void DrawValueTicks(QPainter& painter, const PlotArea& plot, const TAxisScale& valueAxis,
                    AxisSide side);

// The red dotted line at the reference level, from just left of the plot to the time axis' end.
void DrawReferenceLine(QPainter& painter, const PlotArea& plot, const TAxisScale& timeAxis,
                       double reference);

// Draws the polylines of a trace in colour; a lone point gets a small cross.
void DrawPolylines(QPainter& painter, const std::vector<QPolygon>& lines, const QColor& colour);

// The trace of count points (hoursAt(i), valueAt(i)) in colour. With a span, a point is drawn
// when a line to one of its neighbours crosses it; a point whose value is no finite number
// breaks the line. More points than twice the plot's width are drawn from four points a pixel
// column (TracePolylines).
template <typename HoursAt, typename ValueAt>
void DrawTrace(QPainter& painter, const PlotArea& plot, int count, HoursAt hoursAt, ValueAt valueAt,
               const std::optional<TimeSpan>& span, const QColor& colour) {
    const auto crosses = [&span](double a, double b) {
        return std::min(a, b) <= span->to && std::max(a, b) >= span->from;
    };
    const auto drawn = [&](int i) {
        if (!span) return true;
        const double hours = hoursAt(i);
        return crosses(hours, hours) || (i > 0 && crosses(hoursAt(i - 1), hours)) ||
               (i + 1 < count && crosses(hours, hoursAt(i + 1)));
    };
    int drawnCount = count;
    if (span) {
        drawnCount = 0;
        for (int i = 0; i < count; ++i) drawnCount += drawn(i);
    }
    TracePolylines trace(drawnCount > 2 * (plot.right - plot.left));
    for (int i = 0; i < count; ++i) {
        const double value = valueAt(i);
        if (!drawn(i) || !std::isfinite(value)) {
            trace.Break();
            continue;
        }
        trace.Add(plot.X(hoursAt(i)), plot.Y(value));
    }
    DrawPolylines(painter, trace.Finish(), colour);
}

}  // namespace chart
