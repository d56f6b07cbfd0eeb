// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace evalcore {
namespace {

// Width measured in bytes, so every width in these tests is a byte count.
int Chars(std::string_view text) {
    return static_cast<int>(text.size());
}

struct CentreCase {
    std::string first, second, wantFirst, wantSecond;
};

class CentreShorterLineTable : public ::testing::TestWithParam<CentreCase> {};

// For example, "abcdefgh" (8) and "ab" (2) differ by 6, so "ab" gets 3 leading blanks.
TEST_P(CentreShorterLineTable, PadsTheNarrowerLineByHalfTheDifference) {
    const CentreCase& c = GetParam();
    const auto [first, second] = CentreShorterLine(c.first, c.second, Chars);
    EXPECT_EQ(first, c.wantFirst);
    EXPECT_EQ(second, c.wantSecond);
}

// In the third case the widths are equal and neither line is padded.
INSTANTIATE_TEST_SUITE_P(Lines, CentreShorterLineTable,
                         ::testing::Values(CentreCase{"abcdefgh", "ab", "abcdefgh", "   ab"},
                                           CentreCase{"abc", "abcdefgh", "  abc", "abcdefgh"},
                                           CentreCase{"abcd", "abcd", "abcd", "abcd"}));

// Under this width function, adding blanks never changes the measured width. The call must still
// return, and it yields one blank before "ab" rather than the three that byte widths give.
TEST(CentreShorterLine, WidthFunctionIgnoringBlanksCannotHang) {
    const auto ignoresBlanks = [](std::string_view text) {
        return static_cast<int>(text.size() - std::count(text.begin(), text.end(), ' '));
    };
    const auto lines = CentreShorterLine("abcdefgh", "ab", ignoresBlanks);
    EXPECT_EQ(lines.second, " ab");
}

struct RefusalCase {
    std::string fixture;
    std::string wantMessageAfterPath;  // the message text is the path followed by this
};

class LoaderRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A good file is loaded first, so the test also shows that a refused load clears the name, table
// and caption left from it.
TEST_P(LoaderRefusal, RefusesAndForgetsThePreviousFile) {
    LoadedRun run;
    ASSERT_TRUE(run.Load(evaltest::FixturePath("run.dat"), Chars).ok);
    const std::string path = evaltest::FixturePath(GetParam().fixture);

    const LoadOutcome outcome = run.Load(path, Chars);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.messageText, path + GetParam().wantMessageAfterPath);
    EXPECT_EQ(outcome.captionText, "T7");
    EXPECT_FALSE(run.IsLoaded());
    EXPECT_EQ(run.FileName(), "");
    EXPECT_EQ(run.Table(), nullptr);
    // With no file loaded, the caption has no path after the colon.
    EXPECT_EQ(run.FilenameCaption(), "T19:");
}

// "." is a folder. Reading it fails with the same text as a missing file.
INSTANTIATE_TEST_SUITE_P(Files, LoaderRefusal,
                         ::testing::Values(RefusalCase{"missing.dat", "\nT262"},
                                           RefusalCase{"wrong_header.dat",
                                                       "\nT281"},  // header with a trailing blank
                                           RefusalCase{".", "\nT262"}));  // a folder cannot be read

TEST(Loader, EmptyFileCentresTheShorterLineUnderTheLonger) {
    LoadedRun run;
    const std::string path = evaltest::FixturePath("empty.dat");
    const LoadOutcome outcome = run.Load(path, Chars);
    ASSERT_FALSE(outcome.ok);
    // Text 282 reads "Üres" (5 bytes here); the path is longer, so the text gets the blanks.
    const std::string padding((path.size() - 5) / 2, ' ');
    EXPECT_EQ(outcome.messageText, path + "\n\n" + padding + "Üres");
}

// The fixture holds three tick records, all read after the name line.
TEST(Loader, AcceptsAFileAndReadsTheRecordsAfterTheNameLine) {
    LoadedRun run;
    const std::string path = evaltest::FixturePath("run.dat");
    const LoadOutcome outcome = run.Load(path, Chars);
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(run.IsLoaded());
    EXPECT_EQ(run.StudentName(), "Kovács Éva");
    EXPECT_EQ(run.FilenameCaption(), "T19: " + path);
    ASSERT_NE(run.Table(), nullptr);
    EXPECT_EQ(run.Table()->RecordCount(), 3);
    EXPECT_FALSE(run.Table()->HasLeadRecord()) << "the name line holds no values";
}

// Unlike an empty file, a file with only the header and name lines loads, and its name is still
// read.
TEST(Loader, HeaderAndNameOnlyLoads) {
    LoadedRun run;
    EXPECT_TRUE(run.Load(evaltest::FixturePath("header_only.dat"), Chars).ok);
    EXPECT_EQ(run.StudentName(), "Csak Fejléc");
}

}  // namespace
}  // namespace evalcore
