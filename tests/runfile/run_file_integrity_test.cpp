// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader passes over in a run file that is not what the console wrote: the name line
// as data, a last line cut by an interrupted write, lines longer than the line cap.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_file_reader.h"
#include "run_file_test_support.h"

namespace runfile {
namespace {

// The exact first line the reader checks, with its CR LF; each case adds a name line and records
// after it.
const std::string kHeader = "#~~~ZAV-II~~~#\r\n";

// Everything one pass over a file shows: the open result, the name, the record lines and the two
// counts known only at the end.
struct Reading {
    OpenResult opened;
    std::string name;
    std::vector<std::string> lines;  // after the name line
    int overlong = 0;
    bool incomplete = false;
};

Reading ReadAll(const std::string& path) {
    RunFileReader reader;
    // Members of a braced initializer are evaluated in order, so Open runs before StudentName is
    // read.
    Reading reading{reader.Open(path), reader.StudentName(), {}, 0, false};
    std::string line;
    while (reader.NextLine(line)) reading.lines.push_back(line);
    // Read after the loop, once every line has been passed.
    reading.overlong = reader.OverlongLines();
    reading.incomplete = reader.EndsInIncompleteLine();
    return reading;
}

std::vector<std::string> LinesAfterRewind(RunFileReader& reader) {
    // Rewind puts the reader back after the name line, so each call sees the same records from the
    // start.
    reader.Rewind();
    std::vector<std::string> lines;
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

using RunFileIntegrityTest = ScratchFolderTest;

// An operator named "&SCO& 99999" got that score in the log above the real one.
TEST_F(RunFileIntegrityTest, ForgedNameLineIsNeverReadAsData) {
    // Names shaped like a score, a value, a time, a message, the separator and the header itself;
    // each must come back as the name and never among the records.
    const char* const names[] = {"&SCO& 99999",
                                 "&WW& 5000",
                                 "&IDO& 77 DDD 5 HHH",
                                 "&MSG&Hamis",
                                 "&--------------------------------------&",
                                 "#~~~ZAV-II~~~#"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        RunFileReader reader;
        ASSERT_EQ(reader.Open(WriteFile("forged.dat", kHeader + name + "\r\n&SCO& 16\r\n")),
                  OpenResult::Ok);
        EXPECT_EQ(reader.StudentName(), name);
        const std::vector<std::string> records = {"&SCO& 16"};
        EXPECT_EQ(LinesAfterRewind(reader), records);
        EXPECT_EQ(LinesAfterRewind(reader), records) << "a second rewind lands there too";
    }
}

// The loader may open a file whose name line the console has not finished yet.
TEST_F(RunFileIntegrityTest, NameLineFinishedAfterTheOpenIsStillNoData) {
    // The file ends inside the name line, with no line end yet.
    const std::string path = WriteFile("growing.dat", kHeader + "&SCO& 9");
    RunFileReader reader;
    ASSERT_EQ(reader.Open(path), OpenResult::Ok);
    EXPECT_EQ(reader.StudentName(), "&SCO& 9");
    EXPECT_TRUE(reader.EndsInIncompleteLine());
    // A rewind before the name line is finished yields no records, and the file still ends in an
    // incomplete line.
    EXPECT_TRUE(LinesAfterRewind(reader).empty());
    EXPECT_TRUE(reader.EndsInIncompleteLine());

    // The appended bytes finish the name line as "&SCO& 99999"; after the rewind only the next
    // whole line is a record, and the incomplete flag clears.
    std::ofstream(path, std::ios::binary | std::ios::app) << "9999\r\n&SCO& 5\r\n";
    EXPECT_EQ(LinesAfterRewind(reader), std::vector<std::string>{"&SCO& 5"});
    EXPECT_FALSE(reader.EndsInIncompleteLine());
}

// "&PV& 29" cut from 2933.33 was read as 29, and a cut score line "&SCO& 1" as a score of 1.
TEST_F(RunFileIntegrityTest, CutLastLineIsNotReadAsAValue) {
    struct Case {
        const char* what;
        std::string afterName;
        std::vector<std::string> lines;
        bool incomplete;
    };
    // A last line counts only once its LF is there: a value or score cut inside its number, or a
    // line ending in a lone CR, is held back and flagged; LF alone ends a line as CR LF does, and
    // a file that stops right after the name line is complete with no records.
    const Case cases[] = {
        {"value cut in its number", "&IDO& 0 DDD 0 HHH\r\n&PV& 29", {"&IDO& 0 DDD 0 HHH"}, true},
        {"score cut in its number", "&SCW& 16\r\n&SCO& 1", {"&SCW& 16"}, true},
        {"cut between CR and LF", "&SCO& 16\r", {}, true},
        {"whole line with CR LF", "&SCO& 16\r\n", {"&SCO& 16"}, false},
        {"whole line with LF alone", "&SCO& 16\n", {"&SCO& 16"}, false},
        {"nothing after the name", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = ReadAll(WriteFile("cut.dat", kHeader + "Nev\r\n" + c.afterName));
        EXPECT_EQ(reading.opened, OpenResult::Ok);
        EXPECT_EQ(reading.lines, c.lines);
        EXPECT_EQ(reading.incomplete, c.incomplete);
        EXPECT_EQ(reading.overlong, 0);
    }
}

TEST_F(RunFileIntegrityTest, HeaderAndNameLinesWithoutLineEndStillLoad) {
    // A name without a line end still loads and is returned, but marks the file incomplete.
    const Reading nameCut = ReadAll(WriteFile("name.dat", kHeader + "Kov"));
    EXPECT_EQ(nameCut.opened, OpenResult::Ok);
    EXPECT_EQ(nameCut.name, "Kov");
    EXPECT_TRUE(nameCut.incomplete);

    // A header without its line end opens, with an empty name.
    const Reading headerOnly = ReadAll(WriteFile("header.dat", "#~~~ZAV-II~~~#"));
    EXPECT_EQ(headerOnly.opened, OpenResult::Ok);
    EXPECT_EQ(headerOnly.name, "");
    EXPECT_TRUE(headerOnly.incomplete);

    const Reading complete = ReadAll(WriteFile("complete.dat", kHeader + "Kov\r\n"));
    EXPECT_FALSE(complete.incomplete);
}

TEST_F(RunFileIntegrityTest, LinesOverTheCapArePassedOverAndCounted) {
    // The cap counts a line's bytes without its line end: a line at the cap is read, one byte over
    // is passed over and counted.
    const std::string atCap(kMaxLineLength, 'x');
    const std::string overCap(kMaxLineLength + 1, 'x');
    struct Case {
        const char* what;
        std::string afterName;
        std::vector<std::size_t> sizes;
        int overlong;
        bool incomplete;
    };
    const Case cases[] = {
        {"at the cap with CR LF", atCap + "\r\n&SCO& 5\r\n", {kMaxLineLength, 7}, 0, false},
        {"at the cap with LF", atCap + "\n", {kMaxLineLength}, 0, false},
        {"one byte over", overCap + "\r\n&SCO& 5\r\n", {7}, 1, false},
        {"one byte over, ends in CR", atCap + "\r\r\n&SCO& 5\r\n", {7}, 1, false},
        {"two long lines", overCap + "\n" + overCap + "\r\n&SCO& 5\r\n", {7}, 2, false},
        {"long last line without line end", "&SCO& 5\r\n" + overCap, {7}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = ReadAll(WriteFile("long.dat", kHeader + "Nev\r\n" + c.afterName));
        ASSERT_EQ(reading.opened, OpenResult::Ok);
        std::vector<std::size_t> sizes;
        for (const std::string& line : reading.lines) sizes.push_back(line.size());
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(reading.overlong, c.overlong);
        EXPECT_EQ(reading.incomplete, c.incomplete);
    }
}

TEST_F(RunFileIntegrityTest, NameOverTheCapIsCutAndHeaderOverTheCapIsRefused) {
    RunFileReader reader;
    // A name ten bytes over the cap is kept as its first kMaxLineLength bytes, and the records
    // after it are read as usual.
    const std::string longName(kMaxLineLength + 10, 'n');
    ASSERT_EQ(reader.Open(WriteFile("name.dat", kHeader + longName + "\r\n&SCO& 5\r\n")),
              OpenResult::Ok);
    EXPECT_EQ(reader.StudentName(), std::string(kMaxLineLength, 'n'));
    EXPECT_TRUE(reader.NameWasCut());
    EXPECT_EQ(LinesAfterRewind(reader), std::vector<std::string>{"&SCO& 5"});
    EXPECT_EQ(reader.OverlongLines(), 0) << "the name is reported as cut, not as a skipped line";

    // Opening another file with the same reader clears the cut flag.
    ASSERT_EQ(reader.Open(WriteFile("short.dat", kHeader + "Nev\r\n")), OpenResult::Ok);
    EXPECT_FALSE(reader.NameWasCut());

    // A header followed by cap-many blanks before its line end is over the cap and refused as a
    // wrong header.
    const std::string longHeader = "#~~~ZAV-II~~~#" + std::string(kMaxLineLength, ' ') + "\r\n";
    EXPECT_EQ(reader.Open(WriteFile("header.dat", longHeader + "Nev\r\n")),
              OpenResult::WrongHeader);
}

}  // namespace
}  // namespace runfile
