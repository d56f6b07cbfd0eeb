// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_chart.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "language.h"
#include "loaded_run.h"
#include "test_support.h"

namespace evalcore {
namespace {

// Callback given to LoadedRun::Load that returns the text's length, unlike the lambdas returning 0
// used in the other tests.
int Chars(std::string_view text) {
    return static_cast<int>(text.size());
}

// Keeps the LoadedRun beside the chart for the whole test. The run is loaded in the constructor
// body and its table handed to the chart with the title "title".
struct LoadedChart {
    LoadedRun run;
    CurveChart chart;
    LoadedChart(const std::string& path, std::string_view tag, double reference) {
        EXPECT_TRUE(run.Load(path, Chars).ok) << path;
        chart.LoadCurve(run.Table(), tag, "title", reference);
    }
};

// One tick block as the loader reads it: the separator line, the time line, then one value line.
std::vector<std::string> Tick(int days, int hour, const std::string& valueLine) {
    return {"&--------------------------------------&",
            "&IDO& " + std::to_string(days) + " DDD " + std::to_string(hour) + " HHH", valueLine};
}

// The Co values lie at 0, 6 and 12 hours. The top of the value axis is the reference 100, although
// the largest value is 50.
TEST(LoadCurve, EachValueTakesTheTimeOfTheLastTimeLineBeforeIt) {
    LoadedChart loaded(evaltest::FixturePath("run.dat"), "&Co&", 100);
    const CurveChart& chart = loaded.chart;
    EXPECT_EQ(chart.Times(), (std::vector<double>{0, 6, 12}));
    EXPECT_EQ(chart.Values(), (std::vector<double>{0, 50, 2.9}));
    EXPECT_EQ(chart.TimeMin(), 0);
    EXPECT_EQ(chart.TimeMax(), 12);
    EXPECT_EQ(chart.ValueMin(), 0);
    EXPECT_EQ(chart.ValueMax(), 100) << "the value axis reaches the reference";
}

// The third WW text is not a number. The point is dropped together with its time, so Times and
// Values keep the same length.
TEST(LoadCurve, ValueThatIsNoNumberIsLeftOut) {
    LoadedChart loaded(evaltest::FixturePath("run.dat"), "&WW&", 1375);
    EXPECT_EQ(loaded.chart.Values(), (std::vector<double>{0, 700.5}));
    EXPECT_EQ(loaded.chart.Times(), (std::vector<double>{0, 6}));
}

// A tag, the reference given to LoadCurve, and the value range expected from them.
struct RangeCase {
    const char* tag;
    double reference;
    double wantMin, wantMax;
};

class LoadCurveRange : public ::testing::TestWithParam<RangeCase> {};

// run.dat: RR is -0.0012 then 0.0012; Co is 0, 50, 2.9; no line carries &SG&.
TEST_P(LoadCurveRange, WideningAndReferenceRule) {
    const RangeCase& c = GetParam();
    LoadedChart loaded(evaltest::FixturePath("run.dat"), c.tag, c.reference);
    EXPECT_DOUBLE_EQ(loaded.chart.ValueMin(), c.wantMin);
    EXPECT_DOUBLE_EQ(loaded.chart.ValueMax(), c.wantMax);
}

// The reference only raises the top of the axis. A reference already inside the range, or below
// it, leaves the range as the data set it.
INSTANTIATE_TEST_SUITE_P(
    Quantities, LoadCurveRange,
    ::testing::Values(RangeCase{"&RR&", 0, -0.0012, 0.0012},  // reference already inside
                      RangeCase{"&RR&", 0.5, -0.0012, 0.5},   // reference raises the top
                      RangeCase{"&Co&", -100000, 0, 50}));    // never lowers the axis

TEST(LoadCurve, OneTickGivesHalfADayInTenthSteps) {
    // The line list is built by a lambda called on the spot, so it can be passed straight to
    // WriteTempRunFile.
    const std::string path = evaltest::WriteTempRunFile("one_tick.dat", [] {
        std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Egy"};
        for (auto& l : Tick(0, 0, "&T1&  42.00")) lines.push_back(l);
        return lines;
    }());
    // A single tick gives zero width in both value and time. Value 42 becomes 42..52 and time 0..0
    // becomes 0..10 hours.
    LoadedChart loaded(path, "&T1&", 0);
    EXPECT_EQ(loaded.chart.ValueMax(), 52) << "zero value range widened by 10";
    EXPECT_EQ(loaded.chart.TimeMax(), 10) << "zero time range widened by 10 hours";

    evaltest::EnsureGuiApplication();
    QImage image;
    // Drawing sets the time axis. Five steps of a tenth of a day give the labels 0 to 0,5, and
    // index 5 is the last label.
    loaded.chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    const TAxisScale& time = loaded.chart.TimeAxis();
    EXPECT_EQ(time.Count, 5);
    EXPECT_EQ(TimeTickLabel(time, 0), "0");
    EXPECT_EQ(TimeTickLabel(time, 1), "0,1");
    EXPECT_EQ(TimeTickLabel(time, 5), "0,5");
}

// Curves stopped at 3 999 points: the second half of a long campaign was silently not shown.
TEST(LoadCurve, EveryPointOfALongCampaignIsReadAndTheLongerRunOfTwoKept) {
    // Three points at hours 0, 1 and 2, then 4000 points starting again from 0 with value i.
    // Together they make 4003 points. The last point is i = 3999, day 166 hour 15, which is 3999
    // hours.
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Hosszú"};
    for (int i = 0; i < 3; ++i) {  // a short first run, then a long one starting again at 0
        for (auto& l : Tick(0, i, "&EL& 1.00")) lines.push_back(l);
    }
    for (int i = 0; i < 4000; ++i) {
        for (auto& l : Tick(i / 24, i % 24, "&EL& " + std::to_string(i))) lines.push_back(l);
    }
    LoadedChart loaded(evaltest::WriteTempRunFile("long.dat", lines), "&EL&", 480);
    const CurveChart& chart = loaded.chart;
    ASSERT_EQ(chart.PointCount(), 4003);
    EXPECT_EQ(chart.TimeAt(3), 0) << "second run starts again at 0";
    EXPECT_EQ(chart.Values().back(), 3999);
    EXPECT_EQ(chart.TimeMax(), 3999);
}

TEST(TickLabels, RoundingNoiseAtZeroReadsZero) {
    // The first field scales a tick for its label; Min, Max, Step and Count follow. Tick 3 is 3 *
    // 0.1 - 0.3, which in doubles is not exactly zero but must still read 0.
    const TAxisScale axis{1, -0.3, 0.2, 0.1, 5};
    ASSERT_NE((3 * axis.Step + axis.Min), 0.0) << "the case needs rounding noise";
    EXPECT_EQ(ValueTickLabel(axis, 3), "0");
    EXPECT_EQ(ValueTickLabel(axis, 0), "-0,3");
    EXPECT_EQ(ValueTickLabel(axis, 5), "0,2");
}

// The decimal comma of the tables on Hungarian screens, the point in English.
TEST(TickLabels, DecimalMarkFollowsTheInterfaceLanguage) {
    // The factor 1/24 turns hours into days, so tick 1 of the day axis, at 2.4 hours, reads 0.1
    // days.
    const TAxisScale values{1, -0.3, 0.2, 0.1, 5};
    const TAxisScale days{1.0 / 24, 0, 12, 2.4, 5};
    const struct {
        Language language;
        const char* value;
        const char* day;
        const char* big;
    } cases[] = {{Language::Hungarian, "-0,3", "0,1", "1,5e+20"},
                 {Language::English, "-0.3", "0.1", "1.5e+20"}};
    for (const auto& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(ValueTickLabel(values, 0), c.value);
        EXPECT_EQ(TimeTickLabel(days, 1), c.day);
        // A very large value is written with an exponent, still using the language's decimal mark.
        EXPECT_EQ(ValueTickLabel(TAxisScale{1, 1.5e20, 2e20, 1e20, 1}, 0), c.big);
    }
    // Hungarian is restored for the tests that follow.
    UseLanguage(Language::Hungarian);
}

class DrawCurveTest : public ::testing::Test {
  protected:
    void SetUp() override { evaltest::EnsureGuiApplication(); }
    // Checks one pixel row from x0 to x1, both ends included, for the colour.
    static bool RowHasColour(const QImage& image, int y, int x0, int x1, QColor colour) {
        for (int x = x0; x <= x1; ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
        return false;
    }
};

// A 427 by 273 window gives a plot frame from (50, 20) to (406, 246). The axes are black lines
// along the left and bottom edges of the frame.
TEST_F(DrawCurveTest, AxesReferenceLineAndTraceAtTheirPlaces) {
    LoadedChart loaded(evaltest::FixturePath("run.dat"), "&Co&", 100);
    CurveChart& chart = loaded.chart;
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    ASSERT_EQ(image.size(), kCurveWindowSize);
    EXPECT_EQ(chart.PlotLeft(), 50);
    EXPECT_EQ(chart.PlotTop(), 20);
    EXPECT_EQ(chart.PlotRight(), 406);   // nearest(0.95 * 427)
    EXPECT_EQ(chart.PlotBottom(), 246);  // nearest(0.9 * 273)
    EXPECT_EQ(image.pixelColor(50, 100), QColor(Qt::black)) << "value axis";
    EXPECT_EQ(image.pixelColor(200, 246), QColor(Qt::black)) << "time axis";
    // Values 0..100 (reference) scale to 0..100: the reference line is the top of the frame
    // (one pixel lower where the truncated position falls just short of it).
    EXPECT_TRUE(RowHasColour(image, 20, 60, 400, Qt::red) ||
                RowHasColour(image, 21, 60, 400, Qt::red));
    EXPECT_FALSE(RowHasColour(image, 100, 60, 400, Qt::red));
    // The trace starts at (0 h, 0) in the frame's corner and rises to 50 at 6 h.
    const int x6 = 50 + static_cast<int>(6 * chart.TimeScale());
    const int y50 = 246 + static_cast<int>(50 * chart.ValueScale());
    EXPECT_EQ(image.pixelColor(x6, y50), QColor(Qt::blue));
}

// A null table gives no points. Only the no-data text is drawn, with no axes, so the pixel on the
// value axis stays white.
TEST_F(DrawCurveTest, WithoutPointsOnlyTheNoDataTextIsDrawn) {
    CurveChart chart;
    chart.LoadCurve(nullptr, "&Co&", "title", 100);
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    EXPECT_EQ(image.pixelColor(50, 100), QColor(Qt::white)) << "no axes";
    bool textFound = false;
    // The text's place is searched in a 30 by 15 box starting at a third of the width and half the
    // height.
    for (int y = 273 / 2; y < 273 / 2 + 15 && !textFound; ++y) {
        for (int x = 427 / 3; x < 427 / 3 + 30; ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) textFound = true;
        }
    }
    EXPECT_TRUE(textFound) << "text 202 written at a third of the width, half the height";
}

// The start font makes the label wider than 50 pixels. The fitted font must be smaller, at most 50
// pixels wide, and at most 19 pixels high.
TEST_F(DrawCurveTest, LabelFontShrinksUntilLabelsFit) {
    QImage device(10, 10, QImage::Format_RGB32);
    const QString wide = "-12345.6789";
    const QFont start("Arial", 12);
    ASSERT_GT(QFontMetrics(start, &device).horizontalAdvance(wide), 50);
    const QFont fitted = FitLabelFont(start, wide, "0", "0", 273, &device);
    EXPECT_LT(fitted.pointSizeF(), 12);
    EXPECT_LE(QFontMetrics(fitted, &device).horizontalAdvance(wide), 50);
    EXPECT_LE(QFontMetrics(fitted, &device).height(), 19);
}

// Even the smallest size tried cannot fit 300 characters, so the result is the fixed small label
// font of 7 points.
TEST_F(DrawCurveTest, LabelThatNeverFitsFallsBackToTheSmallFont) {
    QImage device(10, 10, QImage::Format_RGB32);
    const QFont fitted = FitLabelFont(QFont("Arial", 8), QString(300, '8'), "0", "0", 273, &device);
    EXPECT_EQ(fitted, SmallLabelFont());
    EXPECT_EQ(fitted.pointSize(), 7);
}

}  // namespace
}  // namespace evalcore
