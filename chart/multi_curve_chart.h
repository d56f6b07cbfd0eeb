// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several quantities in one picture over a span of simulated time: each in its own colour and on
// its own value scale, with a legend line each naming it with its unit and latest value (broken
// into rows where the picture is too narrow for it).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "axis_scale.h"
#include "plot_area.h"
#include "time_span.h"

namespace chart {

inline constexpr int kMostCurves = 4;

struct ChartCurve {
    std::string name;  // legend name
    std::string unit;  // empty for none
    int decimals = 2;
    std::vector<double> hours;  // in time order
    std::vector<double> values;
};

class MultiCurveChart {
  public:
    // Draws up to kMostCurves curves over span into image at size. The first curve reads on the
    // left axis, the second on the right one; with more than two, the second and later share
    // the right axis, each as per cent of its own range inside the span (its legend line says
    // which range). The value scales cover the points inside the span.
    void Draw(QImage& image, QSize size, const QFont& chartFont, std::vector<ChartCurve> curves,
              TimeSpan span);

    // The time under pixel column x of the last draw; empty outside the plot or without points.
    std::optional<double> HoursAt(int x) const;
    // A dashed line at hours over the last draw, with the time and each curve's value there
    // (nearest point) in its colour.
    void DrawCursor(QPainter& painter, double hours) const;

    static QColor CurveColour(int curve);

    // What the last draw showed.
    const std::vector<ChartCurve>& Curves() const { return curves_; }
    const std::vector<std::string>& LegendLines() const { return legend_; }
    // The legend as drawn: each line broken at blanks into rows that fit the picture's width.
    struct LegendRow {
        int curve;
        QString text;
    };
    const std::vector<LegendRow>& LegendRows() const { return legendRows_; }
    const QFont& LabelFont() const { return labelFont_; }
    bool InPercent(int curve) const { return curve >= 1 && curves_.size() > 2; }
    const TAxisScale& TimeAxis() const { return timeAxis_; }
    const TAxisScale& LeftAxis() const { return leftAxis_; }
    const std::optional<TAxisScale>& RightAxis() const { return rightAxis_; }
    const PlotArea& Plot() const { return plot_; }
    bool HasPlot() const { return hasPlot_; }

  private:
    struct Range {
        double lowest = 0, highest = 0;
    };
    Range RangeInSpan(const ChartCurve& curve) const;
    std::string LegendLine(int curve) const;
    void DrawLegend(QPainter& painter) const;

    std::vector<ChartCurve> curves_;
    std::vector<Range> ranges_;         // of each curve inside the span
    std::vector<PlotArea> curvePlots_;  // each curve's value mapping
    std::vector<std::string> legend_;
    std::vector<LegendRow> legendRows_;
    TimeSpan span_;
    TAxisScale timeAxis_, leftAxis_;
    std::optional<TAxisScale> rightAxis_;
    PlotArea plot_;
    QFont labelFont_;
    bool hasPlot_ = false;
};

}  // namespace chart
