// SPDX-License-Identifier: GPL-3.0-or-later
#include "multi_curve_chart.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "decimal_mark.h"
#include "label_font.h"
#include "run_file_format.h"
#include "value_text.h"

namespace chart {

namespace {

// Keys of catalogue texts, read through CatalogueText.
constexpr int kTextNoData = 202;
constexpr int kTextDays = 110;
constexpr int kTextPercentOfRange = 1111;  // "jobb tengely: 0-100 % ="

// The first point at or after hours (points in time order).
int FirstAtOrAfter(const std::vector<double>& hours, double at) {
    // Needs hours sorted ascending; gives hours.size() when every point lies before at.
    return static_cast<int>(std::lower_bound(hours.begin(), hours.end(), at) - hours.begin());
}

QString General(double value) {
    // FormatGeneral writes a decimal point, which is then swapped for the interface's mark.
    return QString::fromStdString(chart::WithDecimalMark(runfile::FormatGeneral(value)));
}

// Where the legend's text starts, right of the curve's colour sample.
constexpr int kLegendTextLeft = 30;

// text in rows no wider than width, broken at blanks; a word wider than width has a row of its
// own.
std::vector<QString> WrappedRows(const QFontMetrics& metrics, const QString& text, int width) {
    std::vector<QString> rows;
    QString row;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
        // A row breaks only when it already holds text and the word is not empty; the empty words
        // that consecutive blanks split into are appended, which is why trailing blanks are
        // chopped before a row is kept.
        if (!row.isEmpty() && !word.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            while (row.endsWith(QLatin1Char(' '))) row.chop(1);
            rows.push_back(row);
            row = word;
        } else {
            row = longer;
        }
    }
    while (row.endsWith(QLatin1Char(' '))) row.chop(1);
    // An empty text still yields one empty row, so each legend line owns at least one row.
    if (!row.isEmpty() || rows.empty()) rows.push_back(row);
    return rows;
}

}  // namespace

QColor MultiCurveChart::CurveColour(int curve) {
    static const QColor kColours[kMostCurves] = {QColor(0, 0, 255), QColor(200, 0, 0),
                                                 QColor(0, 130, 0), QColor(200, 100, 0)};
    // An index past the last colour reuses the last one, and a negative index takes the first.
    return kColours[std::clamp(curve, 0, kMostCurves - 1)];
}

MultiCurveChart::Range MultiCurveChart::RangeInSpan(const ChartCurve& curve) const {
    double lowest = 1e300, highest = -1e300;
    // Only points present in both vectors are read, so vectors of unequal length do not overrun.
    const int count = static_cast<int>(std::min(curve.hours.size(), curve.values.size()));
    // Starts at the first point inside the span and breaks at the first one past its end, which
    // relies on the points being in time order.
    for (int i = FirstAtOrAfter(curve.hours, span_.from); i < count; ++i) {
        if (curve.hours[i] > span_.to) break;
        if (!std::isfinite(curve.values[i])) continue;
        lowest = std::min(lowest, curve.values[i]);
        highest = std::max(highest, curve.values[i]);
    }
    // No finite point inside the span: a fixed range of 0 to 10.
    if (lowest > highest) return {0, 10};  // nothing inside the span
    // A flat curve gets a range of 10 above its value, so NiceScale gets Max greater than Min; all
    // values at 3 give 3 .. 13.
    if (lowest == highest) highest = lowest + 10;
    return {lowest, highest};
}

std::string MultiCurveChart::LegendLine(int curve) const {
    const ChartCurve& c = curves_[curve];
    // The value shown is the curve's last point overall, whether or not it lies inside the span.
    std::string line = c.name;
    if (!c.values.empty() && std::isfinite(c.values.back()))
        line += ": " + ValueWithUnit(c.values.back(), c.decimals, c.unit);
    else if (!c.unit.empty())
        line += " (" + c.unit + ")";
    if (InPercent(curve)) {
        line += "   (" + CatalogueText(kTextPercentOfRange) + " " +
                ValueWithUnit(ranges_[curve].lowest, c.decimals, std::string()) + " ... " +
                ValueWithUnit(ranges_[curve].highest, c.decimals, c.unit) + ")";
    }
    return line;
}

