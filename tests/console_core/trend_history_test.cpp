// SPDX-License-Identifier: GPL-3.0-or-later
// The trend history the console keeps for its trend windows: the very numbers of the run file,
// one point a tick record; which points each span shows; the presets; Start, Continue, resume.
#include "trend_history.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console_test_support.h"
#include "readout_table.h"
#include "run_file_reader.h"
#include "trend_presets.h"
#include "trend_span.h"
#include "trend_texts.h"

namespace {

using console::TrendHistory;
using console::TrendSpan;
using console_test::ConsoleFixture;

// The time and the readouts of every tick record, read straight from the run file's lines.
struct RecordedPoints {
    // One entry for each line that runfile::ParseTimeLine accepts, in file order; each tick record
    // adds one time line, so this count is the number of tick records.
    std::vector<double> hours;
    // One vector per readout, indexed like runfile::kReadouts, holding that readout's numbers in
    // the order its lines appear.
    std::vector<std::vector<double>> values =
        std::vector<std::vector<double>>(runfile::kReadouts.size());
};

// Checks every line against the time parser and against every readout tag, so a line counts
// wherever it appears in the file; std::stod parses the text after the tag and throws if no number
// follows it.
RecordedPoints ReadBack(const std::vector<std::string>& lines) {
    RecordedPoints points;
    for (const std::string& line : lines) {
        if (const auto time = runfile::ParseTimeLine(line)) points.hours.push_back(time->Hours());
        for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i) {
            const std::string tag(runfile::kReadouts[i].tag);
            if (line.rfind(tag, 0) == 0)
                points.values[i].push_back(std::stod(line.substr(tag.size())));
        }
    }
    return points;
}

// Compares doubles exactly, so the history must hold the same rounded numbers that the file's text
// parses back to, not the model's unrounded values.
void ExpectSameHistory(const TrendHistory& history, const RecordedPoints& recorded) {
    EXPECT_EQ(history.Hours(), recorded.hours);
    for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i)
        EXPECT_EQ(history.Values(i), recorded.values[i]) << runfile::kReadouts[i].tag;
}

// Each run first switches the pumps on so that the readouts move between ticks.
class TrendHistoryOfARun : public ConsoleFixture {
  protected:
    // Start (recorded unless testMode) with the pumps on and `ticks` ticks, then Stop.
    void Run(int ticks, bool testMode = false) {
        host.answers = {true};  // a new run after a stopped one
        StartRun(testMode, [this, ticks] {
            // Keys kVkF1 to kVkF1 + 5 in turn, one key press for each.
            for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
            for (int i = 0; i < ticks; ++i) core.Tick();
            core.Stop1Click();
        });
    }
    // The loop is queued before Folytasd1Click because the fake host runs the queued loop from
    // inside that call, as it does for Start.
    void Continue(int ticks) {
        host.loops.push_back([this, ticks] {
            for (int i = 0; i < ticks; ++i) core.Tick();
            core.Stop1Click();
        });
        core.Folytasd1Click();
    }
};

TEST_F(TrendHistoryOfARun, PointsAreTheNumbersTheRunFileRecordsForEachTick) {
    Run(12);
    // 12 ticks give 13 points: one per tick plus the refresh that Start records when Stop ends its
    // loop.
    ASSERT_EQ(core.Trends().Count(), 13);  // the ticks and Start's closing refresh
    ExpectSameHistory(core.Trends(), ReadBack(RunFileLines()));
    // The file holds the rounded numbers, and so does the history.
    const double thermal = core.Trends().Values(runfile::ReadoutIndex("WW")).back();
    // Shows that the stored value is rounded to two decimals: 1234.57 passes, but 1234.567 would
    // not.
    EXPECT_EQ(thermal, std::round(thermal * 100) / 100);
}

TEST_F(TrendHistoryOfARun, UnrecordedRunTakesTheModelsOwnValues) {
    // In test mode nothing is written to the run file, but the history still gets 3 + 1 = 4
    // points.
    Run(3, true);
    ASSERT_EQ(core.Trends().Count(), 4);
    EXPECT_TRUE(ReadBack(RunFileLines()).hours.empty());
    const PlantModel& model = core.Model();
    for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i) {
        if (i == runfile::ReadoutIndex("GWS")) continue;  // the energy grows after the record
        const runfile::Readout& readout = runfile::kReadouts[i];
        // A readout whose defined check fails for the model is skipped; a missing check means the
        // readout always counts.
        if (readout.defined != nullptr && !readout.defined(model)) continue;
        EXPECT_EQ(core.Trends().Values(i).back(), readout.value(model)) << readout.tag;
    }
}

