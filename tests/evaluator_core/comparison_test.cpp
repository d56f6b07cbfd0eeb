// SPDX-License-Identifier: GPL-3.0-or-later
// A second run drawn beside the first: both curves over one time axis from each run's start, a
// legend naming both operators, and the same picture from the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "command_line.h"
#include "curve_chart.h"
#include "loaded_run.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

// A run of an operator whose thermal power stays at value, one tick record every 6 hours.
std::string SteadyRun(const std::string& name, const std::string& operatorName, int hours,
                      double value) {
    // The file starts with the header line and the operator's name, then has one tick block every
    // 6 hours from 0 up to hours inclusive. For 48 hours that is 9 ticks, at 0, 6, ... 48.
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", operatorName};
    for (int h = 0; h <= hours; h += 6) {
        lines.push_back("&--------------------------------------&");
        // Hours are split into days and hours of the day: 30 hours are written as "1 DDD 6 HHH".
        lines.push_back("&IDO& " + std::to_string(h / 24) + " DDD " + std::to_string(h % 24) +
                        " HHH");
        // Every tick carries the same thermal power, so the curve is flat at value.
        lines.push_back("&WW& " + runfile::FormatFixed(value, 8, 2));
    }
    return evaltest::WriteTempRunFile(name, lines);
}

// EXPECT rather than ASSERT, since ASSERT cannot stop a function that returns a value. On a failed
// load the test goes on with whatever Table() returns.
std::shared_ptr<const RunTable> Load(const std::string& path) {
    LoadedRun run;
    EXPECT_TRUE(run.Load(path, [](std::string_view) { return 0; }).ok);
    return run.Table();
}

// Looks down the whole pixel column for the colour, so a curve anywhere in that column counts.
bool ColumnHas(const QImage& image, int x, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == colour) return true;
    }
    return false;
}

// Colour the tests expect for the comparison curve; the main curve is expected in Qt::blue.
const QColor kGreen(0, 100, 0);

// The two run files are written when each test's fixture is built, before SetUp, so every test
// starts from fresh files.
class ComparisonTest : public ::testing::Test {
  protected:
    void SetUp() override { evaltest::EnsureGuiApplication(); }
    // The short run lasts 48 hours at 800, the long one 96 hours at 1200. The values differ so
    // each curve sits on its own pixel row.
    const std::string shortRun = SteadyRun("short_run.dat", "Első Éva", 48, 800);
    const std::string longRun = SteadyRun("long_run.dat", "Második Márk", 96, 1200);
};

// The reference 1375 is above both values, so the value axis must span from at most 800 up to at
// least 1375.
TEST_F(ComparisonTest, TwoRunsOfDifferentLengthsShareTheAxes) {
    CurveChart chart;
    chart.LoadCurve(Load(shortRun), "&WW&", "Hőteljesítmény  Első Éva", 1375);
    chart.SetComparison(Load(longRun));
    QImage image;
    chart.DrawCurve(image, QSize(600, 400), QFont("Arial", 8));
    EXPECT_EQ(chart.WholeSpan(), (TimeSpan{0, 96})) << "the time axis takes the longer run";
    EXPECT_LE(chart.ValueAxis().Min, 800);
    EXPECT_GE(chart.ValueAxis().Max, 1375);
    // At 24 hours both runs have points, so both colours appear in that column.
    EXPECT_TRUE(ColumnHas(image, chart.XOfHours(24), Qt::blue));
    EXPECT_TRUE(ColumnHas(image, chart.XOfHours(24), kGreen));
    EXPECT_TRUE(ColumnHas(image, chart.XOfHours(84), kGreen)) << "the longer run goes on";
    EXPECT_FALSE(ColumnHas(image, chart.XOfHours(84), Qt::blue)) << "the shorter has ended";
    // Pixel row of the value 1200, computed as the chart maps values: the offset from the axis
    // minimum times ValueScale, truncated, plus PlotBottom. The green curve must lie exactly on
    // that row.
    const int green = static_cast<int>(
        std::trunc((1200 - chart.ValueAxis().Min) * chart.ValueScale()) + chart.PlotBottom());
    EXPECT_EQ(image.pixelColor(chart.XOfHours(84), green), kGreen);
}

