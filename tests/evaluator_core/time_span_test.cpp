// SPDX-License-Identifier: GPL-3.0-or-later
// Zooming the time axis: the wheel about a time, a dragged span, and the curve drawn over a span.
#include "time_span.h"

#include <gtest/gtest.h>

#include "curve_chart.h"
#include "loaded_run.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

struct ZoomCase {
    TimeSpan shown;
    double at, steps;
    std::optional<TimeSpan> want;
};

TEST(ZoomedSpan, EachNotchShowsFourFifthsAboutTheCursor) {
    const TimeSpan whole{0, 100};
    const ZoomCase cases[] = {
        {{0, 100}, 50, 1, TimeSpan{10, 90}},
        {{0, 100}, 0, 1, TimeSpan{0, 80}},  // the cursor keeps its place at the left end
        {{0, 100}, 100, 2, TimeSpan{36, 100}},
        {{10, 90}, 50, -1, std::nullopt},  // back out to the whole run
        {{40, 60}, 50, -1, TimeSpan{37.5, 62.5}},
        {{0, 100}, 50, 40, TimeSpan{49, 51}},           // never narrower than two hours
        {{200, 300}, 250, -1, TimeSpan{187.5, 312.5}},  // beside the run: stays zoomed
    };
    for (const ZoomCase& c : cases) {
        const auto got = ZoomedSpan(c.shown, whole, c.at, c.steps);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.shown.from << " " << c.steps;
        if (!got) continue;
        EXPECT_NEAR(got->from, c.want->from, 1e-9);
        EXPECT_NEAR(got->to, c.want->to, 1e-9);
    }
}

TEST(DraggedSpan, EitherDirectionAndNotForAClick) {
    EXPECT_EQ(DraggedSpan(10, 30), (TimeSpan{10, 30}));
    EXPECT_EQ(DraggedSpan(30, 10), (TimeSpan{10, 30}));
    EXPECT_EQ(DraggedSpan(5, 6.5), std::nullopt);
}

class ZoomedChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        evaltest::EnsureGuiApplication();
        std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Nev"};
        for (int hours = 0; hours <= 240; hours += 6) {
            lines.push_back("&IDO& " + std::to_string(hours / 24) + " DDD " +
                            std::to_string(hours % 24) + " HHH");
            // Rising from 100 to 900 over ten days.
            lines.push_back("&T1& " + runfile::FormatFixed(100 + hours * 10 / 3.0, 5, 2));
        }
        ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("zoom.dat", lines),
                             [](std::string_view) { return 0; })
                        .ok);
    }
    CurveChart Chart() const {
        CurveChart chart;
        chart.LoadCurve(run.Table(), "&T1&", "title", 1375);  // the whole run reaches 1375
        return chart;
    }
    LoadedRun run;
};

TEST_F(ZoomedChartTest, AxesFollowTheSpanAndThePointsInsideIt) {
    CurveChart chart = Chart();
    chart.SetTimeSpan(TimeSpan{48, 96});
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    EXPECT_EQ(chart.ShownSpan(), (TimeSpan{48, 96})) << "the time axis ends at the span";
    EXPECT_EQ(chart.XOfHours(48), chart.PlotLeft());
    EXPECT_EQ(chart.XOfHours(96), chart.PlotRight());
    // Values inside: 260 to 420; the axis takes round ends around them, not the whole run's
    // 100..900 nor the reference level.
    EXPECT_LE(chart.ValueAxis().Min, 260);
    EXPECT_GE(chart.ValueAxis().Min, 200);
    EXPECT_GE(chart.ValueAxis().Max, 420);
    EXPECT_LE(chart.ValueAxis().Max, 450);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < chart.PlotLeft(); ++x) {
            ASSERT_NE(image.pixelColor(x, y), QColor(Qt::blue)) << "nothing left of the plot";
        }
    }
    // Drawn again, the same: a zoomed axis does not creep.
    const QImage first = image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    EXPECT_EQ(image, first);
}

TEST_F(ZoomedChartTest, BackToTheWholeRunDrawsTheFirstPictureAgain) {
    CurveChart fresh = Chart();
    QImage whole;
    fresh.DrawCurve(whole, kCurveWindowSize, QFont("Arial", 8));

    CurveChart chart = Chart();
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    chart.SetTimeSpan(TimeSpan{10, 20});
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    ASSERT_NE(image, whole);
    chart.SetTimeSpan(std::nullopt);
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    EXPECT_EQ(image, whole);
    EXPECT_EQ(chart.WholeSpan(), (TimeSpan{0, 240}));
}

TEST_F(ZoomedChartTest, SpanBetweenTwoPointsStillShowsTheLineThroughIt) {
    CurveChart chart = Chart();
    chart.SetTimeSpan(TimeSpan{7, 11});  // points at 6 and 12 h only
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    int blue = 0;
    for (int x = chart.PlotLeft() + 1; x < chart.PlotRight(); ++x) {
        for (int y = chart.PlotTop(); y <= chart.PlotBottom(); ++y) {
            blue += image.pixelColor(x, y) == QColor(Qt::blue);
        }
    }
    EXPECT_GT(blue, chart.PlotRight() - chart.PlotLeft() - 10) << "a line across the plot";
}

}  // namespace
}  // namespace evalcore
