// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded run in memory: values as recorded, the time and record each point belongs to.
#include "run_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "loaded_run.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

// Width callback that counts bytes, so each byte of a UTF-8 character counts as one unit.
int Chars(std::string_view text) {
    return static_cast<int>(text.size());
}

// Prepends the header line and a name line that every run file starts with. The records are taken
// by value, so the caller's vector is not changed.
std::shared_ptr<const RunTable> Load(const std::string& name, std::vector<std::string> records) {
    records.insert(records.begin(), {"#~~~ZAV-II~~~#", "Nev"});
    LoadedRun run;
    EXPECT_TRUE(run.Load(evaltest::WriteTempRunFile(name, records), Chars).ok);
    return run.Table();
}

// Compares bit patterns rather than using ==, so -0.0 and 0.0 count as different and an
// off-by-one-bit parse is caught.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TextCase {
    const char* line;
    const char* wantText;  // as the CSV shows it
};

// Values are what the standard conversion gives, also for the texts read the quick way, and the
// text comes back as the file holds it.
TEST(RunTableValues, ValueAndTextAsRecorded) {
    // Each case is a single value line under one time line. The expected double is whatever
    // ParseReal gives for the expected text, and ValueText must return that text exactly, without
    // trailing blanks.
    const TextCase cases[] = {
        {"&Co& 12.34", "12.34"},
        {"&Co&  0.00", "0.00"},
        {"&Co& -0.00", "-0.00"},  // negative zero keeps its sign
        {"&Co& 100.00", "100.00"},
        {"&Co& 12.3", "12.3"},  // fewer decimals than the console writes
        {"&Co& 007.50", "007.50"},
        {"&Co& +5", "+5"},
        {"&Co& 1e3", "1e3"},
        {"&Co& 12.34\t ", "12.34"},
        {"&Co& 1234567890123.45", "1234567890123.45"},    // 15 digits
        {"&Co& 12345678901234.56", "12345678901234.56"},  // 16 digits
        {"&Co& 0.1000000000000000055511151231257827", "0.1000000000000000055511151231257827"},
        {"&Bo& 0.000", "0.000"},
        {"&RR& -0.0012", "-0.0012"},
        {"&V3& 38000.0", "38000.0"},
        // Digits kept in four bytes up to their limits, beyond them as the double they read as
        {"&Co& 21474836.47", "21474836.47"},
        {"&Co& -21474836.47", "-21474836.47"},
        {"&Co& 21474836.48", "21474836.48"},
        {"&Co& -21474836.48", "-21474836.48"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto table = Load("values.dat", {"&IDO& 0 DDD 0 HHH", c.line});
        const std::string_view line(c.line);
        // The tag runs up to the second '&': for "&Co& 12.34", find('&', 1) is 3, so substr(0, 4)
        // is "&Co&".
        const int quantity = RunTable::QuantityIndex(line.substr(0, line.find('&', 1) + 1));
        ASSERT_GE(quantity, 0);
        ASSERT_EQ(table->PointCount(quantity), 1);
        const auto want = runfile::ParseReal(c.wantText);
        ASSERT_TRUE(want);
        EXPECT_TRUE(SameBits(table->Value(quantity, 0), *want)) << table->Value(quantity, 0);
        EXPECT_EQ(table->ValueText(quantity, 0), c.wantText);
    }
}

// Values kept apart (unusual texts, digits beyond four bytes) stay at their points among the
// plain ones.
TEST(RunTableValues, ValuesKeptApartStayInPlace) {
    // Plain two-decimal values are interleaved with ones stored apart: exponent form, a value past
    // the four-byte digit range, negative zero and an explicit plus sign. Both the per-point
    // accessors and the whole Values vector must keep them in file order.
    const char* const texts[] = {"1.00", "1e3", "2.00", "99999999999.99", "-0.00", "3.00", "+4"};
    std::vector<std::string> records;
    for (const char* text : texts) {
        records.push_back("&IDO& 0 DDD 1 HHH");
        records.push_back(std::string("&Co& ") + text);
    }
    const auto table = Load("apart.dat", records);
    const int quantity = RunTable::QuantityIndex("&Co&");
    ASSERT_EQ(table->PointCount(quantity), 7);
    std::vector<double> want;
    for (int point = 0; point < 7; ++point) {
        EXPECT_EQ(table->ValueText(quantity, point), texts[point]);
        want.push_back(*runfile::ParseReal(texts[point]));
        EXPECT_TRUE(SameBits(table->Value(quantity, point), want.back())) << texts[point];
    }
    EXPECT_EQ(table->Values(quantity), want);
}

// Each line must add no point to quantity 0, the one the &Co& lines fill in these tests. This
// covers non-numbers, a missing value, trailing junk and 1e999, which overflows to infinity.
TEST(RunTableValues, TextsThatAreNoFiniteNumberGiveNoPoint) {
    for (const char* line :
         {"&Co& abc", "&Co& nan", "&Co& inf", "&Co&", "&Co& 1.5x", "&Co& 1e999"}) {
        EXPECT_EQ(Load("bad.dat", {"&IDO& 0 DDD 0 HHH", line})->PointCount(0), 0) << line;
    }
}

// The defaulted == lets whole vectors of points be compared in one expectation.
struct Point {
    double hours;
    int record;
    double value;
    bool operator==(const Point&) const = default;
};

std::vector<Point> CoPoints(const RunTable& table) {
    std::vector<Point> points;
    for (int i = 0; i < table.PointCount(0); ++i) {
        points.push_back({table.Hours(0, i), table.Record(0, i), table.Value(0, i)});
    }
    return points;
}

const std::string kSep(runfile::kSeparatorLine);

// Hours are days * 24 + hours, so 1 DDD 2 HHH gives 26. A value before any separator opens a lead
// record 0 at hour 0. A time line that does not convert still opens a record but keeps the
// previous time 5. A time line without a separator also opens a record, even when the time drops
// back to 0. Back-to-back separators with nothing between them add no record.
TEST(RunTableRecords, EachValueTakesItsRecordAndTheLastTimeBeforeIt) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Point> want;
        int wantRecords;
        bool wantLead;
    } cases[] = {
        {"plain",
         {kSep, "&IDO& 0 DDD 0 HHH", "&Co& 1.00", kSep, "&IDO& 1 DDD 2 HHH", "&Co& 2.00"},
         {{0, 0, 1}, {26, 1, 2}},
         2,
         false},
        {"before any record",
         {"&Co& 9.00", kSep, "&IDO& 0 DDD 5 HHH", "&Co& 1.00"},
         {{0, 0, 9}, {5, 1, 1}},
         2,
         true},
        {"time line that gives none",
         {kSep, "&IDO& 0 DDD 5 HHH", "&Co& 1.00", kSep, "&IDO& x DDD 7 HHH", "&Co& 2.00"},
         {{5, 0, 1}, {5, 1, 2}},
         2,
         false},
        {"two values in one record",
         {kSep, "&IDO& 0 DDD 3 HHH", "&Co& 1.00", "&Co& 2.00"},
         {{3, 0, 1}, {3, 0, 2}},
         1,
         false},
        {"a second run starts again at 0",
         {"&IDO& 0 DDD 9 HHH", "&Co& 1.00", "&IDO& 0 DDD 0 HHH", "&Co& 2.00"},
         {{9, 0, 1}, {0, 1, 2}},
         2,
         false},
        {"separators without records between them",
         {kSep, kSep, "&IDO& 0 DDD 1 HHH", "&Co& 1.00", kSep},
         {{1, 0, 1}},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = Load("records.dat", c.lines);
        EXPECT_EQ(CoPoints(*table), c.want);
        EXPECT_EQ(table->RecordCount(), c.wantRecords);
        EXPECT_EQ(table->HasLeadRecord(), c.wantLead);
    }
}

