// SPDX-License-Identifier: GPL-3.0-or-later
// Grading a class: the run summary of each run in a file, the --grade table in CSV and HTML, and
// the spreadsheet form of --csv.
#include "class_grades.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "catalogue.h"
#include "command_line.h"
#include "grade_export.h"
#include "loaded_run.h"
#include "log_table.h"
#include "run_summary.h"
#include "test_support.h"

namespace evalcore {
namespace {

using evaltest::Output;
using evaltest::RunArgs;

// The line that separates one tick record from the next in a run file.
const std::string kSep = "&--------------------------------------&";

// One tick record: time, optional messages, then thermal power, hot-leg temperature, electric
// power and produced energy (GWh).
std::vector<std::string> Tick(int hours, const std::string& demand, const std::string& ww,
                              const std::string& t2, const std::string& el, const std::string& gws,
                              const std::vector<std::string>& messages = {}) {
    // The time line splits hours into days and hours, so Tick(30, ...) writes "1 DDD 6 HHH"; the
    // demand part is left out when demand is empty.
    std::vector<std::string> lines = {
        kSep, "&IDO& " + std::to_string(hours / 24) + " DDD " + std::to_string(hours % 24) +
                  " HHH" + (demand.empty() ? "" : " Igény: " + demand + " MW")};
    // Messages come between the time line and the measured values, which is where the run file
    // carries them.
    for (const std::string& m : messages) lines.push_back("&MSG&" + m);
    lines.insert(lines.end(), {"&WW& " + ww, "&T2& " + t2, "&EL& " + el, "&GWS& " + gws});
    return lines;
}

// Prepends the run-file signature line and the operator-name line, then joins the parts in order.
std::vector<std::string> RunFile(const std::string& name,
                                 const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", name};
    for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Run 1: 0, 6, 12 h, shut down by the emergency button; time then goes back to 0 and run 2
// starts, reaches its demand at 12 h and ends through the end procedure.
std::vector<std::string> TwoRuns() {
    // The last part is the end block of run 2; its penalty counts, HXE 2 and HT1 1, are read back
    // as penalties[1] and penalties[2], and SCO as the score.
    return RunFile("Kovács Éva", {Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                                  Tick(6, "460", "900.00", "300.00", "300.00", "1.00", {"T258"}),
                                  Tick(12, "460", "800.00", "310.00", "0.00", "2.00"),
                                  Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                                  Tick(6, "460", "1000.00", "290.00", "420.00", "1.50"),
                                  Tick(12, "460", "1200.00", "295.00", "440.00", "3.50"),
                                  Tick(18, "460", "1200.00", "295.00", "450.00", "6.25"),
                                  {"&HXE& 2", "&HT1& 1", "&SCW& 6", "&SCO& -24"}});
}

TEST(RunSummary, TimeGoingBackStartsANewRun) {
    const std::string path = evaltest::WriteTempRunFile("two.dat", TwoRuns());
    const ClassGrades grades = GradeFiles({path});
    // TwoRuns holds one file but two runs, because time falls back from 12 h to 0.
    ASSERT_EQ(grades.rows.size(), 2u);
    // Sorted by score: the second run has one, the first none.
    const RunSummary& second = grades.rows[0].summary;
    const RunSummary& first = grades.rows[1].summary;
    EXPECT_EQ(first.runNumber, 1);
    EXPECT_EQ(second.runNumber, 2);
    EXPECT_EQ(first.operatorName, "Kovács Éva");
    EXPECT_EQ(first.fileName, "two.dat");
    // Ticks count records: 0, 6 and 12 h in run 1, and 0, 6, 12 and 18 h in run 2.
    EXPECT_EQ(first.ticks, 3);
    EXPECT_EQ(second.ticks, 4);
    EXPECT_EQ(first.durationHours, 12);
    EXPECT_EQ(second.durationHours, 18);
    EXPECT_EQ(first.ending, RunEnding::NextRun);
    EXPECT_FALSE(first.score);
    EXPECT_EQ(first.emergencyShutdowns, 1);
    // Run 1's last GWS value is 2.00 GWh, which becomes 2000 MWh.
    EXPECT_EQ(first.energyMWh, 2000);  // last GWS x 1000
    ASSERT_TRUE(first.maxThermalPower);
    EXPECT_EQ(first.maxThermalPower->value, 900);
    EXPECT_EQ(first.maxThermalPower->hours, 6);
    EXPECT_EQ(first.maxHotLegTemperature->value, 310);
    // 90 % of 460 is 414, and run 1's highest electric power, 300, stays below it.
    EXPECT_FALSE(first.startUpHours) << "300 MW never reaches 90 % of 460";

    // Run 2 ends with an end block, so it carries the end-block score, unlike run 1, which ended
    // because the next run started.
    EXPECT_EQ(second.ending, RunEnding::EndBlock);
    EXPECT_EQ(second.score, -24);
    EXPECT_EQ(second.penalties[1], 2);
    EXPECT_EQ(second.penalties[2], 1);
    EXPECT_EQ(second.energyMWh, 6250);  // the last GWS value: the end block's is whole GWh
    EXPECT_EQ(second.emergencyShutdowns, 0);
    EXPECT_EQ(second.maxThermalPower->value, 1200);
    EXPECT_EQ(second.maxThermalPower->hours, 12) << "first reached";
    EXPECT_EQ(second.startUpHours, 6);   // 420 >= 0.9 x 460
    EXPECT_EQ(second.hoursAtDemand, 6);  // 12 h -> 18 h at 440 >= 437; 18 h is the last record
}

// Each name below is written on the name line in the position of the operator's name, while the
// records themselves carry no score, objectives or shutdown messages.
TEST(RunSummary, ANameLineThatLooksLikeRecordsForgesNothing) {
    // The operator's name is only a name: tags in it give no score, energy, shutdown or time.
    for (const std::string name : {"&SCO& 99999", "&SCW& 50", "&MSG&T258", "&IDO& 77 DDD 5 HHH",
                                   "&GWS& 9000", "&CEL& pont 100|1"}) {
        // Names the failing name in the gtest output, since the loop reuses one file name.
        SCOPED_TRACE(name);
        const std::string path = evaltest::WriteTempRunFile(
            "forged.dat", RunFile(name, {Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                                         Tick(6, "460", "900.00", "300.00", "0.00", "1.00")}));
        const ClassGrades grades = GradeFiles({path});
        ASSERT_EQ(grades.rows.size(), 1u);
        const RunSummary& run = grades.rows[0].summary;
        EXPECT_EQ(run.operatorName, name);
        EXPECT_FALSE(run.score);
        // Without an end block the run counts as interrupted, and its energy comes from the last
        // GWS, 1.00 GWh, which is 1000 MWh.
        EXPECT_EQ(run.ending, RunEnding::Interrupted);
        EXPECT_EQ(run.energyMWh, 1000);
        EXPECT_EQ(run.emergencyShutdowns, 0);
        EXPECT_EQ(run.durationHours, 6);
        EXPECT_EQ(run.objectives, 0);
    }
}

// Run 1 has T258 at 6, 12 and 18 h (two copies at 6 h), none at 24 h and one at 30 h, so it counts
// 2; the new run at 0 h counts its own 1.
TEST(RunSummary, AShutdownRepeatedOnConsecutiveTicksCountsOnce) {
    // The plant repeats the message on every tick while the cause persists (6 h to 18 h), then a
    // second shutdown comes after a tick without it; a new run's first tick does not continue the
    // series of the run before.
    const std::string path = evaltest::WriteTempRunFile(
        "repeated.dat",
        RunFile("Nagy Ádám", {Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                              Tick(6, "460", "900.00", "300.00", "0.00", "1.00", {"T258", "T258"}),
                              Tick(12, "460", "0.00", "300.00", "0.00", "1.00", {"T258"}),
                              Tick(18, "460", "0.00", "280.00", "0.00", "1.00", {"T258"}),
                              Tick(24, "460", "0.00", "260.00", "0.00", "1.00"),
                              Tick(30, "460", "0.00", "260.00", "0.00", "1.00", {"T258"}),
                              Tick(0, "460", "0.00", "250.00", "0.00", "0.00", {"T258"})}));
    const ClassGrades grades = GradeFiles({path});
    ASSERT_EQ(grades.rows.size(), 2u);
    for (const auto& row : grades.rows) {
        // Rows are sorted by score and neither run has one, so the row order is not fixed; the
        // expected count is chosen by run number.
        EXPECT_EQ(row.summary.emergencyShutdowns, row.summary.runNumber == 1 ? 2 : 1)
            << "run " << row.summary.runNumber;
    }
}

// Run 1 is 0 to 6 h; the time going back to 0 starts run 2, which ends with the end block and its
// CEL lines.
TEST(RunSummary, AnExercisesObjectivesAreCountedInTheRunThatEndsWithThem) {
    const std::string path = evaltest::WriteTempRunFile(
        "exercise.dat",
        RunFile("Nagy Ádám", {Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                              Tick(6, "460", "0.00", "250.00", "0.00", "0.00"),
                              Tick(0, "460", "0.00", "250.00", "0.00", "0.00"),
                              Tick(6, "460", "900.00", "300.00", "0.00", "1.00"),
                              {"&SCW& 1", "&SCO& 1", "&CEL& max T2 300|1",
                               "&CEL& nincs_veszleallitas|0", "&CEL& pont 100|0"}}));
    // Each CEL line ends in "|1" or "|0"; only the first is "|1", giving 3 objectives with 1 met.
    const ClassGrades grades = GradeFiles({path});
    ASSERT_EQ(grades.rows.size(), 2u);
    // Run 2 is first because it has a score (1) and run 1 has none.
    const GradeRow& ended = grades.rows[0];  // the one with a score
    ASSERT_EQ(ended.summary.runNumber, 2);
    EXPECT_EQ(ended.summary.objectives, 3);
    EXPECT_EQ(ended.summary.objectivesMet, 1);
    // The grade table shows the counts as cells; the C locale keeps the number text plain.
    EXPECT_EQ(GradeCellOf(ended, static_cast<int>(GradeColumn::Objectives), NumberLocale::C).text,
              "3");
    EXPECT_EQ(
        GradeCellOf(ended, static_cast<int>(GradeColumn::ObjectivesMet), NumberLocale::C).text,
        "1");
    // A run without objectives leaves both cells empty rather than showing 0 of 0.
    EXPECT_EQ(grades.rows[1].summary.objectives, 0);
    EXPECT_EQ(
        GradeCellOf(grades.rows[1], static_cast<int>(GradeColumn::Objectives), NumberLocale::C)
            .text,
        "");
}

// The time runs 0, 0, unreadable, 1 hours; a run only splits when the time goes back, and the
// unreadable time starts no run at all.
TEST(RunSummary, RepeatedTimeAndRecordsWithoutTimeStayInTheirRun) {
    const RunTable table = [] {
        runfile::RunFileReader reader;
        const std::string path = evaltest::WriteTempRunFile(
            "same.dat", RunFile("N", {Tick(0, "", "1.00", "1.00", "1.00", "0.00"),
                                      Tick(0, "", "2.00", "1.00", "1.00", "0.00"),
                                      {kSep, "&IDO& x", "&WW& 3.00"},
                                      Tick(1, "", "1.00", "1.00", "1.00", "0.00")}));
        // Reads the file directly, without GradeFiles, so SummariseRuns can be given the shutdown
        // message list itself.
        EXPECT_EQ(reader.Open(path), runfile::OpenResult::Ok);
        return RunTable::Read(reader);
    }();
    // {"T258"} is the set of messages counted as emergency shutdowns.
    const auto runs = SummariseRuns(table, "same.dat", {"T258"});
    ASSERT_EQ(runs.size(), 1u) << "a short time step repeats an hour; that is no new run";
    EXPECT_EQ(runs[0].ticks, 4);
    // The highest WW, 3, is in the record whose time did not parse, so that record still counts
    // toward its run.
    EXPECT_EQ(runs[0].maxThermalPower->value, 3);
    EXPECT_FALSE(runs[0].startUpHours) << "no demand, no start-up";
}

TEST(RunSummary, RunWithoutEndBlockHasNoScoreAndIsMarkedInterrupted) {
    const std::string path = evaltest::WriteTempRunFile(
        "crash.dat", RunFile("N", {Tick(0, "460", "5.00", "1.00", "0.00", "0.00"),
                                   {kSep, "&IDO& 0 DDD 6 HHH", "&WW& 7"}}));
    // The same file goes through the command line, so both the printed table and the cells from
    // GradeCellOf are checked.
    const Output result = RunArgs({"--grade", path, "--locale", "c"});
    ASSERT_EQ(result.code, 0) << result.err;
    const ClassGrades grades = GradeFiles({path});
    ASSERT_EQ(grades.rows.size(), 1u);
    EXPECT_EQ(grades.rows[0].summary.ending, RunEnding::Interrupted);
    const auto cell = [&](GradeColumn column) {
        return GradeCellOf(grades.rows[0], static_cast<int>(column), NumberLocale::C).text;
    };
    EXPECT_EQ(cell(GradeColumn::Score), "");
    EXPECT_EQ(cell(GradeColumn::Ending), "T919");
    // The printed CSV row carries the same T919 ending, followed by an empty cell.
    EXPECT_NE(result.out.find(",2,0,T919,,0,"), std::string::npos) << result.out;
}

// Cells of a CSV text: separator sep, double quotes around cells that hold it.
std::vector<std::vector<std::string>> ParseCsv(std::string text, char sep) {
    // A leading UTF-8 mark is dropped so it does not stick to the first heading cell.
    if (text.starts_with(kUtf8Mark)) text.erase(0, kUtf8Mark.size());
    // Parsing starts with one row holding one empty cell; separators add cells and newlines add
    // rows.
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, and a single quote closes the
            // quoted part; separators and newlines in there stay in the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                rows.back().back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                rows.back().back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == sep) {
            rows.back().emplace_back();
        } else if (c == '\n') {
            rows.emplace_back(1);
        } else if (c != '\r') {
            rows.back().back() += c;
        }
    }
    // A final newline leaves one empty row, which is removed; e.g. "a;\"b;c\"\n" gives the single
    // row {"a", "b;c"}.
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
    return rows;
}

// The folder holds two graded files, a refused one and one that is not a run file.
class GradeFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The other files land in the same temporary folder, whose path becomes the --grade
        // argument.
        two_ = evaltest::WriteTempRunFile("a_zav001.dat", TwoRuns());
        folder_ = std::filesystem::path(two_).parent_path().string();
        // The signature line lacks its final '#', which makes the file refused.
        evaltest::WriteTempRunFile("b_zav001.dat", {"#~~~ZAV-II~~~", "N"});  // refused
        evaltest::WriteTempRunFile("notes.txt", {"not a run file"});         // not listed
        // The upper-case .DAT is still graded; the name starts with '=' and contains the separator
        // and quotes, so spreadsheet escaping and CSV quoting are both exercised.
        evaltest::WriteTempRunFile("c_zav001.DAT",
                                   RunFile("=1+1;\"x\"", {Tick(0, "", "7.25", "1", "0", "0.50"),
                                                          {"&SCW& 0", "&SCO& 100"}}));
    }
    std::string two_, folder_;
};

