// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a curve at the time cursors: the nearest recorded point, the figures between A and B,
// and the texts the curve windows show.
#include "curve_cursors.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "curve_chart.h"
#include "language.h"
#include "loaded_run.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

// The thermal power of a run: (hours, value) per tick record.
std::shared_ptr<const RunTable> PowerRun(const std::string& name,
                                         const std::vector<std::pair<int, double>>& points) {
    // Writes a run with one tick block per (hours, value) pair, thermal power only, then loads it
    // and returns its table.
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Nev"};
    for (const auto& [hours, value] : points) {
        lines.push_back("&--------------------------------------&");
        lines.push_back("&IDO& " + std::to_string(hours / 24) + " DDD " +
                        std::to_string(hours % 24) + " HHH");
        lines.push_back("&WW& " + runfile::FormatFixed(value, 8, 2));
    }
    LoadedRun run;
    EXPECT_TRUE(
        run.Load(evaltest::WriteTempRunFile(name, lines), [](std::string_view) { return 0; }).ok);
    return run.Table();
}

// WW is column 4 in the quantity order of the CSV header.
const int kPower = 4;  // column of "&WW&"

// Time to look up, and the index of the point expected there. std::nullopt means no point, outside
// the curve's time range.
struct NearestCase {
    double hours;
    std::optional<int> want;
};

TEST(NearestPoint, AtBetweenAndOutsideThePoints) {
    // Short ticks record the same hour several times; the records of an hour are placed evenly
    // inside it: points 0, 1 at 0 h and 0.5 h, 2, 3 at 6 h and 6.5 h, 4 at 12 h.
    const CurveSeries series(PowerRun("nearest.dat", {{0, 1}, {0, 2}, {6, 3}, {6, 4}, {12, 5}}),
                             kPower);
    const NearestCase cases[] = {
        {0, 0},
        {6, 2},  // at a time: its point
        {6.5, 3},
        {12, 4},
        {0.2, 0},   // nearer to 0 h
        {2, 1},     // nearer to 0.5 h
        {3.25, 1},  // as near to both: the earlier
        {4, 2},
        {11.5, 4},             // nearer to the later time
        {-1, std::nullopt},    // before the first point
        {12.5, std::nullopt},  // after the last
    };
    // The hours are streamed with each check so a failing case names itself.
    for (const NearestCase& c : cases) EXPECT_EQ(series.NearestPoint(c.hours), c.want) << c.hours;
    EXPECT_EQ(CurveSeries().NearestPoint(0), std::nullopt) << "no points";
}

// The file holds two runs, at times 0, 6, 12 then 0, 6 again. Time 6 matches points 1 and 4, and
// the earlier index wins. FirstHours and LastHours span all points, so the last time is 12, not
// the final point's 6.
TEST(NearestPoint, FileOfTwoRunsLooksAtEveryPoint) {
    const CurveSeries series(PowerRun("two_runs.dat", {{0, 1}, {6, 2}, {12, 3}, {0, 4}, {6, 5}}),
                             kPower);
    EXPECT_EQ(series.NearestPoint(6), 1) << "the first of two points at the same time";
    EXPECT_EQ(series.NearestPoint(11), 2);
    EXPECT_EQ(series.FirstHours(), 0);
    EXPECT_EQ(series.LastHours(), 12);
}

