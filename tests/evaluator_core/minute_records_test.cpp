// SPDX-License-Identifier: GPL-3.0-or-later
// One-minute ticks: the time lines give whole hours, so the records of one hour are placed
// evenly inside it in curves, cursors, the CSV and the grading.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "curve_chart.h"
#include "loaded_run.h"
#include "run_file_format.h"
#include "run_summary.h"
#include "test_support.h"

namespace evalcore {
namespace {

// The records run from minute 40 to minute 40 + 105 - 1 = 144, that is 0:40 to 2:24, and the spike
// sits at minute 90, or 1.5 hours.
constexpr int kFirstMinute = 40;  // the run starts at 0:40 (a resumed campaign)
constexpr int kMinutes = 105;     // and ends at 2:24
constexpr int kSpikeMinute = 90;  // 1:30: a single tick of high power
constexpr double kSpikePower = 900, kPower = 100;

// Converts a minute count to fractional hours, for example 90 gives 1.5 and 40 gives about 0.6667.
double MinuteHours(int minute) {
    return minute / 60.0;
}

// Each record is a separator, a time line that carries only the whole hour (minute / 60, so
// minutes 60 to 119 all write hour 1) and a power value. Minutes 40 to 59 share hour 0, 60 to 119
// share hour 1 and 120 to 144 share hour 2. This leaves the loader to spread the records of each
// hour evenly inside it.
std::string MinuteRunFile() {
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Perces"};
    for (int i = 0; i < kMinutes; ++i) {
        const int minute = kFirstMinute + i;
        lines.push_back("&--------------------------------------&");
        lines.push_back("&IDO& 0 DDD " + std::to_string(minute / 60) + " HHH");
        lines.push_back("&WW& " +
                        runfile::FormatFixed(minute == kSpikeMinute ? kSpikePower : kPower, 8, 2));
    }
    return evaltest::WriteTempRunFile("minutes.dat", lines);
}

// EXPECT_TRUE is used rather than ASSERT_TRUE because a fatal assertion cannot return from a
// function that gives back a value. The width callback returns 0 because no text is measured here.
std::shared_ptr<const RunTable> MinuteRun() {
    LoadedRun run;
    EXPECT_TRUE(run.Load(MinuteRunFile(), [](std::string_view) { return 0; }).ok);
    return run.Table();
}

// Sixty records under one hour line should give 60 records per hour. RecordTime then gives each
// record its minute, while RecordHours keeps the whole hour as written. The span summed up is 104
// minutes, and the maximum-power time lands on the spike at 1.5 hours.
TEST(MinuteRecords, EachRecordTakesItsMinute) {
    const auto table = MinuteRun();
    ASSERT_EQ(table->RecordCount(), kMinutes);
    EXPECT_EQ(table->RecordsPerHour(), 60);
    for (int r = 0; r < kMinutes; ++r) {
        EXPECT_NEAR(table->RecordTime(r), MinuteHours(kFirstMinute + r), 1e-9) << r;
        EXPECT_EQ(table->RecordHours(r), (kFirstMinute + r) / 60) << "the time line as recorded";
    }
    EXPECT_NEAR(table->TimeMax(), MinuteHours(kFirstMinute + kMinutes - 1), 1e-9);

    const std::vector<RunSummary> runs = SummariseRuns(*table, "minutes.dat", {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].durationHours, MinuteHours(kMinutes - 1), 1e-9);
    ASSERT_TRUE(runs[0].maxThermalPower);
    EXPECT_NEAR(runs[0].maxThermalPower->hours, MinuteHours(kSpikeMinute), 1e-9);
}

// With one record per time line the rate is 1 per hour, and every record's time equals its written
// hour. This includes the second run that starts again at 0 after hour 5.
TEST(MinuteRecords, HourlyRecordsKeepTheirHours) {
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Orankent"};
    for (int hour : {0, 1, 2, 5, 0, 1}) {  // two runs
        lines.push_back("&--------------------------------------&");
        lines.push_back("&IDO& 0 DDD " + std::to_string(hour) + " HHH");
        lines.push_back("&WW& 100.00");
    }
    LoadedRun run;
    ASSERT_TRUE(
        run.Load(evaltest::WriteTempRunFile("hours.dat", lines), [](std::string_view) { return 0; })
            .ok);
    const RunTable& table = *run.Table();
    EXPECT_EQ(table.RecordsPerHour(), 1);
    for (int r = 0; r < table.RecordCount(); ++r)
        EXPECT_EQ(table.RecordTime(r), table.RecordHours(r));
}

// Loads the power curve with a 1000 maximum, narrows the view to the single hour 1:00 to 2:00 and
// draws it into a 1200 by 400 image, so each of the 60 minutes gets its own columns.
class MinuteCurveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        evaltest::EnsureGuiApplication();
        chart_.LoadCurve(MinuteRun(), "&WW&", "title", 1000);
        chart_.SetTimeSpan(TimeSpan{1, 2});  // the full hour 1:00 .. 2:00
        chart_.DrawCurve(image_, QSize(1200, 400), QFont("Arial", 8));
    }
    CurveChart chart_;
    QImage image_;
};

