// SPDX-License-Identifier: GPL-3.0-or-later
// Run files that are not what the console wrote, read by every reader of the evaluator: what the
// curve windows, the CSV export and the log table show must be what the console recorded, and
// the loader must say when the file is damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "command_line.h"
#include "curve_chart.h"
#include "loaded_run.h"
#include "log_table.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

using Points = std::vector<std::pair<double, double>>;  // (hours, value)
using Rows = std::vector<std::array<std::string, 2>>;

// Everything the evaluator shows of one file.
struct Shown {
    bool loaded = false;
    std::string note;
    std::vector<Points> curves;  // the 28 quantities in menu order
    std::string csv;
    Rows log;
};

int Chars(std::string_view text) {
    return static_cast<int>(text.size());
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

Shown Show(const std::string& path) {
    Shown shown;
    LoadedRun run;
    const LoadOutcome outcome = run.Load(path, Chars);
    shown.loaded = outcome.ok;
    shown.note = outcome.noteText;
    if (!outcome.ok) return shown;
    for (const Quantity& quantity : kQuantities) {
        CurveChart chart;
        chart.LoadCurve(run.Table(), quantity.tag, "title", quantity.reference);
        Points points;
        for (int i = 0; i < chart.PointCount(); ++i) {
            points.emplace_back(chart.TimeAt(i), chart.ValueAt(i));
        }
        shown.curves.push_back(std::move(points));
    }
    LogTable table;
    table.Fill(run.Table().get());
    for (int row = 0; row <= table.LastFilledRow(); ++row) {
        shown.log.push_back({table.Cell(row, 0), table.Cell(row, 1)});
    }
    std::ostringstream csv, err;
    CommandLine command;
    command.mode = CommandLine::Mode::Csv;
    command.file = path;
    EXPECT_EQ(RunCommandLine(command, csv, err), 0) << err.str();
    shown.csv = csv.str();
    return shown;
}

const std::string kHeaderLine = "#~~~ZAV-II~~~#\r\n";

// Two tick records with messages and the end block, as the console writes them.
std::string SmallRunRecords() {
    std::string bytes;
    const auto line = [&bytes](const std::string& text) { bytes += text + "\r\n"; };
    for (int tick = 0; tick < 2; ++tick) {
        line(std::string(runfile::kSeparatorLine));
        line("&IDO& 0 DDD " + std::to_string(6 * tick) + " HHH Igeny: 460 MW");
        line("&MSG&Uzenet " + std::to_string(tick));
        for (std::size_t i = 0; i < runfile::kValueTags.size(); ++i) {
            const runfile::ValueTag& tag = runfile::kValueTags[i];
            const double value = 2933.33 * (tick + 1) + static_cast<double>(i);
            line(std::string(tag.tag) + runfile::FormatFixed(value, tag.width, tag.decimals));
        }
    }
    line("&HXE& 2");
    line("&SCW& 36");
    line("&SCO& 16");
    return bytes;
}

// The name line is only the name: a name that looks like any line the readers know changes
// nothing they show (an operator named "&SCO& 99999" got that score).
TEST(HostileRunFile, ForgedNameShowsNothingOfItself) {
    std::vector<std::string> names = {"&IDO& 77 DDD 5 HHH", "&MSG&Hamis uzenet",
                                      std::string(runfile::kSeparatorLine), "&SCO& 99999",
                                      "&SCW& 99999"};
    for (const runfile::ValueTag& tag : runfile::kValueTags) {
        names.push_back(std::string(tag.tag) + "5000");
    }
    for (std::string_view tag : runfile::kPenaltyTags) names.push_back(std::string(tag) + "-999");

    const Shown plain = Show(WriteBytes("plain.dat", kHeaderLine + "Nev\r\n" + SmallRunRecords()));
    ASSERT_TRUE(plain.loaded);
    ASSERT_EQ(plain.curves[6].size(), 2u);  // thermal power, one point per record
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Shown forged =
            Show(WriteBytes("forged.dat", kHeaderLine + name + "\r\n" + SmallRunRecords()));
        ASSERT_TRUE(forged.loaded);
        EXPECT_EQ(forged.note, "");
        EXPECT_EQ(forged.curves, plain.curves);
        EXPECT_EQ(forged.csv, plain.csv);
        EXPECT_EQ(forged.log, plain.log);
    }
}

