// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_area.h"

#include <QFontMetrics>

#include "decimal_mark.h"
#include "run_file_format.h"

namespace chart {

int ToPixel(double value) {
    // NaN fails the comparison too and gives the lower limit.
    if (!(value > -1e8)) return -100000000;
    if (value > 1e8) return 100000000;
    return static_cast<int>(value);
}

int TruncToPixel(double value) {
    return ToPixel(std::trunc(value));
}

int NearestPixel(double value) {
    return ToPixel(std::nearbyint(value));
}

std::string TimeTickLabel(const TAxisScale& axis, int r) {
    return WithDecimalMark(runfile::FormatGeneral((r * axis.Step + axis.Min) * axis.Factor));
}

std::string ValueTickLabel(const TAxisScale& axis, int r) {
    double v = (r * axis.Step + axis.Min) * axis.Factor;
    if (std::fabs(v) < 1e-15) v = 0;
    return WithDecimalMark(runfile::FormatGeneral(v));
}

void TextOut(QPainter& painter, int x, int y, const QString& text) {
    // drawText places the baseline at y, so the ascent moves the text's top to y.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}

PlotArea PlotArea::Spanning(QRect plot, const TAxisScale& timeAxis, const TAxisScale& valueAxis) {
    PlotArea area;
    area.left = plot.left();
    area.right = plot.right();
    area.top = plot.top();
    area.bottom = plot.bottom();
    area.timeMin = timeAxis.Min;
    area.valueMin = valueAxis.Min;
    // Pixels per stored unit; a plot 400 pixels wide over 0 to 48 hours gives about 8.33 pixels an
    // hour.
    area.timeScale = (area.right - area.left) / (timeAxis.Max - timeAxis.Min);
    // Negative because top is above bottom, so larger values move up.
    area.valueScale = (area.top - area.bottom) / (valueAxis.Max - valueAxis.Min);
    return area;
}

void DrawAxisLines(QPainter& painter, const PlotArea& plot) {
    painter.drawLine(plot.left, plot.bottom, plot.left, plot.top);
    painter.drawLine(plot.left, plot.bottom, plot.right, plot.bottom);
}

void DrawTimeTicks(QPainter& painter, const PlotArea& plot, const TAxisScale& timeAxis,
                   bool zoomed) {
    const QFontMetrics metrics = painter.fontMetrics();
    const auto timeTick = [&](int x, const std::string& text) {
        painter.drawLine(x, plot.bottom, x, plot.bottom + 5);
        const QString label = QString::fromStdString(text);
        TextOut(painter, x - metrics.horizontalAdvance(label) / 2, plot.bottom + 5, label);
    };
    if (zoomed) {
        const double step = timeAxis.Step;
        // The first multiple of the step at or after Min; the 1e-9 slack keeps a tick at a Min
        // that lies on a multiple but carries rounding noise. Min 13 hours with a step of 12 gives
        // k = 2, a tick at 24 hours.
        const double first = std::ceil(timeAxis.Min / step - 1e-9);
        // At most 1000 ticks however small the step.
        for (double k = first; k * step <= timeAxis.Max + 1e-9 * step && k < first + 1000; ++k) {
            double days = k * step * timeAxis.Factor;
            if (std::fabs(days) < 1e-15) days = 0;
            // Placed relative to Min, as the axis starts at the span's start and not at a tick.
            timeTick(NearestPixel((k * step - timeAxis.Min) * plot.timeScale) + plot.left,
                     WithDecimalMark(runfile::FormatGeneral(days)));
        }
    } else if (timeAxis.Count > 0) {
        // Count + 1 ticks spread evenly from the left edge to the right one.
        for (int r = 0; r <= timeAxis.Count; ++r) {
            timeTick(
                NearestPixel(double(r) * (plot.right - plot.left) / timeAxis.Count) + plot.left,
                TimeTickLabel(timeAxis, r));
        }
    }
}

void DrawValueTicks(QPainter& painter, const PlotArea& plot, const TAxisScale& valueAxis,
                    AxisSide side) {
    if (valueAxis.Count <= 0) return;
    const QFontMetrics metrics = painter.fontMetrics();
    for (int r = 0; r <= valueAxis.Count; ++r) {
        const int y =
            NearestPixel(double(r) * (plot.top - plot.bottom) / valueAxis.Count) + plot.bottom;
        const QString label = QString::fromStdString(ValueTickLabel(valueAxis, r));
        if (side == AxisSide::Left) {
            painter.drawLine(plot.left, y, plot.left - 5, y);
            // Right-aligned 5 pixels left of the axis and centred vertically on its tick.
            TextOut(painter, plot.left - metrics.horizontalAdvance(label) - 5,
                    y - metrics.height() / 2, label);
        } else {
            painter.drawLine(plot.right, y, plot.right + 5, y);
            TextOut(painter, plot.right + 7, y - metrics.height() / 2, label);
        }
    }
}

void DrawReferenceLine(QPainter& painter, const PlotArea& plot, const TAxisScale& timeAxis,
                       double reference) {
    const int y = plot.Y(reference);
    // The line ends where the time axis' range ends, truncated to a pixel.
    const int end = TruncToPixel((timeAxis.Max - timeAxis.Min) * plot.timeScale) + plot.left;
    painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
    painter.drawLine(plot.left - 2, y, end, y);
}

void DrawPolylines(QPainter& painter, const std::vector<QPolygon>& lines, const QColor& colour) {
    painter.setPen(QPen(colour, 0, Qt::SolidLine));
    for (const QPolygon& line : lines) {
        painter.drawPolyline(line);
        if (line.size() == 1) {
            // A lone point, which a polyline does not show: a small cross on it.
            const QPoint at = line.constFirst();
            painter.drawLine(at.x() - 3, at.y(), at.x() + 3, at.y());
            painter.drawLine(at.x(), at.y() - 3, at.x(), at.y() + 3);
        }
    }
}

}  // namespace chart