// Draws the short run alone as a baseline, then draws it again with the long run set as
// comparison.
TEST_F(ComparisonTest, LegendNamesBothOperatorsAndGoesWithTheComparison) {
    CurveChart single;
    single.LoadCurve(Load(shortRun), "&WW&", "title", 1375);
    QImage alone;
    single.DrawCurve(alone, QSize(600, 400), QFont("Arial", 8));

    CurveChart chart;
    chart.LoadCurve(Load(shortRun), "&WW&", "title", 1375);
    chart.SetComparison(Load(longRun));
    QImage compared;
    chart.DrawCurve(compared, QSize(600, 400), QFont("Arial", 8));
    // The comparison keeps the second file's own operator name, which the legend shows.
    EXPECT_EQ(chart.Comparison().Table()->OperatorName(), "Második Márk");
    // The legend's strokes at the top right of the plot, in both colours.
    const QImage legend = compared.copy(QRect(QPoint(chart.PlotRight() - 200, chart.PlotTop()),
                                              QPoint(chart.PlotRight(), chart.PlotTop() + 40)));
    bool blue = false, green = false;
    for (int y = 0; y < legend.height(); ++y) {
        for (int x = 0; x < legend.width(); ++x) {
            blue = blue || legend.pixelColor(x, y) == QColor(Qt::blue);
            green = green || legend.pixelColor(x, y) == kGreen;
        }
    }
    EXPECT_TRUE(blue && green);

    // Clearing the comparison and drawing into the same image must give exactly the single-run
    // picture, with no legend or green curve left over.
    chart.SetComparison(nullptr);
    chart.DrawCurve(compared, QSize(600, 400), QFont("Arial", 8));
    EXPECT_EQ(compared, alone) << "without the comparison, the picture of the run alone";
}

// --compare is parsed into compareFile, and RunCommandLine writes to string streams instead of the
// process's own. The hand-drawn chart uses the title the command line is expected to build: a text
// id, two spaces, and the first run's operator.
TEST_F(ComparisonTest, CommandLineDrawsTheSamePicture) {
    const std::string out = ::testing::TempDir() + "compare.png";
    std::ostringstream stdOut, err;
    const CommandLine command =
        ParseCommandLine({"--png", "WW", shortRun, out, "--compare", longRun, "--size", "600x400"});
    ASSERT_EQ(command.mode, CommandLine::Mode::Png);
    EXPECT_EQ(command.compareFile, longRun);
    ASSERT_EQ(RunCommandLine(command, stdOut, err), 0) << err.str();

    LoadedRun run;
    ASSERT_TRUE(run.Load(shortRun, [](std::string_view) { return 0; }).ok);
    CurveChart chart;
    chart.LoadCurve(run.Table(), "&WW&", "T307  Első Éva", 1375);
    chart.SetComparison(Load(longRun));
    QImage want;
    chart.DrawCurve(want, QSize(600, 400), DefaultChartFont());
    EXPECT_EQ(QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32), want);
}

// The old output file is removed first, so finding no file afterwards proves the refused command
// wrote nothing.
TEST_F(ComparisonTest, CompareFileIsRefusedAsTheLoaderRefuses) {
    const std::string out = ::testing::TempDir() + "refused.png";
    std::remove(out.c_str());
    std::ostringstream stdOut, err;
    const int code = RunCommandLine(ParseCommandLine({"--png", "WW", shortRun, out, "--compare",
                                                      evaltest::FixturePath("wrong_header.dat")}),
                                    stdOut, err);
    EXPECT_EQ(code, 2);
    // The loader's text for the wrong header must reach the error stream.
    EXPECT_NE(err.str().find("T281"), std::string::npos) << err.str();
    EXPECT_FALSE(std::ifstream(out).good()) << "no picture";

    // Here the output path is the compare file itself. The command must be refused with code 2
    // rather than write over the second run.
    const int overInput = RunCommandLine(
        ParseCommandLine({"--png", "WW", shortRun, longRun, "--compare", longRun}), stdOut, err);
    EXPECT_EQ(overInput, 2) << "the picture may not replace the second run";
}

// --compare without a file, with an empty name, or given twice is a parse error. The usage text
// documents the option.
TEST(CompareOption, NeedsOneFile) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--png", "WW", "a.dat", "o.png", "--compare"},
             {"--png", "WW", "a.dat", "o.png", "--compare", ""},
             {"--png", "WW", "a.dat", "o.png", "--compare", "b.dat", "--compare", "c.dat"}}) {
        EXPECT_EQ(ParseCommandLine(args).mode, CommandLine::Mode::Error) << args.size();
    }
    EXPECT_NE(UsageText().find("--compare FILE2"), std::string::npos);
}

}  // namespace
}  // namespace evalcore
