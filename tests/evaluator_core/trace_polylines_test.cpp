// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing long curves: four points a pixel column, the same pixels as the full polyline, and a
// one-tick spike in a whole campaign stays visible.
#include "trace_polylines.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "command_line.h"
#include "curve_chart.h"
#include "loaded_run.h"
#include "test_support.h"

namespace evalcore {
namespace {

std::vector<std::vector<QPoint>> Lines(TracePolylines& trace) {
    std::vector<std::vector<QPoint>> lines;
    for (const QPolygon& line : trace.Finish()) lines.emplace_back(line.begin(), line.end());
    return lines;
}

TEST(TracePolylines, EachColumnKeepsFirstExtremesInTheirOrderAndLast) {
    TracePolylines trace(true);
    for (const int y : {5, 9, 1, 7, 6}) trace.Add(10, y);  // highest before lowest
    for (const int y : {3, 0, 8, 4}) trace.Add(11, y);     // lowest before highest
    trace.Add(12, 2);
    using L = std::vector<QPoint>;
    EXPECT_EQ(
        Lines(trace),
        (std::vector<L>{
            {{10, 5}, {10, 9}, {10, 1}, {10, 6}, {11, 3}, {11, 0}, {11, 8}, {11, 4}, {12, 2}}}));
}

TEST(TracePolylines, RepeatedPointsOfAColumnAreDrawnOnce) {
    TracePolylines trace(true);
    for (int i = 0; i < 100; ++i) trace.Add(3, 7);
    trace.Add(4, 7);
    EXPECT_EQ(Lines(trace), (std::vector<std::vector<QPoint>>{{{3, 7}, {4, 7}}}));
}

TEST(TracePolylines, ColumnVisitedAgainLaterIsANewColumn) {
    // A file of two runs: the second starts again at the left edge.
    TracePolylines trace(true);
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 2), QPoint(1, 3), QPoint(1, 4)}) {
        trace.Add(p.x(), p.y());
    }
    EXPECT_EQ(Lines(trace), (std::vector<std::vector<QPoint>>{{{1, 1}, {2, 2}, {1, 3}, {1, 4}}}));
}

TEST(TracePolylines, WithoutDecimationEveryPointStaysAndBreaksSplitTheLine) {
    TracePolylines trace(false);
    trace.Add(1, 1);
    trace.Add(1, 1);
    trace.Break();
    trace.Break();
    trace.Add(2, 2);
    EXPECT_EQ(Lines(trace), (std::vector<std::vector<QPoint>>{{{1, 1}, {1, 1}}, {{2, 2}}}));
}

// A run of ticks recording only the thermal power, at one-minute steps unless told otherwise.
std::string WritePowerRun(const std::string& name, int ticks, double (*power)(int tick),
                          int minutesPerTick = 1) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "#~~~ZAV-II~~~#\r\nKampany\r\n";
    char value[32];
    for (int tick = 0; tick < ticks; ++tick) {
        const int hours = tick * minutesPerTick / 60;
        std::snprintf(value, sizeof value, "%8.2f", power(tick));
        out << "&--------------------------------------&\r\n&IDO& " << hours / 24 << " DDD "
            << hours % 24 << " HHH\r\n&WW& " << value << "\r\n";
    }
    return path;
}

std::set<std::pair<int, int>> BluePixels(const QImage& image) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::blue)) pixels.emplace(x, y);
        }
    }
    return pixels;
}

// The trace as one polyline through every point, on the geometry of the chart's last draw.
std::set<std::pair<int, int>> FullPolylinePixels(const CurveChart& chart, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPolygon all;
    for (int i = 0; i < chart.PointCount(); ++i) {
        all << QPoint(static_cast<int>(std::trunc((chart.TimeAt(i) - chart.TimeAxis().Min) *
                                                  chart.TimeScale())) +
                          chart.PlotLeft(),
                      static_cast<int>(std::trunc((chart.ValueAt(i) - chart.ValueAxis().Min) *
                                                  chart.ValueScale())) +
                          chart.PlotBottom());
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 0, Qt::SolidLine));
    painter.drawPolyline(all);
    painter.end();
    return BluePixels(image);
}

class CurveTraceTest : public ::testing::Test {
  protected:
    void SetUp() override { evaltest::EnsureGuiApplication(); }
    CurveChart Chart(const std::string& path) {
        EXPECT_TRUE(run.Load(path, [](std::string_view) { return 0; }).ok);
        CurveChart chart;
        chart.LoadCurve(run.Table(), "&WW&", "Hőteljesítmény", 1375);
        return chart;
    }
    LoadedRun run;
};

double Swinging(int tick) {
    return 800 + 300 * std::sin(tick / 7.0) + (tick % 13) * 5;
}

TEST_F(CurveTraceTest, CurveBelowTwiceThePlotWidthIsTheFullPolyline) {
    CurveChart chart = Chart(WritePowerRun("short.dat", 600, Swinging));  // plot 356 wide
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    ASSERT_LT(chart.PointCount(), 2 * (chart.PlotRight() - chart.PlotLeft()));
    EXPECT_EQ(BluePixels(image), FullPolylinePixels(chart, kCurveWindowSize));
}

