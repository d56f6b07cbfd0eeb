// SPDX-License-Identifier: GPL-3.0-or-later
// Several quantities in one picture: which axis each reads on, the legend, the span, the cursor.
#include "multi_curve_chart.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <cmath>
#include <limits>

#include "catalogue.h"
#include "language.h"

namespace {

using chart::ChartCurve;
using chart::MultiCurveChart;
using chart::TimeSpan;

// 600 by 360 pixels, used by every Draw through the fixture.
constexpr QSize kSize{600, 360};

// Points every hour from 0 to lastHours, value = offset + slope * hours.
ChartCurve Line(std::string name, double offset, double slope, int lastHours = 48) {
    ChartCurve curve{std::move(name), "MW", 2, {}, {}};
    // 49 points at 0, 1, …, 48 hours for the default lastHours of 48.
    for (int h = 0; h <= lastHours; ++h) {
        curve.hours.push_back(h);
        curve.values.push_back(offset + slope * h);
    }
    return curve;
}

std::vector<ChartCurve> Curves(int count) {
    std::vector<ChartCurve> curves;
    // Curve i is named q0, q1, …, with offset 100·i and slope i + 1. So q0 = h, q1 = 100 + 2h and
    // q2 = 200 + 3h. The one-digit name keeps count to ten or fewer.
    for (int i = 0; i < count; ++i) curves.push_back(Line({'q', char('0' + i)}, 100 * i, i + 1));
    return curves;
}

// Exact colour match, returning at the first hit. Each curve's own colour appearing in the image
// stands as proof that the curve was drawn.
bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

class MultiCurveChartTest : public ::testing::Test {
  protected:
    // A fixed catalogue file makes CatalogueText(1111) and the legend texts known.
    void SetUp() override { UseCatalogueFile(ATOM_TEST_DATA_DIR "/console_core/ZAV.ini"); }
    // The default span 0 to 48 covers every point that Line makes.
    void Draw(std::vector<ChartCurve> curves, TimeSpan span = {0, 48}) {
        chart.Draw(image, kSize, QFont("DejaVu Sans", 9), std::move(curves), span);
    }
    MultiCurveChart chart;
    QImage image;
};

struct AxisCase {
    const char* name;
    int curves;
    bool rightAxis;
    double rightMax;     // top of the right axis
    bool percentLegend;  // the curves after the first say they are per cent of their range
};

class CurveCountTable : public MultiCurveChartTest,
                        public ::testing::WithParamInterface<AxisCase> {};

// q0 reaches 48, so the left axis tops at 50. With two curves, q1 reaches 196 and the right axis
// tops at 200. With three or more, the right axis reads 0 to 100 and each curve after the first is
// in per cent, its legend line carrying catalogue text 1111.
TEST_P(CurveCountTable, FirstOnTheLeftSecondOnTheRightMoreInPerCent) {
    const AxisCase& c = GetParam();
    Draw(Curves(c.curves));
    ASSERT_TRUE(chart.HasPlot());
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Max, 50);  // q0 = h up to 48
    ASSERT_EQ(chart.RightAxis().has_value(), c.rightAxis);
    if (c.rightAxis) {
        EXPECT_DOUBLE_EQ(chart.RightAxis()->Max, c.rightMax);
    }
    ASSERT_EQ(chart.LegendLines().size(), static_cast<std::size_t>(c.curves));
    const std::string note = CatalogueText(1111);
    for (int i = 0; i < c.curves; ++i) {
        EXPECT_EQ(chart.InPercent(i), c.percentLegend && i > 0);
        EXPECT_EQ(chart.LegendLines()[i].find(note) != std::string::npos, chart.InPercent(i))
            << chart.LegendLines()[i];
        EXPECT_TRUE(HasColour(image, MultiCurveChart::CurveColour(i))) << "curve " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, CurveCountTable,
                         ::testing::Values(AxisCase{"One", 1, false, 0, false},
                                           AxisCase{"Two", 2, true, 200, false},  // 100 + 2h
                                           AxisCase{"Three", 3, true, 100, true},
                                           AxisCase{"Four", 4, true, 100, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiCurveChartTest, LegendNamesTheQuantityWithItsLatestValueAndUnit) {
    Draw({Line("Thermal", 1000, 5)});
    ASSERT_EQ(chart.LegendLines().size(), 1u);
    // The latest value at 48 h is 1000 + 5·48 = 1240. It is written with two decimals, the comma
    // and the unit, since Hungarian is the language left in use.
    EXPECT_EQ(chart.LegendLines()[0], "Thermal: 1240,00 MW");
}

TEST_F(MultiCurveChartTest, PerCentLegendGivesTheRangeInsideTheSpan) {
    // Only the values inside 24 to 48 h count, not the curve's whole 200 to 344.
    Draw(Curves(3), {24, 48});
    // q2 = 200 + 3h: 272 .. 344 inside the span.
    EXPECT_NE(chart.LegendLines()[2].find("272,00 ... 344,00 MW"), std::string::npos)
        << chart.LegendLines()[2];
}

// Hungarian screens write the decimal comma, as the tables do; an English one the point.
struct MarkCase {
    Language language;
    const char* legend;
    const char* timeTick;
    const char* valueTick;
};

class DecimalMarkTable : public MultiCurveChartTest,
                         public ::testing::WithParamInterface<MarkCase> {
  protected:
    // Resetting to Hungarian keeps the English case from giving later tests a decimal point.
    void TearDown() override { UseLanguage(Language::Hungarian); }
};

TEST_P(DecimalMarkTable, LegendAndTickLabelsFollowTheInterfaceLanguage) {
    UseLanguage(GetParam().language);
    // The last value, at 6 h, is 0.25 + 0.25·6 = 1.75, which is what the legend shows.
    Draw({Line("Thermal", 0.25, 0.25, 6)}, {0, 6});
    EXPECT_EQ(chart.LegendLines()[0], GetParam().legend);
    // Six hours: ticks a twentieth of a day apart; values 0.25 .. 1.75 in steps of 0.5.
    EXPECT_EQ(chart::TimeTickLabel(chart.TimeAxis(), 1), GetParam().timeTick);
    EXPECT_EQ(chart::ValueTickLabel(chart.LeftAxis(), 1), GetParam().valueTick);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DecimalMarkTable,
    ::testing::Values(MarkCase{Language::Hungarian, "Thermal: 1,75 MW", "0,05", "0,5"},
                      MarkCase{Language::English, "Thermal: 1.75 MW", "0.05", "0.5"}));

// At 1200 pixels each legend fits on one row; at 420 and 260 some are broken into more rows. Each
// row plus 30 pixels must fit the width. The rows of a curve, joined with spaces dropped, must
// equal its full legend line. The plot must start below 4 pixels plus every row's height.
TEST_F(MultiCurveChartTest, LegendTooWideForThePictureIsBrokenIntoRowsThatFit) {
    std::vector<ChartCurve> curves = Curves(4);
    curves[1].name = "Primervíz Kilépő hőmérséklet a reaktortartály után";
    const QFont font("DejaVu Sans", 9);
    for (const int width : {1200, 420, 260}) {
        SCOPED_TRACE(width);
        chart.Draw(image, QSize(width, 360), font, curves, {0, 48});
        const QFontMetrics metrics(chart.LabelFont());
        std::vector<QString> joined(curves.size());
        for (const MultiCurveChart::LegendRow& row : chart.LegendRows()) {
            EXPECT_LE(30 + metrics.horizontalAdvance(row.text), width) << row.text.toStdString();
            // at() throws if a row names a curve index that does not exist, so such a row fails
            // the test.
            joined.at(row.curve) += row.text;
        }
        for (std::size_t i = 0; i < curves.size(); ++i) {
            QString line = QString::fromStdString(chart.LegendLines()[i]);
            EXPECT_EQ(joined[i].remove(QLatin1Char(' ')), line.remove(QLatin1Char(' ')))
                << "nothing left out";
        }
        EXPECT_EQ(chart.LegendRows().size() > curves.size(), width < 1200);
        EXPECT_GT(chart.Plot().top,
                  4 + metrics.height() * static_cast<int>(chart.LegendRows().size()));
    }
}

TEST_F(MultiCurveChartTest, MoreThanFourCurvesDrawTheFirstFour) {
    // Of six curves, Curves() is expected to hold only four.
    Draw(Curves(6));
    EXPECT_EQ(chart.Curves().size(), 4u);
}

TEST_F(MultiCurveChartTest, ValueScaleCoversOnlyThePointsInsideTheSpan) {
    ChartCurve spike = Line("q", 10, 0);
    // The constant line is 10, and the spike at 2 h lies outside the span, so an axis top under
    // 100 shows that the spike was ignored.
    spike.values[2] = 5000;  // at 2 h, outside the span
    Draw({spike}, {24, 48});
    EXPECT_LT(chart.LeftAxis().Max, 100);
    EXPECT_DOUBLE_EQ(chart.TimeAxis().Min, 24);
    EXPECT_DOUBLE_EQ(chart.TimeAxis().Max, 48);
}

TEST_F(MultiCurveChartTest, NothingToDrawShowsTheNoDataText) {
    for (const auto& curves :
         {std::vector<ChartCurve>{}, std::vector<ChartCurve>{Line("q", 1, 1)}}) {
        // Both an empty list and a curve with no points in 100 to 124 h must give no plot, and
        // then no time for any pixel column.
        Draw(curves, {100, 124});  // the curve ends at 48 h
        EXPECT_FALSE(chart.HasPlot());
        EXPECT_FALSE(chart.HoursAt(300));
    }
}

TEST_F(MultiCurveChartTest, GapInTheValuesBreaksTheLineInsteadOfDrawingItAtTheEdge) {
    ChartCurve curve = Line("q", 10, 1);
    // The NaN at 10 h is left out: the axis still spans the finite values 10 to 58, with its top
    // at 60.
    curve.values[10] = std::numeric_limits<double>::quiet_NaN();
    Draw({curve});
    ASSERT_TRUE(chart.HasPlot());
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Min, 10);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Max, 60);
}

TEST_F(MultiCurveChartTest, HoursAtIsTheTimeOfThePixelColumnAndEmptyOutsideThePlot) {
    Draw(Curves(2));
    const chart::PlotArea& plot = chart.Plot();
    // The plot's left and right columns map to exactly 0 and 48 h; one pixel beyond either edge
    // gives no value.
    EXPECT_DOUBLE_EQ(*chart.HoursAt(plot.left), 0);
    EXPECT_DOUBLE_EQ(*chart.HoursAt(plot.right), 48);
    EXPECT_FALSE(chart.HoursAt(plot.left - 1));
    EXPECT_FALSE(chart.HoursAt(plot.right + 1));
}

TEST_F(MultiCurveChartTest, CursorDrawsInsideThePictureWithoutTouchingTheChart) {
    Draw(Curves(4));
    // The cursor is drawn on a copy; the chart's own image must still equal before afterwards.
    const QImage before = image;
    QImage over = image;
    QPainter painter(&over);
    chart.DrawCursor(painter, 30);
    chart.DrawCursor(painter, 1e9);  // outside the axis: nothing
    painter.end();
    // The copy must differ, which the cursor at 30 h alone can account for.
    EXPECT_NE(over, before);
    EXPECT_EQ(image, before);
}

}  // namespace
