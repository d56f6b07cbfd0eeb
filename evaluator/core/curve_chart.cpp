// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "catalogue.h"
#include "decimal_mark.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "trace_polylines.h"

namespace evalcore {

namespace {

using chart::NearestPixel;
using chart::TextOut;
using chart::TruncToPixel;

// Room left between the figures' box and the picture's edge, in pixels.
constexpr int kBoxMargin = 2;

// The curve of a second run to compare with: dark green.
const QColor kComparisonColour(0, 100, 0);

// Used both for the axis labels and, in DrawAxes, to measure the widest label texts when fitting
// the label font.
QString General(double value) {
    return QString::fromStdString(chart::WithDecimalMark(runfile::FormatGeneral(value)));
}

}  // namespace

void CurveChart::LoadCurve(std::shared_ptr<const RunTable> loadedFile, std::string_view tag,
                           std::string title, double reference) {
    // Clearing pinned_ makes the next DrawCursors work out the pinned figures again for the new
    // curve.
    curveTag_ = std::string(tag);
    pinned_ = {};
    title_ = std::move(title);
    reference_ = reference;
    const int quantity = RunTable::QuantityIndex(tag);
    // For a tag that is not a value tag, QuantityIndex is negative and decimals_ keeps its earlier
    // value (2 at first).
    if (quantity >= 0) decimals_ = runfile::kValueTags[quantity].decimals;
    const Quantity* known = FindQuantityByTag(tag);
    unit_ = known ? QuantityUnit(*known) : std::string();
    // Read before loadedFile is moved into run_.
    const bool loaded = loadedFile != nullptr;
    run_ = CurveSeries(std::move(loadedFile), quantity);
    // The comparison keeps its table but is read again for the new quantity.
    if (comparison_.Table() != nullptr) comparison_ = CurveSeries(comparison_.Shared(), quantity);
    // Without a file the loaded ranges keep their earlier values, and the axes are rebuilt from
    // them.
    if (!loaded) {
        ResetAxes();
        return;
    }
    SetLoadedRanges();
    ResetAxes();
}

void CurveChart::SetLoadedRanges() {
    timeMin_ = run_.Table()->TimeMin();
    timeMax_ = run_.Table()->TimeMax();
    // Start values that any recorded value replaces.
    valueMin_ = 1e33;
    valueMax_ = -1e33;
    for (const CurveSeries* series : {&run_, &comparison_}) {
        // The run's own time range was taken above; only the comparison can widen it.
        if (series->Table() != nullptr && series != &run_) {
            timeMin_ = std::min(timeMin_, series->Table()->TimeMin());
            timeMax_ = std::max(timeMax_, series->Table()->TimeMax());
        }
        for (int i = 0; i < series->Count(); ++i) {
            valueMax_ = std::max(valueMax_, series->Value(i));
            valueMin_ = std::min(valueMin_, series->Value(i));
        }
    }
    // A flat curve gets a span of 10: values all 5 give a value axis from 5 to 15; the time axis
    // likewise.
    if (valueMin_ == valueMax_) valueMax_ = valueMin_ + 10;
    if (timeMax_ == timeMin_) timeMax_ = timeMin_ + 10;
    // The reference can only raise the top of the value axis; a reference below every value does
    // not lower the bottom.
    if (valueMax_ < reference_) valueMax_ = reference_;
}

void CurveChart::SetComparison(std::shared_ptr<const RunTable> otherRun) {
    // The same table again leaves the axes and ranges as they are.
    if (otherRun.get() == comparison_.Table()) return;
    comparison_ = CurveSeries(std::move(otherRun), RunTable::QuantityIndex(curveTag_));
    // With no run loaded only the series is kept; the ranges are set at the next LoadCurve.
    if (run_.Table() == nullptr) return;
    SetLoadedRanges();
    ResetAxes();
}

int CurveChart::PointCount() const {
    return run_.Count();
}

double CurveChart::TimeAt(int point) const {
    return run_.Hours(point);
}

double CurveChart::ValueAt(int point) const {
    return run_.Value(point);
}

std::vector<double> CurveChart::Times() const {
    std::vector<double> times(PointCount());
    for (int i = 0; i < PointCount(); ++i) times[i] = TimeAt(i);
    return times;
}

std::vector<double> CurveChart::Values() const {
    const int quantity = RunTable::QuantityIndex(curveTag_);
    // The values come straight from the table's column for the quantity.
    return PointCount() == 0 ? std::vector<double>() : run_.Table()->Values(quantity);
}

void CurveChart::SetTimeSpan(std::optional<TimeSpan> span) {
    // Entering a zoom or changing its span needs no work here: ZoomAxes sets the axes at the next
    // draw. Only leaving the zoom rebuilds the unzoomed axes.
    if (span == span_) return;
    const bool wasZoomed = span_.has_value();
    span_ = span;
    if (wasZoomed && !span_) ResetAxes();
}

void CurveChart::ResetAxes() {
    timeAxis_ = TAxisScale{1.0 / 24, timeMin_, timeMax_, 0, 0};
    valueAxis_ = TAxisScale{1.0, valueMin_, valueMax_, 0, 0};
}

std::pair<double, double> CurveChart::ZoomAxes() {
    // Only the step of a NiceScale'd copy is taken, so the time axis ends exactly at the span's
    // ends instead of rounded ones.
    TAxisScale time{1.0 / 24, span_->from, span_->to, 0, 0};
    TAxisScale rounded = time;
    NiceScale(rounded);
    time.Step = rounded.Step;
    timeAxis_ = time;

    double lowest = 1e33, highest = -1e33;
    for (const CurveSeries* series : {&run_, &comparison_}) {
        for (int i = 0; i < series->Count(); ++i) {
            const double hours = series->Hours(i);
            if (hours < span_->from || hours > span_->to) continue;
            lowest = std::min(lowest, series->Value(i));
            highest = std::max(highest, series->Value(i));
        }
    }
    // lowest stays above highest only when no point of either run lies inside the span.
    if (lowest > highest) {  // no point inside: the range of the whole run
        lowest = valueMin_;
        highest = valueMax_;
    }
    // A single value inside the span, say 7, gives a value axis from 7 to 17.
    if (lowest == highest) highest = lowest + 10;
    valueAxis_ = TAxisScale{1.0, lowest, highest, 0, 0};
    NiceScale(valueAxis_);
    // The unrounded extremes are returned for DrawAxes to size the label font by.
    return {lowest, highest};
}

void CurveChart::DrawCurve(QImage& image, QSize size, const QFont& chartFont) {
    // A zero or negative size becomes one pixel each way.
    size = size.expandedTo(QSize(1, 1));
    // The image is made again only when its size changes; otherwise Paint's white fill overwrites
    // the old picture.
    if (image.size() != size) image = QImage(size, QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, size, chartFont);
}

void CurveChart::Paint(QPainter& painter, QSize size, const QFont& chartFont, Axes axes) {
    size = size.expandedTo(QSize(1, 1));
    bitmapWidth_ = size.width();
    bitmapHeight_ = size.height();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    // A time scale of 0 marks "no plot", so HasPlot, HoursAt and DrawCursors give nothing until
    // DrawAxes sets up plot_ again.
    plot_.timeScale = 0;
    if (PointCount() <= 0) {
        painter.setPen(Qt::black);
        TextOut(painter, size.width() / 3, size.height() / 2,
                QString::fromStdString(CatalogueText(202)));
        return;
    }
    double labelMin = valueMin_, labelMax = valueMax_;
    if (span_) {
        std::tie(labelMin, labelMax) = ZoomAxes();
    } else if (axes == Axes::Rescaled) {
        NiceScale(timeAxis_);
        NiceScale(valueAxis_);
    }
    DrawAxes(painter, chartFont, labelMin, labelMax);
    DrawTrace(painter);
}

void CurveChart::DrawAxes(QPainter& painter, const QFont& chartFont, double labelMin,
                          double labelMax) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setFont(chartFont);
    TextOut(painter, 0, 2, QString::fromStdString(title_));