// A quantity missing from the first record lost its record numbers (its values were shown in
// the CSV row before their own).
TEST(RunTableRecords, QuantityMissingFromTheFirstRecordsKeepsItsRecords) {
    // &WW& first appears in the second record, so its points must carry records 1 and 2, not 0 and
    // 1.
    const auto table = Load(
        "late.dat", {kSep, "&IDO& 0 DDD 0 HHH", "&Co& 1.00", kSep, "&IDO& 0 DDD 1 HHH", "&Co& 2.00",
                     "&WW& 5.00", kSep, "&IDO& 0 DDD 2 HHH", "&Co& 3.00", "&WW& 6.00"});
    const int ww = RunTable::QuantityIndex("&WW&");
    ASSERT_EQ(table->PointCount(ww), 2);
    EXPECT_EQ(table->Record(ww, 0), 1);
    EXPECT_EQ(table->Record(ww, 1), 2);
    EXPECT_EQ(table->Hours(ww, 1), 2);
    // Point 2 of quantity 0 comes from the third record, so its record number must be 2.
    EXPECT_EQ(table->Record(0, 2), 2) << "a quantity in every record";
}

// The range is taken from the time lines alone, with no values: -1 DDD gives -24 and 2 DDD gives
// 48.
TEST(RunTableRecords, TimeRangeSpansEveryTimeLineFromZero) {
    const auto table =
        Load("range.dat", {"&IDO& 2 DDD 0 HHH", "&IDO& -1 DDD 0 HHH", "&IDO& 0 DDD 5 HHH"});
    EXPECT_EQ(table->TimeMin(), -24);
    EXPECT_EQ(table->TimeMax(), 48);
    EXPECT_EQ(table->PointCount(0), 0);
}