void MultiCurveChart::Draw(QImage& image, QSize size, const QFont& chartFont,
                           std::vector<ChartCurve> curves, TimeSpan span) {
    // A zero or negative size becomes at least 1 by 1, and the image is only reallocated when its
    // size changes.
    size = size.expandedTo(QSize(1, 1));
    if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Curves past kMostCurves are dropped and never drawn.
    if (curves.size() > static_cast<std::size_t>(kMostCurves)) curves.resize(kMostCurves);
    curves_ = std::move(curves);
    span_ = span;
    // An empty, inverted or NaN span is widened to kNarrowestSpanHours from its start.
    if (!(span_.to > span_.from)) span_.to = span_.from + kNarrowestSpanHours;
    // All state of the previous draw is cleared first, so a draw that finds no points leaves
    // hasPlot_ false and HoursAt and DrawCursor do nothing.
    ranges_.clear();
    curvePlots_.clear();
    legend_.clear();
    legendRows_.clear();
    rightAxis_.reset();
    hasPlot_ = false;

    QPainter painter(&image);
    bool anyPoint = false;
    // A curve counts when its first point at or after the span's start is not past the span's end.
    for (const ChartCurve& curve : curves_) {
        const int first = FirstAtOrAfter(curve.hours, span_.from);
        anyPoint = anyPoint ||
                   (first < static_cast<int>(curve.hours.size()) && curve.hours[first] <= span_.to);
    }
    // With no point inside the span only the no-data text is written, a third across and halfway
    // down.
    if (!anyPoint) {
        painter.setPen(Qt::black);
        TextOut(painter, size.width() / 3, size.height() / 2,
                QString::fromStdString(CatalogueText(kTextNoData)));
        return;
    }

    // The time axis ends where the span ends; its ticks are the round times inside.
    timeAxis_ = TAxisScale{1.0 / 24, span_.from, span_.to, 0, 0};
    // Only the step is taken from NiceScale: a span of 0 to 48 hours reads 0 to 2 days, NiceScale
    // picks 0.5 days (4 intervals), stored as 12 hours.
    TAxisScale rounded = timeAxis_;
    NiceScale(rounded);
    timeAxis_.Step = rounded.Step;

    for (const ChartCurve& curve : curves_) ranges_.push_back(RangeInSpan(curve));
    // The left axis always follows the first curve's range.
    leftAxis_ = TAxisScale{1.0, ranges_[0].lowest, ranges_[0].highest, 0, 0};
    NiceScale(leftAxis_);
    // With exactly one curve rightAxis_ stays empty; with more than two, the right axis reads 0 to
    // 100 per cent, which NiceScale divides into steps of 20.
    if (curves_.size() == 2) {
        rightAxis_ = TAxisScale{1.0, ranges_[1].lowest, ranges_[1].highest, 0, 0};
        NiceScale(*rightAxis_);
    } else if (curves_.size() > 2) {
        rightAxis_ = TAxisScale{1.0, 0, 100, 0, 0};
        NiceScale(*rightAxis_);
    }
    for (int i = 0; i < static_cast<int>(curves_.size()); ++i) legend_.push_back(LegendLine(i));

    // The label font fits the widest label of either value axis.
    const auto widest = [](const TAxisScale& axis) {
        const QString low = QString::fromStdString(ValueTickLabel(axis, 0));
        const QString high = QString::fromStdString(ValueTickLabel(axis, axis.Count));
        return low.size() > high.size() ? low : high;
    };
    // With a single curve the second text is empty; timeText only serves to measure the label
    // height.
    labelFont_ =
        FitLabelFont(chartFont, widest(leftAxis_), rightAxis_ ? widest(*rightAxis_) : QString(),
                     General(span_.from), size.height(), painter.device());
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();

    const int legendWidth = std::max(1, size.width() - kLegendTextLeft - 4);
    for (int i = 0; i < static_cast<int>(legend_.size()); ++i) {
        for (QString& row : WrappedRows(metrics, QString::fromStdString(legend_[i]), legendWidth))
            legendRows_.push_back({i, std::move(row)});
    }
    // Room for every legend row below a 4-pixel margin, plus a 6-pixel gap before the plot.
    const int top = 4 + metrics.height() * static_cast<int>(legendRows_.size()) + 6;
    // 50 pixels are kept free for the right axis' labels when there is one; otherwise the plot
    // ends at 95 per cent of the width.
    const int right = rightAxis_ ? size.width() - 50 : NearestPixel(0.95 * size.width());
    const int bottom = std::max(top + 10, NearestPixel(0.9 * size.height()));
    // The left edge is fixed at 50 pixels for the left labels; the plot is at least one pixel wide
    // and ten high.
    const QRect rect(QPoint(50, top), QPoint(std::max(51, right), bottom));
    // plot_ maps through the left axis; ticks, HoursAt and the cursor use it.
    plot_ = PlotArea::Spanning(rect, timeAxis_, leftAxis_);
    for (int i = 0; i < static_cast<int>(curves_.size()); ++i) {
        // Curve 0 never dereferences rightAxis_, and every later curve exists only when rightAxis_
        // is set.
        TAxisScale values = i == 0 ? leftAxis_ : *rightAxis_;
        // A per-cent curve maps its raw lowest to highest onto the full plot height, matching the
        // 0 to 100 of the right axis.
        if (InPercent(i)) values = TAxisScale{1.0, ranges_[i].lowest, ranges_[i].highest, 0, 0};
        curvePlots_.push_back(PlotArea::Spanning(rect, timeAxis_, values));
    }
    hasPlot_ = true;

    painter.setPen(QPen(Qt::black, 0));
    DrawAxisLines(painter, plot_);
    DrawTimeTicks(painter, plot_, timeAxis_, true);
    const QString days = QString::fromStdString(CatalogueText(kTextDays));
    TextOut(painter, plot_.right - metrics.horizontalAdvance(days), plot_.bottom - metrics.height(),
            days);
    // The left labels take the first curve's colour; the right ones take the second's only when
    // there are exactly two curves, otherwise they stay black.
    painter.setPen(QPen(CurveColour(0), 0));
    DrawValueTicks(painter, plot_, leftAxis_, AxisSide::Left);
    if (rightAxis_) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(plot_.right, plot_.bottom, plot_.right, plot_.top);
        if (curves_.size() == 2) painter.setPen(QPen(CurveColour(1), 0));
        DrawValueTicks(painter, plot_, *rightAxis_, AxisSide::Right);
        if (curves_.size() > 2)
            TextOut(painter, plot_.right + 7, plot_.top - metrics.height(), "%");
    }

    painter.setClipRect(rect);
    // Drawn last to first, so the first curve lies on top.
    for (int i = static_cast<int>(curves_.size()) - 1; i >= 0; --i) {
        const ChartCurve& curve = curves_[i];
        const int count = static_cast<int>(std::min(curve.hours.size(), curve.values.size()));
        DrawTrace(
            painter, curvePlots_[i], count, [&curve](int p) { return curve.hours[p]; },
            [&curve](int p) { return curve.values[p]; }, span_, CurveColour(i));
    }
    // Clipping ends before the legend, which sits above the plot.
    painter.setClipping(false);
    DrawLegend(painter);
}