// Pixels of these that have no pixel of those in the same row within one column. (The
// rasteriser may place the step of a steep line one column apart when it draws the line as part
// of a shorter polyline.)
int PixelsWithoutNeighbourIn(const std::set<std::pair<int, int>>& these,
                             const std::set<std::pair<int, int>>& those) {
    int alone = 0;
    for (const auto& [x, y] : these) {
        alone += !those.count({x - 1, y}) && !those.count({x, y}) && !those.count({x + 1, y});
    }
    return alone;
}

TEST_F(CurveTraceTest, LongCurveCoversThePixelsOfTheFullPolyline) {
    CurveChart chart = Chart(WritePowerRun("long.dat", 20000, Swinging));
    for (const QSize size : {kCurveWindowSize, QSize(1280, 1000)}) {
        QImage image;
        chart.DrawCurve(image, size, QFont("Arial", 8));
        ASSERT_GT(chart.PointCount(), 2 * (chart.PlotRight() - chart.PlotLeft()));
        const auto drawn = BluePixels(image);
        const auto full = FullPolylinePixels(chart, size);
        EXPECT_EQ(PixelsWithoutNeighbourIn(drawn, full), 0) << size.width();
        EXPECT_EQ(PixelsWithoutNeighbourIn(full, drawn), 0) << size.width();
    }
}

double SteadyWithOneSpike(int tick) {
    return tick == 300000 ? 1790 : 1000 + 100 * std::sin(tick / 20000.0);
}

// Every point of a 300-day campaign at one-minute steps is drawn, so a one-tick spike near the
// end shows at its time and height.
TEST_F(CurveTraceTest, OneTickSpikeInAWholeCampaignIsVisible) {
    CurveChart chart = Chart(WritePowerRun("campaign.dat", 432000, SteadyWithOneSpike));
    ASSERT_EQ(chart.PointCount(), 432000);
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    const double spikeHours = 300000 / 60;
    const int x =
        static_cast<int>(std::trunc((spikeHours - chart.TimeAxis().Min) * chart.TimeScale())) +
        chart.PlotLeft();
    const int y =
        static_cast<int>(std::trunc((1790 - chart.ValueAxis().Min) * chart.ValueScale())) +
        chart.PlotBottom();
    EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::blue)) << "the spike's top";
    EXPECT_NE(image.pixelColor(x + 20, y), QColor(Qt::blue)) << "nothing else that high";
    const int lastX =
        static_cast<int>(std::trunc((431999 / 60 - chart.TimeAxis().Min) * chart.TimeScale())) +
        chart.PlotLeft();
    bool lastColumnDrawn = false;
    for (int row = chart.PlotTop(); row <= chart.PlotBottom(); ++row) {
        lastColumnDrawn = lastColumnDrawn || image.pixelColor(lastX, row) == QColor(Qt::blue);
    }
    EXPECT_TRUE(lastColumnDrawn) << "the curve reaches day 300";
}

// The curves stopped at day 166 of a 300-day campaign at one-hour steps, without a word.
TEST_F(CurveTraceTest, HourlyCampaignPictureReachesDay300) {
    const std::string path = WritePowerRun("hourly.dat", 7200, Swinging, 60);
    const std::string out = ::testing::TempDir() + "hourly.png";
    std::ostringstream stdOut, err;
    ASSERT_EQ(RunCommandLine(ParseCommandLine({"--png", "WW", path, out}), stdOut, err), 0)
        << err.str();
    const QImage picture = QImage(QString::fromStdString(out));
    ASSERT_TRUE(run.Load(path, [](std::string_view) { return 0; }).ok);
    CurveChart chart;  // as the window draws it
    chart.LoadCurve(run.Table(), "&WW&", "T307  " + run.StudentName(), 1375);
    QImage drawn;
    chart.DrawCurve(drawn, kCurveWindowSize, DefaultChartFont());
    ASSERT_EQ(picture.convertToFormat(QImage::Format_RGB32), drawn);
    EXPECT_EQ(chart.TimeMax(), 7199);
    const int lastX = chart.XOfHours(7199);
    bool drawnThere = false;
    for (int y = chart.PlotTop(); y <= chart.PlotBottom(); ++y) {
        drawnThere = drawnThere || picture.pixelColor(lastX, y) == QColor(Qt::blue);
    }
    EXPECT_TRUE(drawnThere) << "the curve reaches day 300";
}

double Constant(int) {
    return 1200;
}

// A curve of one point drew nothing but its axes.
TEST_F(CurveTraceTest, OnePointCurveShowsAMarkOnItsPoint) {
    CurveChart chart = Chart(WritePowerRun("one.dat", 1, Constant));
    QImage image;
    chart.DrawCurve(image, kCurveWindowSize, QFont("Arial", 8));
    const int x = chart.PlotLeft();
    const int y =
        static_cast<int>(std::trunc((1200 - chart.ValueAxis().Min) * chart.ValueScale())) +
        chart.PlotBottom();
    EXPECT_EQ(image.pixelColor(x + 3, y), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(x, y - 3), QColor(Qt::blue));
}

}  // namespace
}  // namespace evalcore