// A message before any time line has no shown time. The first message after 1 DDD 2 HHH shows 26
// hours, with its leading blanks kept, and the next message of the same tick shows none. &HEL& x
// does not convert and is dropped, so two score lines remain, each keeping its key index and
// number.
TEST(RunTableLog, MessagesCarryTheTimeOfTheirTickOnceAndScoreLinesTheirKey) {
    const auto table = Load("log.dat", {"&MSG&elől", "&IDO& 1 DDD 2 HHH", "&MSG&  egy",
                                        "&MSG&kettő", "&HXE& 2", "&HEL& x", "&SCO& -20"});
    ASSERT_EQ(table->Messages().size(), 3u);
    EXPECT_FALSE(table->Messages()[0].shownTime);
    ASSERT_TRUE(table->Messages()[1].shownTime);
    EXPECT_EQ(table->Messages()[1].shownTime->Hours(), 26);
    EXPECT_EQ(table->Messages()[1].text, "  egy");
    EXPECT_FALSE(table->Messages()[2].shownTime);
    ASSERT_EQ(table->ScoreLines().size(), 2u) << "a count that does not convert is left out";
    EXPECT_EQ(kScoreKeys[table->ScoreLines()[0].key], "&HXE&");
    EXPECT_EQ(table->ScoreLines()[0].number, 2);
    EXPECT_EQ(kScoreKeys[table->ScoreLines()[1].key], "&SCO&");
    EXPECT_EQ(table->ScoreLines()[1].number, -20);
}

// Every value tag, converted to its reader form, must map back to its own index. The time tag and
// an unknown tag must give -1.
TEST(RunTableTags, EveryValueTagHasItsColumn) {
    for (int q = 0; q < kQuantityCount; ++q) {
        EXPECT_EQ(RunTable::QuantityIndex(runfile::ReaderTag(runfile::kValueTags[q].tag)), q);
    }
    EXPECT_EQ(RunTable::QuantityIndex("&IDO&"), -1);
    EXPECT_EQ(RunTable::QuantityIndex("&C&"), -1);
}