// Traced: Run(5) gives 6 points; Run(2) clears and starts at hour 0 with 3; Continue(4) adds one
// point per tick to reach 7, with no extra closing refresh.
TEST_F(TrendHistoryOfARun, StartClearsAndContinueKeeps) {
    Run(5);
    ASSERT_EQ(core.Trends().Count(), 6);
    Run(2);
    EXPECT_EQ(core.Trends().Count(), 3);
    EXPECT_EQ(core.Trends().Hours().front(), 0);
    Continue(4);
    EXPECT_EQ(core.Trends().Count(), 7);
    // The file holds both runs; read back, the history is the last one.
    const TrendHistory read = console::ReadTrendHistory(core.RunFileName());
    EXPECT_EQ(read.Hours(), core.Trends().Hours());
    for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i)
        EXPECT_EQ(read.Values(i), core.Trends().Values(i)) << runfile::kReadouts[i].tag;
}

TEST_F(TrendHistoryOfARun, ResumedSessionReadsItBackFromTheUnchangedRunFile) {
    Run(4);
    // The snapshot is saved while the first core still holds its run file, so the resumed core
    // reads a copy of it.
    const std::string sav = folder.Folder() + "trends.sav";
    ASSERT_TRUE(core.SaveSnapshot(sav));
    const TrendHistory saved = core.Trends();
    // The campaign goes on in another data folder: this core still holds its run file, which
    // has one writer.
    const std::filesystem::path moved = folder.Folder() + "moved/";
    std::filesystem::create_directory(moved);
    const std::filesystem::path runFile = core.RunFileName();
    std::filesystem::copy_file(runFile, moved / runFile.filename());
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        // Appending one line makes the copy differ from the file the snapshot was saved against;
        // the resumed core then starts with an empty history instead of a wrong one.
        if (changed) std::ofstream(moved / runFile.filename(), std::ios::app) << "&MSG&edited\r\n";
        console_test::FakeHost host2;
        console::ConsoleCore resumed(host2);
        host2.core = &resumed;
        resumed.FormCreate();
        ASSERT_TRUE(resumed.CreateRunFile("Tester", moved.string()));
        ASSERT_EQ(resumed.LoadSnapshot(sav), "");
        if (changed) {
            EXPECT_EQ(resumed.Trends().Count(), 0);
            continue;
        }
        EXPECT_EQ(resumed.Trends().Hours(), saved.Hours());
        for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i)
            EXPECT_EQ(resumed.Trends().Values(i), saved.Values(i)) << runfile::kReadouts[i].tag;
    }
}

// A missing file gives an empty history rather than an error.
TEST(ReadTrendHistory, UnreadableFileGivesNoPoints) {
    EXPECT_EQ(console::ReadTrendHistory("/nonexistent/zav001.dat").Count(), 0);
}

// Two histories with the same single point still get different revisions, so a revision is more
// than a count of changes; Clear changes it as well.
TEST(TrendHistory, RevisionChangesWithEveryChangeAndDiffersBetweenHistories) {
    TrendHistory a, b;
    const auto before = a.Revision();
    a.Add(0, {});
    EXPECT_NE(a.Revision(), before);
    b.Add(0, {});
    EXPECT_NE(a.Revision(), b.Revision());
    const auto added = b.Revision();
    b.Clear();
    EXPECT_NE(b.Revision(), added);
}

// Points every 6 hours from 0 to lastHours.
TrendHistory EverySixHours(double lastHours) {
    TrendHistory history;
    // lastHours 600 gives 101 points (hours 0, 6, ..., 600); lastHours 0 gives one point.
    for (double h = 0; h <= lastHours; h += 6) history.Add(h, {});
    return history;
}

// from and to bound the hours on the axis; first and end are a half-open range of point indices.
struct SpanCase {
    const char* name;
    double lastHours;
    TrendSpan span;
    double from, to;
    int first, end;
};

