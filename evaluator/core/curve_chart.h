// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One quantity of the loaded run as a line graph over simulated time: its points in the loaded
// table, the two axis scales and the drawing of the picture a curve window shows.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "axis_scale.h"
#include "curve_cursors.h"
#include "curve_series.h"
#include "label_font.h"
#include "plot_area.h"
#include "run_table.h"
#include "time_span.h"

namespace evalcore {

// Width and height of a fresh curve window's picture.
inline constexpr QSize kCurveWindowSize{427, 273};

class CurveChart {
  public:
    // Takes every point of tag (reader form, "&Co&") from the loaded table and keeps the table;
    // loadedFile nullptr (no file loaded) gives no points. The time axis spans every time line of
    // the file, the value axis the points and the reference.
    void LoadCurve(std::shared_ptr<const RunTable> loadedFile, std::string_view tag,
                   std::string title, double reference);

    // Redraws image at size from the loaded points with chartFont for title and labels. Rescales
    // both axes in place, so a second draw may choose a larger step. A curve of more points than
    // twice the plot's width is drawn from four points a pixel column (TracePolylines).
    void DrawCurve(QImage& image, QSize size, const QFont& chartFont);
    // The same drawing through any painter (a printer's: lines and text stay vector drawing),
    // over the rectangle from (0, 0) to size in the painter's coordinates. AsDrawn keeps the
    // axes of the last draw (a printout shows what the window shows); a zoomed span is scaled
    // afresh either way, as it always is.
    enum class Axes { Rescaled, AsDrawn };
    void Paint(QPainter& painter, QSize size, const QFont& chartFont, Axes axes = Axes::Rescaled);

    const std::string& Title() const { return title_; }
    const std::string& CurveTag() const { return curveTag_; }
    int PointCount() const;
    double TimeAt(int point) const;   // hours since the run start
    double ValueAt(int point) const;  // as recorded
    std::vector<double> Times() const;
    std::vector<double> Values() const;
    double Reference() const { return reference_; }
    double ValueMin() const { return valueMin_; }
    double ValueMax() const { return valueMax_; }
    double TimeMin() const { return timeMin_; }
    double TimeMax() const { return timeMax_; }
    const TAxisScale& TimeAxis() const { return timeAxis_; }
    const TAxisScale& ValueAxis() const { return valueAxis_; }
    const CurveSeries& Series() const { return run_; }
    // Decimals of the quantity's value line and its unit ("MW"; empty for none).
    int Decimals() const { return decimals_; }
    const std::string& Unit() const { return unit_; }

    // Draws the same quantity of a second run (nullptr: none) beside the first, in dark green,
    // with a legend naming both operators; both axes then cover both runs. Each run's time is
    // measured from its own start. The axes start again from the loaded ranges.
    void SetComparison(std::shared_ptr<const RunTable> otherRun);
    const CurveSeries& Comparison() const { return comparison_; }

    // Zooms the time axis to span, or with nullopt back to the whole run, from the next draw
    // on. Zoomed in, the time axis ends exactly at the span's ends, the value axis covers the
    // points inside the span (of both runs), and both are scaled afresh at every draw.
    // Back at the whole run, the axes start again from the loaded ranges.
    void SetTimeSpan(std::optional<TimeSpan> span);
    const std::optional<TimeSpan>& Span() const { return span_; }
    // The time range of the last draw, and that of the whole run (the loaded range).
    TimeSpan ShownSpan() const { return {timeAxis_.Min, timeAxis_.Max}; }
    TimeSpan WholeSpan() const { return {timeMin_, timeMax_}; }

    // The time under pixel column x of the last draw; empty outside the plot or when the last
    // draw had no points to draw.
    std::optional<double> HoursAt(int x) const;
    // The same on the records' finest spacing (whole hours, or 1/60 hour for one-minute
    // ticks, RunTable::RecordsPerHour): where a cursor goes.
    std::optional<double> CursorHoursAt(int x) const;
    // Pixel column of a time in the last draw.
    int XOfHours(double hours) const;
    // Draws the cursors that lie within the time axis over a picture of the last draw: a line
    // across the plot for each, a label at the hover line with the time and the value of the
    // nearest point, and the figures of the pinned ones (PinnedCursorLines).
    void DrawCursors(QPainter& painter, const CurveCursors& cursors) const;
    // Where the last DrawCursors put the figures of the pinned cursors; empty without them.
    QRect PinnedBox() const { return pinnedBox_; }

    // Geometry of the last draw, in pixels.
    int PlotLeft() const { return plot_.left; }
    int PlotRight() const { return plot_.right; }
    int PlotTop() const { return plot_.top; }
    int PlotBottom() const { return plot_.bottom; }
    double TimeScale() const { return plot_.timeScale; }
    double ValueScale() const { return plot_.valueScale; }
    // The label font the last draw settled on.
    const QFont& LabelFont() const { return labelFont_; }

  private:
    // The loaded ranges: every time line of both runs, the values of both and the reference.
    void SetLoadedRanges();
    void ResetAxes();
    void DrawSeries(QPainter& painter, const CurveSeries& series, const QColor& colour) const;
    void DrawLegend(QPainter& painter) const;
    // Sets both axes for the zoomed span; returns the lowest and highest value inside it.
    std::pair<double, double> ZoomAxes();
    void DrawAxes(QPainter& painter, const QFont& chartFont, double labelMin, double labelMax);
    void DrawTrace(QPainter& painter) const;
    bool HasPlot() const { return PointCount() > 0 && plot_.timeScale > 0; }

    std::string title_;
    std::string curveTag_;
    double reference_ = 0;
    CurveSeries run_;
    CurveSeries comparison_;
    int decimals_ = 2;
    std::string unit_;
    double valueMin_ = 0, valueMax_ = 0, timeMin_ = 0, timeMax_ = 0;
    std::optional<TimeSpan> span_;
    TAxisScale timeAxis_;
    TAxisScale valueAxis_;
    int bitmapWidth_ = 0, bitmapHeight_ = 0;
    chart::PlotArea plot_;
    QFont labelFont_;
    struct PinnedLines {
        std::optional<double> a, b;
        const RunTable* table = nullptr;
        std::vector<std::string> lines;
    };
    mutable PinnedLines pinned_;  // PinnedCursorLines of the last DrawCursors
    mutable QRect pinnedBox_;
};

// The drawing pieces of the chart library, by the names the evaluator has always used.
using chart::FitLabelFont;
using chart::SmallLabelFont;
using chart::TimeTickLabel;
using chart::ValueTickLabel;

}  // namespace evalcore