// Reading only some quantities (what grading and --png keep) must leave the records, their
// times and the log as a full reading has them: a value of a quantity not kept still starts
// the lead record and still keeps a record from being taken over.
TEST(RunTableKept, RecordsTimesAndLogAreThoseOfAFullReading) {
    // Each file covers one case where a partial reading could drift from a full one. These are
    // values before the first time line, a time line with demand text after it, values that do not
    // convert, separators around a value, and repeated time lines with several quantities.
    const std::vector<std::vector<std::string>> files = {
        {"&Co& 1.00", "&WW& 5.00", "&IDO& 0 DDD 0 HHH: 460 MW", "&Co& 2.00", "&WW& 6.00"},
        {"&Co& 1.00", "&IDO& 0 DDD 0 HHH", "&Co& 2.00", "&IDO& 0 DDD 1 HHH", "&WW& 6.00"},
        {"&Co& x", "&IDO& 0 DDD 0 HHH", "&Co& nan", "&IDO& 0 DDD 1 HHH", "&Bo& 0.001"},
        {"&--------------------------------------&", "&Co& 1.00",
         "&-----"
         "---------------------------------&",
         "&IDO& 0 DDD 0 HHH", "&MSG&egy", "&SCO& 3", "&CEL&cél|1"},
        {"&IDO& 0 DDD 0 HHH", "&Co& 1.00", "&IDO& 0 DDD 0 HHH", "&Bo& 2.000", "&IDO& 0 DDD 0 HHH",
         "&IDO& 0 DDD 1 HHH", "&WW& 7.00", "&EL& 3.00", "&GWS& 0.01"},
    };
    // The kept set holds only the &WW& bit, so every other quantity is read past without points.
    QuantitySet onlyPower;
    onlyPower.set(static_cast<std::size_t>(RunTable::QuantityIndex("&WW&")));
    for (std::size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE("file " + std::to_string(f));
        std::vector<std::string> lines = files[f];
        lines.insert(lines.begin(), {"#~~~ZAV-II~~~#", "Nev"});
        const std::string path = evaltest::WriteTempRunFile("kept.dat", lines);
        LoadedRun full, some;
        ASSERT_TRUE(full.Load(path, Chars).ok);
        ASSERT_TRUE(some.Load(path, Chars, onlyPower).ok);
        const RunTable& a = *full.Table();
        const RunTable& b = *some.Table();
        ASSERT_EQ(a.RecordCount(), b.RecordCount());
        EXPECT_EQ(a.HasLeadRecord(), b.HasLeadRecord());
        for (int r = 0; r < a.RecordCount(); ++r) {
            EXPECT_EQ(a.RecordHours(r), b.RecordHours(r)) << r;
            EXPECT_EQ(a.RecordTime(r), b.RecordTime(r)) << r;
            EXPECT_EQ(a.RecordDemand(r), b.RecordDemand(r)) << r;
        }
        EXPECT_EQ(a.TimeMin(), b.TimeMin());
        EXPECT_EQ(a.TimeMax(), b.TimeMax());
        ASSERT_EQ(a.Messages().size(), b.Messages().size());
        for (std::size_t i = 0; i < a.Messages().size(); ++i)
            EXPECT_EQ(a.Messages()[i].record, b.Messages()[i].record);
        ASSERT_EQ(a.ScoreLines().size(), b.ScoreLines().size());
        for (std::size_t i = 0; i < a.ScoreLines().size(); ++i)
            EXPECT_EQ(a.ScoreLines()[i].record, b.ScoreLines()[i].record);
        ASSERT_EQ(a.Objectives().size(), b.Objectives().size());
        for (std::size_t i = 0; i < a.Objectives().size(); ++i)
            EXPECT_EQ(a.Objectives()[i].record, b.Objectives()[i].record);
        // Quantities left out must have no points at all. The kept one must match the full reading
        // in value and record point by point.
        for (int q = 0; q < kQuantityCount; ++q) {
            if (!onlyPower[static_cast<std::size_t>(q)]) {
                EXPECT_EQ(b.PointCount(q), 0) << q;
                continue;
            }
            ASSERT_EQ(a.PointCount(q), b.PointCount(q));
            for (int p = 0; p < a.PointCount(q); ++p) {
                EXPECT_EQ(a.Value(q, p), b.Value(q, p));
                EXPECT_EQ(a.Record(q, p), b.Record(q, p));
            }
        }
    }
}

}  // namespace
}  // namespace evalcore