class ShownRangeTable : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ShownRangeTable, ShowsThePointsOfTheSpan) {
    const SpanCase& c = GetParam();
    // DayOfALongRun: the last day runs from 576 to 600 hours, so the first point shown is 576 / 6
    // = 96 and the range ends at 101; ten days start at 360 / 6 = 60.
    const console::TrendRange range = console::ShownRange(EverySixHours(c.lastHours), c.span);
    EXPECT_DOUBLE_EQ(range.from, c.from);
    EXPECT_DOUBLE_EQ(range.to, c.to);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, ShownRangeTable,
    ::testing::Values(SpanCase{"DayOfALongRun", 600, TrendSpan::LastDay, 576, 600, 96, 101},
                      SpanCase{"TenDaysOfALongRun", 600, TrendSpan::LastTenDays, 360, 600, 60, 101},
                      SpanCase{"WholeLongRun", 600, TrendSpan::WholeRun, 0, 600, 0, 101},
                      SpanCase{"DayLongerThanTheRun", 12, TrendSpan::LastDay, 0, 12, 0, 3},
                      SpanCase{"SinglePointCoversTwoHours", 0, TrendSpan::WholeRun, 0, 2, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownRange, EmptyHistoryShowsNoPoints) {
    // With no points the range is empty, but to stays above from, so the axis keeps a nonzero
    // width.
    const console::TrendRange range = console::ShownRange(TrendHistory{}, TrendSpan::LastDay);
    EXPECT_EQ(range.first, range.end);
    EXPECT_GT(range.to, range.from);
}

TEST(TrendSpanName, RoundTripsAndUnknownIsTheLastDay) {
    for (const TrendSpan span : {TrendSpan::LastDay, TrendSpan::LastTenDays, TrendSpan::WholeRun})
        EXPECT_EQ(console::TrendSpanNamed(console::TrendSpanName(span)), span);
    // An unknown name falls back to LastDay.
    EXPECT_EQ(console::TrendSpanNamed("week"), TrendSpan::LastDay);
}

TEST(TrendPresets, EachOpensItsQuantities) {
    using runfile::ReadoutIndex;
    // Each preset opens four readouts, in the order shown here.
    const std::vector<std::pair<int, std::vector<std::size_t>>> expected = {
        {console::texts::kPresetReactor,
         {ReadoutIndex("WW"), ReadoutIndex("RR"), ReadoutIndex("Xe"), ReadoutIndex("Co")}},
        {console::texts::kPresetPrimary,
         {ReadoutIndex("T1"), ReadoutIndex("T2"), ReadoutIndex("PV"), ReadoutIndex("PG")}},
        {console::texts::kPresetSecondary,
         {ReadoutIndex("T4"), ReadoutIndex("SV1"), ReadoutIndex("SV2"), ReadoutIndex("Q2")}},
        {console::texts::kPresetElectric,
         {ReadoutIndex("G1"), ReadoutIndex("G2"), ReadoutIndex("EL"), ReadoutIndex("HAT")}}};
    ASSERT_EQ(console::TrendPresets().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(console::TrendPresets()[i].nameKey, expected[i].first);
        EXPECT_EQ(console::TrendPresets()[i].readouts, expected[i].second);
    }
}

TEST(ToggledTrendChoice, AddsAtTheEndUpToFourAndRemovesAnywhere) {
    using V = std::vector<std::size_t>;
    // Switching a quantity on adds it at the end only if it is absent and fewer than four are
    // chosen; switching one off removes it from any position; an index equal to
    // kTrendQuantityCount is out of range and gives an empty choice.
    EXPECT_EQ(console::ToggledTrendChoice({}, 4, true), V({4}));
    EXPECT_EQ(console::ToggledTrendChoice({4}, 4, true), V({4}));  // already chosen
    EXPECT_EQ(console::ToggledTrendChoice({1, 2, 3, 4}, 5, true), V({1, 2, 3, 4}));  // full
    EXPECT_EQ(console::ToggledTrendChoice({1, 2, 3, 4}, 2, false), V({1, 3, 4}));
    EXPECT_EQ(console::ToggledTrendChoice({1}, 7, false), V({1}));  // not chosen
    EXPECT_EQ(console::ToggledTrendChoice({}, console::kTrendQuantityCount, true),
              V());  // no such quantity
}

}  // namespace