    // The font is fitted to the extreme value labels and the first time label, which bound the
    // label widths.
    labelFont_ =
        FitLabelFont(chartFont, General(labelMax), General(labelMin),
                     General(span_ ? span_->from : timeMin_), bitmapHeight_, painter.device());
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();

    // Fixed margins of 50 pixels left and 20 top; for 427 by 273 the plot reaches near x 405.65
    // and y 245.7.
    const QRect plot(QPoint(50, 20),
                     QPoint(NearestPixel(0.95 * bitmapWidth_), NearestPixel(0.9 * bitmapHeight_)));
    plot_ = chart::PlotArea::Spanning(plot, timeAxis_, valueAxis_);
    chart::DrawAxisLines(painter, plot_);
    chart::DrawTimeTicks(painter, plot_, timeAxis_, span_.has_value());
    chart::DrawValueTicks(painter, plot_, valueAxis_, chart::AxisSide::Left);

    const QString unit = QString::fromStdString(CatalogueText(110));
    // The unit caption sits inside the plot's bottom-right corner, one text line above the bottom
    // edge.
    TextOut(painter, plot_.right - metrics.horizontalAdvance(unit), plot_.bottom - metrics.height(),
            unit);
}

void CurveChart::DrawTrace(QPainter& painter) const {
    // Only a zoomed view clips, since points of the run outside the span would otherwise be drawn
    // beyond the plot.
    if (span_) {
        painter.setClipRect(
            QRect(QPoint(plot_.left, plot_.top), QPoint(plot_.right, plot_.bottom)));
    }
    chart::DrawReferenceLine(painter, plot_, timeAxis_, reference_);
    // The comparison goes first so the run's blue curve lies over it where they meet.
    if (comparison_.Count() > 0) DrawSeries(painter, comparison_, kComparisonColour);
    DrawSeries(painter, run_, Qt::blue);
    // Clipping is lifted so the legend and any later drawing through this painter are not cut off.
    painter.setClipping(false);
    // The legend appears whenever a comparison run is set, even one without points for this tag.
    if (comparison_.Table() != nullptr) DrawLegend(painter);
}