// The values 10 to 50 lie every 6 hours. The order of the two times does not matter, both ends
// count, and a span wider than the curve takes every point. From 5 to 7 only the 6-hour point
// counts, so all three figures are 20.
TEST(SpanFigures, LowestHighestAndMeanOfThePointsBetween) {
    const CurveSeries series(
        PowerRun("figures.dat", {{0, 10}, {6, 20}, {12, 30}, {18, 40}, {24, 50}}), kPower);
    const struct {
        double from, to;
        int count;
        double minimum, maximum, mean;
    } cases[] = {
        {6, 18, 3, 20, 40, 30},      {18, 6, 3, 20, 40, 30},  // either order
        {0, 24, 5, 10, 50, 30},      {5, 7, 1, 20, 20, 20},   // ends included
        {-100, 1000, 5, 10, 50, 30},
    };
    for (const auto& c : cases) {
        const SpanFigures figures = series.Figures(c.from, c.to);
        EXPECT_EQ(figures.count, c.count) << c.from << ".." << c.to;
        EXPECT_DOUBLE_EQ(figures.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(figures.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(figures.mean, c.mean);
    }
    // Only the count is checked when no point lies between; the other figures are left unchecked.
    EXPECT_EQ(series.Figures(7, 11).count, 0) << "no point between";
}

// The first Pin sets a, the second sets b, and a third starts again with a new a and no b.
// ClearPinned removes both pins but keeps the hover time.
TEST(CurveCursors, ClicksPinAThenBThenStartAgain) {
    CurveCursors cursors;
    cursors.hover = 5;
    cursors.Pin(1);
    EXPECT_EQ(cursors.a, 1);
    EXPECT_EQ(cursors.b, std::nullopt);
    cursors.Pin(2);
    EXPECT_EQ(cursors.a, 1);
    EXPECT_EQ(cursors.b, 2);
    cursors.Pin(3);
    EXPECT_EQ(cursors.a, 3);
    EXPECT_EQ(cursors.b, std::nullopt);
    cursors.ClearPinned();
    // The aggregate order is hover, a, b.
    EXPECT_EQ(cursors, (CurveCursors{5, std::nullopt, std::nullopt})) << "the hover line stays";
}

TEST(CursorTexts, TimeValueAndStatusBar) {
    // 294 hours are 12 days and 6 hours.
    EXPECT_EQ(ElapsedText(0), "0 nap 0 óra");
    EXPECT_EQ(ElapsedText(294), "12 nap 6 óra");
    // The value gets the given number of decimals and the language's mark. With an empty unit no
    // space is added.
    EXPECT_EQ(ValueWithUnit(1375, 2, "MW"), "1375,00 MW");
    EXPECT_EQ(ValueWithUnit(-0.0012, 4, ""), "-0,0012");
    UseLanguage(Language::English);
    EXPECT_EQ(ValueWithUnit(1375, 2, "MW"), "1375.00 MW");
    EXPECT_EQ(ValueWithUnit(-0.0012, 4, ""), "-0.0012");
    UseLanguage(Language::Hungarian);
    CurveCursors cursors;
    // With no hover time the status text is empty. A hover of 30 hours reads 1 day 6 hours after a
    // text id.
    EXPECT_EQ(CursorStatusText(cursors), "");
    cursors.hover = 30;
    EXPECT_EQ(CursorStatusText(cursors), "T235 1 nap 6 óra");
}

// Without pins there are no lines. One pin gives one line: its elapsed time and the value of the
// nearest point.
TEST(CursorTexts, PinnedCursorsWithTheFiguresBetweenThem) {
    const CurveSeries series(
        PowerRun("pinned.dat", {{0, 10}, {6, 20}, {12, 30}, {18, 40}, {30, 50}}), kPower);
    CurveCursors cursors;
    EXPECT_TRUE(PinnedCursorLines(cursors, series, 2, "MW").empty());
    cursors.Pin(18);
    EXPECT_EQ(PinnedCursorLines(cursors, series, 2, "MW"),
              std::vector<std::string>{"T765: 0 nap 18 óra   40,00 MW"});
    // The lines list A, then B, then the span |18 - 6| = 12 hours with the difference B - A = 20 -
    // 40 = -20, then the lowest, highest and mean of the points between (20, 30, 40).
    cursors.Pin(6);  // B before A
    EXPECT_EQ(
        PinnedCursorLines(cursors, series, 2, "MW"),
        (std::vector<std::string>{"T765: 0 nap 18 óra   40,00 MW", "T766: 0 nap 6 óra   20,00 MW",
                                  "T767: 0 nap 12 óra   T768: -20,00 MW",
                                  "T769: 20,00 MW   T770: 40,00 MW   T771: 30,00 MW"}));
    cursors = CurveCursors{};
    cursors.Pin(30);
    // B at 40 hours lies past the last point at 30 hours. B's line has no value and the span line
    // has no difference. The figures cover only the 30-hour point, so all three are 50.
    cursors.Pin(40);  // after the last point: no value there
    EXPECT_EQ(PinnedCursorLines(cursors, series, 2, "MW"),
              (std::vector<std::string>{"T765: 1 nap 6 óra   50,00 MW", "T766: 1 nap 16 óra",
                                        "T767: 0 nap 10 óra",
                                        "T769: 50,00 MW   T770: 50,00 MW   T771: 50,00 MW"}));
}

// Drawing the curve and cursors needs the GUI application that SetUp makes sure exists.
class CursorDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { evaltest::EnsureGuiApplication(); }
};

// Until the chart is drawn there are no plot edges, so no column maps to a time. Afterwards the
// plot edges map to the axis ends, columns outside the plot give no time, and inside columns give
// whole hours that XOfHours maps back to within one pixel.
TEST_F(CursorDrawingTest, CursorTimesMapToPixelColumnsAndBack) {
    CurveChart chart;
    chart.LoadCurve(PowerRun("columns.dat", {{0, 10}, {240, 20}}), "&WW&", "title", 1375);
    EXPECT_EQ(chart.CursorHoursAt(100), std::nullopt) << "nothing drawn yet";
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    EXPECT_EQ(chart.Unit(), "T761");
    EXPECT_EQ(chart.CursorHoursAt(chart.PlotLeft()), chart.TimeAxis().Min);
    EXPECT_EQ(chart.CursorHoursAt(chart.PlotRight()), chart.TimeAxis().Max);
    EXPECT_EQ(chart.CursorHoursAt(chart.PlotLeft() - 1), std::nullopt);
    EXPECT_EQ(chart.CursorHoursAt(chart.PlotRight() + 1), std::nullopt);
    const auto hours = chart.CursorHoursAt(200);
    ASSERT_TRUE(hours);
    EXPECT_EQ(*hours, std::round(*hours)) << "whole hours";
    EXPECT_LE(std::abs(chart.XOfHours(*hours) - 200), 1);
}

TEST_F(CursorDrawingTest, LinesAtTheCursorTimesAndTheHoverLabel) {
    CurveChart chart;
    chart.LoadCurve(PowerRun("lines.dat", {{0, 10}, {240, 20}}), "&WW&", "title", 1375);
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    // Copy of the curve without cursors. Each drawing below starts from it, so only that step's
    // marks differ.
    const QImage plain = image;
    CurveCursors cursors;
    cursors.Pin(48);
    cursors.Pin(192);
    {
        QPainter painter(&image);
        chart.DrawCursors(painter, cursors);
    }
    const int middle = (chart.PlotTop() + chart.PlotBottom()) / 2;
    // A and B are checked halfway down the plot, in their two colours.
    EXPECT_EQ(image.pixelColor(chart.XOfHours(48), middle), QColor(200, 100, 0)) << "A";
    EXPECT_EQ(image.pixelColor(chart.XOfHours(192), middle), QColor(160, 0, 160)) << "B";

    // Back to the plain picture so the hover drawing is checked alone, with the pins cleared.
    image = plain;
    cursors.hover = 120;
    cursors.ClearPinned();
    {
        QPainter painter(&image);
        chart.DrawCursors(painter, cursors);
    }
    const int x = chart.XOfHours(120);
    // The hover line is dashed, so the column is searched for any dark gray pixel instead of one
    // fixed row.
    bool dashed = false;
    for (int y = chart.PlotTop() + 60; y < chart.PlotBottom() && !dashed; ++y) {
        dashed = image.pixelColor(x, y) == QColor(Qt::darkGray);
    }
    EXPECT_TRUE(dashed) << "the hover line";
    // The label drawn beside the hover line changes the 40 by 20 area just to its right near the
    // top of the plot.
    EXPECT_NE(image.copy(x + 4, chart.PlotTop() + 2, 40, 20),
              plain.copy(x + 4, chart.PlotTop() + 2, 40, 20))
        << "the label beside it";
}

}  // namespace
}  // namespace evalcore
