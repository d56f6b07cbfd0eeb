// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_table.h"

#include <gtest/gtest.h>

#include "loaded_run.h"
#include "test_support.h"

namespace evalcore {
namespace {

using Rows = std::vector<std::array<std::string, 2>>;

int Chars(std::string_view text) {
    return static_cast<int>(text.size());
}

Rows AllRows(const LogTable& table) {
    Rows rows;
    for (int r = 0; r < table.RowCount(); ++r) rows.push_back({table.Cell(r, 0), table.Cell(r, 1)});
    return rows;
}

void FillFrom(LogTable& table, const std::string& fixture) {
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::FixturePath(fixture), Chars).ok);
    table.Fill(run.Table().get());
}

// run.dat: tick 0 h with three messages, a lone message, tick 6 h without messages, a lone
// message, tick 12 h with one message, then two xenon penalties, a penalty line whose number
// does not convert, 1234 GWh and a score of -20.
const Rows kRunTable = {
    {"T109", "T115"},
    {"0 nap 0 óra", "Első üzenet"},
    {"", "  behúzott"},  // same tick: no time; leading blanks kept
    {"", "Harmadik"},
    {"", "Vészleállítás"},       // lone message after a tick that already showed its time
    {"0 nap 6 óra", "Magában"},  // lone message after a tick without messages
    {"0 nap 12 óra", "Negyedik"},
    {"T389", "T306:2"},
    {"T340", "GWh:1234"},
    {"T390", "T390:-20"},  // each row in the catalogue's language
    {"", ""},
};

TEST(LogTable, LogRowsThenScoreRows) {
    LogTable table;
    FillFrom(table, "run.dat");
    EXPECT_EQ(AllRows(table), kRunTable);
    EXPECT_EQ(table.LastFilledRow(), 9);
}

TEST(LogTable, RefillingGivesTheSameTable) {
    LogTable table;
    FillFrom(table, "run.dat");
    FillFrom(table, "run.dat");
    EXPECT_EQ(AllRows(table), kRunTable);
}

TEST(LogTable, RowsOnlyGrowAndAreEmptiedOnRefill) {
    LogTable table;
    EXPECT_EQ(table.RowCount(), LogTable::kInitialRowCount);
    FillFrom(table, "run.dat");
    FillFrom(table, "header_only.dat");
    Rows want(kRunTable.size());
    want[0] = {"T109", "T115"};
    EXPECT_EQ(AllRows(table), want);
}

TEST(LogTable, NoFileLoadedShowsTheHeadingOnly) {
    LogTable table;
    table.Fill(nullptr);
    Rows want(LogTable::kInitialRowCount);
    want[0] = {"T109", "T115"};
    EXPECT_EQ(AllRows(table), want);
}

TEST(LogTable, EveryPenaltyKeyHasItsQuantityPrefix) {
    const char* const tags[] = {"&HWO&", "&HXE&", "&HT1&", "&HT2&", "&HDT&", "&HPG&", "&HT3&",
                                "&HT4&", "&HQ2&", "&HT6&", "&HQ3&", "&HG1&", "&HG2&", "&HEL&"};
    const char* const prefixes[] = {"T307",      "T306",      "T314 T323", "T314 T328", "T314 T303",
                                    "T314 T308", "T315 T323", "T315 T328", "T315 T329", "T316 T328",
                                    "T316 T329", "T371",      "T372",      "T363"};
    std::vector<std::string> lines = {"#~~~ZAV-II~~~#", "Pont"};
    for (int i = 0; i < 14; ++i)
        lines.push_back(std::string(tags[i]) + " " + std::to_string(i + 1));
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("penalties.dat", lines), Chars).ok);
    LogTable table;
    table.Fill(run.Table().get());
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(table.Cell(i + 1, 0), "T389");
        EXPECT_EQ(table.Cell(i + 1, 1), std::string(prefixes[i]) + ":" + std::to_string(i + 1));
    }
    EXPECT_EQ(table.RowCount(), 16);
}