void CurveChart::DrawSeries(QPainter& painter, const CurveSeries& series,
                            const QColor& colour) const {
    chart::DrawTrace(
        painter, plot_, series.Count(), [&series](int i) { return series.Hours(i); },
        [&series](int i) { return series.Value(i); }, span_, colour);
}

void CurveChart::DrawLegend(QPainter& painter) const {
    // Two lines at the plot's top right: a stroke of each run's colour and its operator.
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    // run_ has a table here, since Paint only gets this far with points; comparison_ has one
    // because DrawTrace checked it.
    const std::pair<QColor, std::string> lines[] = {
        {Qt::blue, run_.Table()->OperatorName()},
        {kComparisonColour, comparison_.Table()->OperatorName()}};
    int width = 0;
    for (const auto& [colour, name] : lines) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(name)));
    }
    // 30 pixels leave room for the 20-pixel stroke and the gap before the name at left + 26.
    const int left = plot_.right - width - 30;
    // A mostly opaque white box keeps the names readable over the curves.
    painter.fillRect(QRect(left - 2, plot_.top, width + 32, 2 * metrics.height() + 2),
                     QColor(255, 255, 255, 220));
    for (int i = 0; i < 2; ++i) {
        const int top = plot_.top + 1 + i * metrics.height();
        painter.setPen(QPen(lines[i].first, 2));
        painter.drawLine(left, top + metrics.height() / 2, left + 20, top + metrics.height() / 2);
        painter.setPen(Qt::black);
        TextOut(painter, left + 26, top, QString::fromStdString(lines[i].second));
    }
}

std::optional<double> CurveChart::HoursAt(int x) const {
    if (!HasPlot() || x < plot_.left || x > plot_.right) return std::nullopt;
    // The inverse of XOfHours: pixels from the plot's left edge divided by pixels per hour.
    return timeAxis_.Min + (x - plot_.left) / plot_.timeScale;
}

std::optional<double> CurveChart::CursorHoursAt(int x) const {
    const auto hours = HoursAt(x);
    if (!hours) return std::nullopt;
    // The finest spacing of the records shown: whole hours, or minutes for one-minute ticks.
    int perHour = 1;
    for (const CurveSeries* series : {&run_, &comparison_}) {
        if (series->Table() != nullptr)
            perHour = std::max(perHour, series->Table()->RecordsPerHour());
    }
    // With one-minute ticks perHour is 60, so 2.508 hours becomes round(150.48) / 60 = 2.5.
    // Without any table it stays 1, whole hours.
    return std::round(*hours * perHour) / perHour;
}

int CurveChart::XOfHours(double hours) const {
    // The pixel is truncated, not rounded, so the result can sit one column left of HoursAt's
    // inverse.
    return TruncToPixel((hours - timeAxis_.Min) * plot_.timeScale) + plot_.left;
}