void MultiCurveChart::DrawLegend(QPainter& painter) const {
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    for (int r = 0; r < static_cast<int>(legendRows_.size()); ++r) {
        const LegendRow& row = legendRows_[r];
        const int top = 4 + r * metrics.height();
        // The colour sample is drawn only on the first row of each curve's legend line, not on its
        // wrapped rows.
        if (r == 0 || legendRows_[r - 1].curve != row.curve) {
            painter.setPen(QPen(CurveColour(row.curve), 2));
            painter.drawLine(4, top + metrics.height() / 2, 24, top + metrics.height() / 2);
        }
        painter.setPen(Qt::black);
        TextOut(painter, kLegendTextLeft, top, row.text);
    }
}

std::optional<double> MultiCurveChart::HoursAt(int x) const {
    if (!hasPlot_ || x < plot_.left || x > plot_.right) return std::nullopt;
    // Inverse of PlotArea::X; with the plot at 50 and 8 pixels an hour from 0, column 90 reads 5
    // hours.
    return plot_.timeMin + (x - plot_.left) / plot_.timeScale;
}

void MultiCurveChart::DrawCursor(QPainter& painter, double hours) const {
    // Times outside the time axis draw nothing, as does a chart with no plot.
    if (!hasPlot_ || hours < timeAxis_.Min || hours > timeAxis_.Max) return;
    painter.save();
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = plot_.X(hours);
    painter.setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
    painter.drawLine(x, plot_.top, x, plot_.bottom);

    std::vector<std::pair<std::string, QColor>> lines = {{ElapsedText(hours), Qt::black}};
    for (int i = 0; i < static_cast<int>(curves_.size()); ++i) {
        const ChartCurve& curve = curves_[i];
        if (curve.hours.empty()) continue;
        // The nearest point: the first at or after hours, or the one before it.
        int point =
            std::min(FirstAtOrAfter(curve.hours, hours), static_cast<int>(curve.hours.size()) - 1);
        // A tie goes to the earlier point: at 5 hours, between points at 4 and 6, the one at 4 is
        // taken.
        if (point > 0 && hours - curve.hours[point - 1] <= curve.hours[point] - hours) --point;
        // A curve with fewer values than hours may have no value at that point; it gets no line.
        if (point >= static_cast<int>(curve.values.size())) continue;
        lines.emplace_back(
            curve.name + ": " + ValueWithUnit(curve.values[point], curve.decimals, curve.unit),
            CurveColour(i));
    }
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line.first)));
    // In the right half of the plot the box is drawn left of the line, so it stays inside the
    // picture.
    const bool leftOfX = x > (plot_.left + plot_.right) / 2;
    const QRect box(leftOfX ? x - 4 - width - 6 : x + 4, plot_.top + 2, width + 6,
                    metrics.height() * static_cast<int>(lines.size()) + 2);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        painter.setPen(lines[i].second);
        TextOut(painter, box.left() + 3, box.top() + 1 + static_cast<int>(i) * metrics.height(),
                QString::fromStdString(lines[i].first));
    }
    painter.restore();
}

}  // namespace chart