// Each minute is mapped to a pixel and back through the cursor, and it must return to the same
// minute. NearestPoint must then give the record index, which is minute - 40 because the first
// record is at minute 40.
TEST_F(MinuteCurveTest, CursorReachesEveryMinute) {
    for (int minute = 60; minute < 120; ++minute) {
        const int x = chart_.XOfHours(MinuteHours(minute));
        const auto hours = chart_.CursorHoursAt(x);
        ASSERT_TRUE(hours) << minute;
        EXPECT_NEAR(*hours, MinuteHours(minute), 1e-9) << minute;
        EXPECT_EQ(chart_.Series().NearestPoint(*hours), minute - kFirstMinute) << minute;
    }
    EXPECT_EQ(ElapsedText(MinuteHours(kSpikeMinute)), "0 nap 1 óra 30 perc");
    EXPECT_EQ(ElapsedText(30), "1 nap 6 óra") << "whole hours name no minutes";
}

// Scans each plot column from the top down to the height of the midpoint between 100 and 900. It
// records the first and last columns where the blue trace rises above that line. A spike drawn
// wider than one tick, or off its minute, would widen or shift this range.
TEST_F(MinuteCurveTest, OneTickSpikeIsOneTickWide) {
    // Columns where the trace stands above the middle of the spike.
    const double middle = (kSpikePower + kPower) / 2;
    // ValueScale is negated here so that a larger value moves up from PlotBottom.
    const int yMiddle = chart_.PlotBottom() -
                        static_cast<int>((middle - chart_.ValueAxis().Min) * -chart_.ValueScale());
    int first = -1, last = -1;
    for (int x = chart_.PlotLeft() + 1; x < chart_.PlotRight(); ++x) {
        for (int y = chart_.PlotTop(); y < yMiddle; ++y) {
            if (image_.pixelColor(x, y) == QColor(Qt::blue)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    ASSERT_GE(first, 0) << "the spike is drawn";
    // The view spans one hour of 60 records, so one tick is TimeScale / 60 pixels if TimeScale
    // counts pixels per hour.
    const double pixelsPerTick = chart_.TimeScale() / 60;
    EXPECT_LE(last - first, pixelsPerTick + 1) << "one tick wide";
    const int spikeX = chart_.XOfHours(MinuteHours(kSpikeMinute));
    EXPECT_LE(std::abs((first + last) / 2 - spikeX), 1) << "at its minute";
}

// In the tagged CSV the tick counts from the first record, so minute 90 is tick 50. The day column
// is 1.5 / 24 = 0.0625 and the first row is 0.6667 / 24, shown as 0.0278. The raw output instead
// writes the hour itself, so 1.5 appears.
TEST(MinuteRecords, CsvHasTheMinuteOfEachRecord) {
    const evaltest::Output output =
        evaltest::RunArgs({"--csv", MinuteRunFile(), "--locale", "c", "--tags"});
    ASSERT_EQ(output.code, 0) << output.err;
    EXPECT_NE(output.out.find("run,tick,day,hour,minute,"), std::string::npos);
    // 1:30 is tick 50: day 1.5 / 24 = 0.0625, hour 1, minute 30.
    const std::size_t spike = output.out.find("\r\n1,50,0.0625,1,30,");
    ASSERT_NE(spike, std::string::npos) << output.out.substr(0, 2000);
    const std::string row =
        output.out.substr(spike + 2, output.out.find('\r', spike + 2) - spike - 2);
    EXPECT_NE(row.find(",900.00"), std::string::npos) << row;
    EXPECT_NE(output.out.find("\r\n1,0,0.0278,0,40,"), std::string::npos);
    const evaltest::Output raw = evaltest::RunArgs({"--csv", MinuteRunFile(), "--raw"});
    EXPECT_NE(raw.out.find("\n1.5,"), std::string::npos) << "fractional hours";
}

}  // namespace
}  // namespace evalcore