TEST_F(GradeFolder, RefusedFileIsListedAndTheOthersAreGraded) {
    // No --locale, so the Hungarian default applies: ';' separates cells and ',' marks decimals.
    const Output result = RunArgs({"--grade", folder_});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto rows = ParseCsv(result.out, ';');
    // Row 4 is the empty gap, row 5 heads the refused list and row 6 names b_zav001.dat.
    ASSERT_EQ(rows.size(), 1u + 3u + 2u + 1u) << result.out;  // heading, 3 runs, gap, refused
    EXPECT_EQ(rows[0][0], "T900");
    EXPECT_EQ(rows[0].size(), static_cast<std::size_t>(kGradeColumnCount));
    EXPECT_EQ(rows[0][static_cast<int>(GradeColumn::FirstPenalty) + 1], "T389: T306");
    // Best score first: 100, -24, then the run without a score.
    const int score = static_cast<int>(GradeColumn::Score);
    EXPECT_EQ(rows[1][score], "100");
    // The leading apostrophe keeps the spreadsheet from taking the name as a formula; the ';'
    // survives because the cell is quoted.
    EXPECT_EQ(rows[1][0], "'=1+1;\"x\"") << "a name stays text in a spreadsheet";
    EXPECT_EQ(rows[2][score], "-24");
    EXPECT_EQ(rows[3][score], "");
    // 7.25 becomes 7,25 in the Hungarian locale.
    EXPECT_EQ(rows[1][static_cast<int>(GradeColumn::MaxThermalPower)], "7,25");
    // Run 1 of TwoRuns has no score, so it sorts last; its energy is 2.00 GWh, which is 2000 MWh.
    EXPECT_EQ(rows[3][static_cast<int>(GradeColumn::Energy)], "2000");
    EXPECT_EQ(rows[5][0], "T922");
    EXPECT_NE(rows[6][0].find("b_zav001.dat"), std::string::npos);
    EXPECT_EQ(rows[6][1], "T281");
    // The refusal reason also goes to the error stream.
    EXPECT_NE(result.err.find("T281"), std::string::npos);

    // A folder or file that yields only refused files exits with 2 and prints nothing.
    const Output none = RunArgs({"--grade", folder_ + "/b_zav001.dat"});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.out, "");
}