// A file cut anywhere shows exactly what its complete lines hold ("&PV& 29" cut from 2933.33 was
// read as 29, a cut "&SCO& 1" as a score of 1) and the loader says it ends in an incomplete line.
TEST(HostileRunFile, CutAtEveryByteShowsOnlyCompleteLines) {
    const std::string full = kHeaderLine + "Nev\r\n" + SmallRunRecords();
    const Shown whole = Show(WriteBytes("whole.dat", full));
    ASSERT_TRUE(whole.loaded);
    ASSERT_EQ(whole.log.back()[1], CatalogueText(390) + ":16");

    Shown atLastLineEnd = Show(WriteBytes("cut.dat", ""));
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        const bool atLineEnd = cut == 0 || full[cut - 1] == '\n';
        const Shown shown = Show(WriteBytes("cut.dat", full.substr(0, cut)));
        if (atLineEnd) atLastLineEnd = shown;
        ASSERT_EQ(shown.loaded, cut >= runfile::kHeaderLine.size());
        if (!shown.loaded) continue;

        const bool noted = shown.note.find("T700") != std::string::npos;
        EXPECT_EQ(noted, !atLineEnd);
        if (atLineEnd) {
            EXPECT_EQ(shown.note, "");
        }
        if (!atLastLineEnd.loaded) continue;  // cut inside the header line
        EXPECT_EQ(shown.curves, atLastLineEnd.curves);
        EXPECT_EQ(shown.csv, atLastLineEnd.csv);
        EXPECT_EQ(shown.log, atLastLineEnd.log);
        for (std::size_t q = 0; q < shown.curves.size(); ++q) {
            const Points& points = shown.curves[q];
            ASSERT_LE(points.size(), whole.curves[q].size());
            EXPECT_TRUE(std::equal(points.begin(), points.end(), whole.curves[q].begin()))
                << "curve " << q << " is no beginning of the whole file's curve";
        }
    }
}

// A line longer than the reader's cap is passed over, whatever it holds, and reported.
TEST(HostileRunFile, EndlessLineIsPassedOverAndReported) {
    const std::string records = SmallRunRecords();
    const std::size_t secondRecord = records.find(std::string(runfile::kSeparatorLine), 1);
    const std::string endless = "&WW& " + std::string(3 * 1024 * 1024, '9') + "\r\n";
    const Shown plain = Show(WriteBytes("plain.dat", kHeaderLine + "Nev\r\n" + records));
    const Shown hostile =
        Show(WriteBytes("endless.dat", kHeaderLine + "Nev\r\n" + records.substr(0, secondRecord) +
                                           endless + records.substr(secondRecord)));
    ASSERT_TRUE(hostile.loaded);
    EXPECT_EQ(hostile.note, ::testing::TempDir() + "endless.dat\nT701");
    EXPECT_EQ(hostile.curves, plain.curves);
    EXPECT_EQ(hostile.csv, plain.csv);
    EXPECT_EQ(hostile.log, plain.log);

    const std::string longName(runfile::kMaxLineLength + 1, 'n');
    const Shown cutName = Show(WriteBytes("name.dat", kHeaderLine + longName + "\r\n" + records));
    ASSERT_TRUE(cutName.loaded);
    EXPECT_EQ(cutName.note, ::testing::TempDir() + "name.dat\nT702");
    EXPECT_EQ(cutName.curves, plain.curves);
}

TEST(HostileRunFile, WholeFileHasNoNote) {
    for (const char* fixture : {"run.dat", "header_only.dat"}) {
        LoadedRun run;
        const LoadOutcome outcome = run.Load(evaltest::FixturePath(fixture), Chars);
        ASSERT_TRUE(outcome.ok) << fixture;
        EXPECT_EQ(outcome.noteText, "") << fixture;
    }
}

TEST(HostileRunFile, EveryKindOfDamageIsNamedOnceAfterTheFileName) {
    const std::string overlong(runfile::kMaxLineLength + 1, 'x');
    const std::string path = WriteBytes(
        "damaged.dat", kHeaderLine + overlong + "\r\n" + overlong + "\r\n" + overlong + "\r\n&SC");
    LoadedRun run;
    const LoadOutcome outcome = run.Load(path, Chars);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.noteText, path + "\nT702\nT701\nT700");
    EXPECT_EQ(LoadNoteCaption(), "T6");
    EXPECT_EQ(run.Table()->RecordCount(), 0) << "the damaged lines give no record";
}

}  // namespace
}  // namespace evalcore