TEST(LogTable, EachTickShowsItsTimeAlsoWhenTwoTicksHaveTheSameTime) {
    // A second run in the same file starts again at 0 days 0 hours.
    const std::vector<std::string> lines = {"#~~~ZAV-II~~~#",    "Két futás",
                                            "&IDO& 0 DDD 0 HHH", "&MSG&első futás",
                                            "&IDO& 0 DDD 0 HHH", "&MSG&második futás"};
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("two_runs.dat", lines), Chars).ok);
    LogTable table;
    table.Fill(run.Table().get());
    EXPECT_EQ(table.Cell(1, 0), "0 nap 0 óra");
    EXPECT_EQ(table.Cell(2, 0), "0 nap 0 óra");
    EXPECT_EQ(table.Cell(2, 1), "második futás");
}

TEST(LogTable, ObjectivesFollowTheScoreInWordsAndMalformedOnesArePassedOver) {
    const std::vector<std::string> lines = {
        "#~~~ZAV-II~~~#",     "Gyakorlat",        "&SCO& 5",
        "&CEL& max T2 300|1", "&CEL& pont 100|0", "&CEL& min EL 440 3 0|2",
        "&CEL& nincs jelzes", "&CEL& uj_cel 7|1", "&CEL&"};
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("objectives.dat", lines), Chars).ok);
    LogTable table;
    table.Fill(run.Table().get());
    EXPECT_EQ(table.Cell(1, 1), "T390:5");
    EXPECT_EQ(table.Cell(2, 0), "T1040 T1431 T1440 max 300 T760");
    EXPECT_EQ(table.Cell(2, 1), "T1041");
    EXPECT_EQ(table.Cell(3, 0), "T1040 T1437 100");
    EXPECT_EQ(table.Cell(3, 1), "T1042");
    // An objective this version does not know keeps its recorded words.
    EXPECT_EQ(table.Cell(4, 0), "T1040 uj_cel 7");
    EXPECT_EQ(table.Cell(4, 1), "T1041");
    // Then the score's parts: no energy line, no penalties.
    EXPECT_EQ(table.Cell(5, 0), "T1456");
    EXPECT_EQ(table.Cell(5, 1), "T1457 0 0");
    EXPECT_EQ(table.LastFilledRow(), 5);
}

TEST(LogTable, ScoreBreakdownOfAnExerciseListsTheEnergyAndEachPenaltyKindWithItsPoints) {
    const std::vector<std::string> lines = {"#~~~ZAV-II~~~#",
                                            "Gyakorlat",
                                            "&HWO& 3",
                                            "&HT2& 1",
                                            "&SCW& 36",
                                            "&SCO& -4",
                                            "&CEL& nincs_veszleallitas|1"};
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("breakdown.dat", lines), Chars).ok);
    LogTable table;
    table.Fill(run.Table().get());
    // Rows 1 to 4: the end block as recorded; 5: the objective.
    EXPECT_EQ(table.Cell(5, 0), "T1040 T1430");
    const std::vector<std::string> parts = {"T1457 36 36", "T1458 T307 3 -30",
                                            "T1458 T314 T328 1 -10"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(table.Cell(6 + static_cast<int>(i), 0), "T1456");
        EXPECT_EQ(table.Cell(6 + static_cast<int>(i), 1), parts[i]);
    }
    EXPECT_EQ(table.LastFilledRow(), 8);

    // Without objectives (no exercise) the score rows stay as they were.
    const std::vector<std::string> plain(lines.begin(), lines.end() - 1);
    ASSERT_TRUE(run.Load(evaltest::WriteTempRunFile("plain.dat", plain), Chars).ok);
    table.Fill(run.Table().get());
    EXPECT_EQ(table.LastFilledRow(), 4);
}

TEST(LogTable, HeadingNamesTheStudent) {
    EXPECT_EQ(LogHeading("Kovács Éva"), "T114 Kovács Éva");
}

}  // namespace
}  // namespace evalcore