TEST_F(GradeFolder, HtmlIsWellFormedWithOnePicturePerRun) {
    const Output result = RunArgs({"--grade", folder_, "--format", "html"});
    ASSERT_EQ(result.code, 0) << result.err;
    // The page has to work without scripts, so it may contain no script element.
    EXPECT_EQ(result.out.find("<script"), std::string::npos);
    // The doctype line is HTML, not XML; the rest must parse as XML.
    std::string page = result.out;
    // Drops everything up to the first newline, which is the doctype line.
    page.erase(0, page.find('\n') + 1);
    QXmlStreamReader xml(QString::fromStdString(page));
    int pictures = 0, rows = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("svg")) ++pictures;
        if (xml.name() == QStringLiteral("tr")) ++rows;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // A heading row plus three runs; the refused file adds no table row in HTML.
    EXPECT_EQ(rows, 1 + 3);
    EXPECT_EQ(pictures, 3);
    // The quotes in the operator's name are escaped as entities.
    EXPECT_NE(result.out.find("=1+1;&quot;x&quot;"), std::string::npos);
}

// Each case gives the arguments and the mode, format and locale expected back; csv and hu are the
// defaults.
TEST(GradeArguments, FormatLocaleAndOutput) {
    using Mode = CommandLine::Mode;
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        CommandLine::Format format;
        NumberLocale locale;
    };
    const auto csv = CommandLine::Format::Csv;
    const auto hu = NumberLocale::Hungarian;
    for (const Case& c : std::vector<Case>{
             {{"--grade", "d"}, Mode::Grade, csv, hu},
             {{"--grade", "d", "e.dat", "--format", "html", "--locale", "c"},
              Mode::Grade,
              CommandLine::Format::Html,
              NumberLocale::C},
             {{"--grade"}, Mode::Error, csv, hu},
             {{"--grade", "d", "--format", "pdf"}, Mode::Error, csv, hu},
             {{"--grade", "d", "--locale", "de"}, Mode::Error, csv, hu},
             {{"--grade", "d", "--locale"}, Mode::Error, csv, hu},
             {{"--grade", "d", "--tags"}, Mode::Error, csv, hu},
             {{"--csv", "a.dat", "--format", "html"}, Mode::Error, csv, hu},
         }) {
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.mode, c.mode) << c.args.back();
        // Format and locale are only read for the grade mode; the error cases just check the mode.
        if (c.mode != Mode::Grade) continue;
        EXPECT_EQ(command.format, c.format);
        EXPECT_EQ(command.locale, c.locale);
    }
}