void CurveChart::DrawCursors(QPainter& painter, const CurveCursors& cursors) const {
    if (!HasPlot()) return;
    // The font and pens set below are undone at the end, leaving the caller's painter as it was.
    painter.save();
    painter.setFont(labelFont_);
    const QFontMetrics metrics = painter.fontMetrics();
    // A cursor outside the current time axis, as after zooming in, is not drawn but stays set.
    const auto shown = [this](const std::optional<double>& hours) {
        return hours && *hours >= timeAxis_.Min && *hours <= timeAxis_.Max;
    };
    // Lines of text on a white box with their top-left corner at (x, y), kept inside the plot.
    // Lines of text in their colours (black where none is given) on a white box.
    const auto textBox = [&](int x, int y, const std::vector<std::string>& lines, bool leftOfX,
                             const std::vector<QColor>& colours = {}) {
        int width = 0;
        for (const std::string& line : lines) {
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
        }
        // leftOfX puts the box's right edge at x instead of its left edge.
        const QRect box(leftOfX ? x - width - 6 : x, y, width + 6,
                        metrics.height() * static_cast<int>(lines.size()) + 2);
        // Translucent, so the curve beneath the label still shows.
        painter.fillRect(box, QColor(255, 255, 255, 150));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            painter.setPen(i < colours.size() ? colours[i] : QColor(Qt::black));
            TextOut(painter, box.left() + 3, box.top() + 1 + static_cast<int>(i) * metrics.height(),
                    QString::fromStdString(lines[i]));
        }
    };
    const auto line = [&](double hours, const QPen& pen, const std::string& name) {
        const int x = XOfHours(hours);
        painter.setPen(pen);
        painter.drawLine(x, plot_.top, x, plot_.bottom);
        if (!name.empty())
            TextOut(painter, x + 2, plot_.top - metrics.height(), QString::fromStdString(name));
    };
    if (shown(cursors.a)) line(*cursors.a, QPen(QColor(200, 100, 0), 0), CatalogueText(765));
    if (shown(cursors.b)) line(*cursors.b, QPen(QColor(160, 0, 160), 0), CatalogueText(766));
    if (shown(cursors.hover)) {
        line(*cursors.hover, QPen(Qt::darkGray, 0, Qt::DashLine), {});
        // The time, then the value of each run in the colour of its curve.
        std::vector<std::string> label = {ElapsedText(*cursors.hover)};
        std::vector<QColor> colours = {Qt::black};
        for (const auto& [series, colour] :
             {std::pair(&run_, QColor(Qt::blue)), std::pair(&comparison_, kComparisonColour)}) {
            // Only a run with a nearest point adds a line, so each line keeps its run's colour.
            if (const auto point = series->NearestPoint(*cursors.hover)) {
                label.push_back(ValueWithUnit(series->Value(*point), decimals_, unit_));
                colours.push_back(colour);
            }
        }
        const int x = XOfHours(*cursors.hover);
        // In the plot's right half the label goes to the left of the hover line so it stays inside
        // the picture.
        textBox(x + 4, plot_.top + 2, label, x > (plot_.left + plot_.right) / 2, colours);
    }
    // The figures between A and B take a pass over the points: they are worked out again only
    // when A or B move, not at every move of the mouse.
    if (pinned_.a != cursors.a || pinned_.b != cursors.b || pinned_.table != run_.Table()) {
        pinned_ = {cursors.a, cursors.b, run_.Table(),
                   PinnedCursorLines(cursors, run_, decimals_, unit_)};
    }
    pinnedBox_ = {};
    if (!pinned_.lines.empty()) {
        // In a small window the figures go on over more lines, and the box stays inside the
        // picture: from the plot's left edge when there is room, from the picture's otherwise.
        const auto width = [&metrics](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        };
        const std::vector<std::string> pinned =
            LinesWithin(pinned_.lines, bitmapWidth_ - 2 * kBoxMargin - 6, width);
        int boxWidth = 0;
        for (const std::string& line : pinned) boxWidth = std::max(boxWidth, width(line));
        boxWidth += 6;
        const int boxHeight = metrics.height() * static_cast<int>(pinned.size()) + 2;
        // The box starts 4 pixels right of the plot's left edge, shifted left to keep its right
        // edge a margin inside the picture, but never past x 0.
        const int x = std::max(0, std::min(plot_.left + 4, bitmapWidth_ - kBoxMargin - boxWidth));
        // Its bottom sits 2 pixels above the plot's bottom edge, but the box never starts above
        // the picture's top.
        const int y = std::max(0, plot_.bottom - 2 - boxHeight);
        textBox(x, y, pinned, false);
        // Kept for PinnedBox.
        pinnedBox_ = QRect(x, y, boxWidth, boxHeight);
    }
    painter.restore();
}

}  // namespace evalcore