// Each pair is the arguments and what is left after toolkit options, with or without a value, and
// with one or two dashes, are removed.
TEST(ToolkitOptions, AreTakenOutBeforeTheArgumentsAreRead) {
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{"-platform", "offscreen", "a.dat"}, {"a.dat"}},
        {{"a.dat", "-style=fusion", "-reverse"}, {"a.dat"}},
        {{"--platform", "xcb"}, {}},
        {{"--bogus"}, {"--bogus"}},
    };
    // An unknown option like --bogus stays in place, so ParseCommandLine still reports it as an
    // error.
    for (const auto& [args, rest] : cases) EXPECT_EQ(WithoutToolkitOptions(args), rest);
    EXPECT_EQ(ParseCommandLine(WithoutToolkitOptions({"--bogus"})).mode, CommandLine::Mode::Error);
}

TEST(SpreadsheetCsv, HungarianCellsRunsAndTagRow) {
    const std::string path = evaltest::WriteTempRunFile("two.dat", TwoRuns());
    // --tags adds a second heading row of quantity tags under the names.
    const Output result = RunArgs({"--csv", path, "--tags"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto rows = ParseCsv(result.out, ';');
    // Two heading rows and one row for each of TwoRuns' seven records.
    ASSERT_EQ(rows.size(), 2u + 7u);
    EXPECT_EQ(rows[0][0], "T902");
    // Five time cells (run, tick, day, hour, minute) come first, so quantity 4, WW, is column 9.
    EXPECT_EQ(rows[0][5 + 4], "T307 (T761)") << "thermal power, name and unit";
    EXPECT_EQ(rows[1][0], "run");
    EXPECT_EQ(rows[1][5 + 4], "WW");
    // run, tick, day, hour, minute of the second record, and of the first of the second run.
    EXPECT_EQ((std::vector<std::string>(rows[3].begin(), rows[3].begin() + 5)),
              (std::vector<std::string>{"1", "1", "0,2500", "6", "0"}));
    // Row 5 is the first record of run 2, where tick numbering restarts from 0.
    EXPECT_EQ((std::vector<std::string>(rows[5].begin(), rows[5].begin() + 5)),
              (std::vector<std::string>{"2", "0", "0,0000", "0", "0"}));
    EXPECT_EQ(rows[3][5 + 4], "900,00");
    // Quantity 5, PV, stays empty because Tick writes no PV line.
    EXPECT_EQ(rows[3][5 + 5], "") << "no PV line in the record";

    // With the C locale, ',' separates cells, '.' marks decimals and no UTF-8 mark leads the text;
    // without --tags the second record is row 2.
    const Output c = RunArgs({"--csv", path, "--locale", "c"});
    ASSERT_EQ(c.code, 0);
    EXPECT_FALSE(c.out.starts_with(kUtf8Mark));
    EXPECT_EQ(ParseCsv(c.out, ',')[2][5 + 4], "900.00");
}

// The grade table's score and energy are what the log window lists for the same file.
TEST(SpreadsheetCsv, GradeCellsMatchTheLogWindow) {
    const std::string fixture = evaltest::FixturePath("run.dat");
    const Output result = RunArgs({"--grade", fixture, "--locale", "c"});
    ASSERT_EQ(result.code, 0) << result.err;
    const auto rows = ParseCsv(result.out, ',');
    ASSERT_EQ(rows.size(), 2u);
    LoadedRun run;
    // The text-width function counts bytes; only the successful load matters here.
    ASSERT_TRUE(run.Load(fixture, [](std::string_view t) { return int(t.size()); }).ok);
    LogTable log;
    log.Fill(run.Table().get());
    std::vector<std::string> right;
    // Collects the right-hand column of the log window, where each entry reads as a name, a colon
    // and a value.
    for (int row = 0; row <= log.LastFilledRow(); ++row) right.push_back(log.Cell(row, 1));
    const auto listed = [&](const std::string& text) {
        return std::find(right.begin(), right.end(), text) != right.end();
    };
    EXPECT_TRUE(listed(CatalogueText(390) + ":" + rows[1][static_cast<int>(GradeColumn::Score)]));
    EXPECT_TRUE(
        listed("GWh:" +
               std::to_string(std::stoll(rows[1][static_cast<int>(GradeColumn::Energy)]) / 1000)));
    EXPECT_TRUE(
        listed(ScoreLineName(1) + ":" + rows[1][static_cast<int>(GradeColumn::FirstPenalty) + 1]));
}

}  // namespace
}  // namespace evalcore
