// SPDX-License-Identifier: GPL-3.0-or-later
// What --grade writes: numbers in the interface language's format, control characters of names
// shown as pictures, an empty run file graded as empty.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue.h"
#include "class_grades.h"
#include "language.h"
#include "test_support.h"

namespace evalcore {
namespace {

using evaltest::RunArgs;

// Builds a run file with two tick records, at hour 0 and hour 5, and an end block. The second
// record carries 1300.25, so the graded row holds a value with a decimal part whose separator the
// tests can check.
std::string OneRunFile(const std::string& fileName, const std::string& operatorName) {
    return evaltest::WriteTempRunFile(
        fileName, {"#~~~ZAV-II~~~#", operatorName, "&--------------------------------------&",
                   "&IDO& 0 DDD 0 HHH", "&Bo& 9.36", "&WW& 1200.50",
                   "&--------------------------------------&", "&IDO& 0 DDD 5 HHH", "&Bo& 9.36",
                   "&WW& 1300.25", "&GWS& 16.70", "&SCO& 12"});
}

// Restores Hungarian, the tests' language, when a test has switched.
struct InLanguage {
    // The destructor sets Hungarian back even when an ASSERT leaves the test early, so later tests
    // in the binary still see Hungarian separators.
    explicit InLanguage(Language language) { UseLanguage(language); }
    ~InLanguage() { UseLanguage(Language::Hungarian); }
};

TEST(GradeNumbers, FollowTheInterfaceLanguageUnlessALocaleIsGiven) {
    const std::string path = OneRunFile("numbers.dat", "Kovacs");
    {
        // Inside this block English is the interface language: fields are separated by ',' and
        // decimals use '.', with no ';' anywhere.
        InLanguage english(Language::English);
        const evaltest::Output csv = RunArgs({"--grade", path});
        ASSERT_EQ(csv.code, 0) << csv.err;
        // The output must not begin with the UTF-8 byte order mark EF BB BF.
        EXPECT_FALSE(csv.out.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
        EXPECT_NE(csv.out.find("Kovacs,numbers.dat,1,"), std::string::npos) << csv.out;
        EXPECT_NE(csv.out.find(",1300.25,"), std::string::npos) << "'.' decimals";
        EXPECT_EQ(csv.out.find(';'), std::string::npos);
        // An explicit --locale hu overrides the English interface, so fields are separated by ';'
        // again.
        const evaltest::Output hu = RunArgs({"--grade", path, "--locale", "hu"});
        EXPECT_NE(hu.out.find("Kovacs;numbers.dat;1;"), std::string::npos) << "--locale wins";
        // --csv exports quantities rather than grades, and it follows the same English number
        // format.
        const evaltest::Output quantities = RunArgs({"--csv", path});
        EXPECT_NE(quantities.out.find(",9.36,"), std::string::npos) << quantities.out;
    }
    // The block's InLanguage is gone, so Hungarian is back: ';' between fields and ',' for
    // decimals, so 1300.25 is written as 1300,25.
    const evaltest::Output hungarian = RunArgs({"--grade", path});
    EXPECT_NE(hungarian.out.find("Kovacs;numbers.dat;1;"), std::string::npos);
    EXPECT_NE(hungarian.out.find(";1300,25;"), std::string::npos);
    // The reverse override: English number format while the interface stays Hungarian.
    const evaltest::Output english = RunArgs({"--grade", path, "--locale", "en"});
    EXPECT_NE(english.out.find(",1300.25,"), std::string::npos);
}

TEST(GradeNames, ControlCharactersAreShownAsPictures) {
    // Both the file name and the operator name hold terminal escape sequences: a title set ended
    // by BEL, and a colour change.
    const std::string path = OneRunFile("esc\x1b]0;title\x07.dat", "Evil\x1b[31mRed");
    // A file that is not a run file is refused, and its name is reported on stderr.
    const std::string refused = evaltest::WriteTempRunFile("junk\x1b[2J.dat", {"not a run file"});
    for (const char* format : {"csv", "html"}) {
        // The refused file does not fail the run (exit code 0). Raw ESC and BEL must reach neither
        // stream. Each is shown as its control picture, UTF-8 E2 90 9B for ESC and E2 90 87 for
        // BEL, and the characters around them stay unchanged.
        const evaltest::Output out = RunArgs({"--grade", path, refused, "--format", format});
        ASSERT_EQ(out.code, 0) << out.err;
        EXPECT_EQ(out.out.find('\x1b'), std::string::npos) << format;
        EXPECT_EQ(out.out.find('\x07'), std::string::npos) << format;
        EXPECT_EQ(out.err.find('\x1b'), std::string::npos) << out.err;
        EXPECT_NE(out.out.find("Evil\xE2\x90\x9B[31mRed"), std::string::npos) << "ESC as ␛";
        EXPECT_NE(out.out.find("esc\xE2\x90\x9B]0;title\xE2\x90\x87.dat"), std::string::npos);
        EXPECT_NE(out.err.find("junk\xE2\x90\x9B[2J.dat"), std::string::npos) << out.err;
    }
}

// A file with only the header and name lines grades as Empty. A file with a tick record but no end
// block grades as Interrupted.
TEST(GradeEnding, HeaderOnlyFileIsEmptyNotInterrupted) {
    const std::string path =
        evaltest::WriteTempRunFile("empty_run.dat", {"#~~~ZAV-II~~~#", "Teszt"});
    const ClassGrades grades = GradeFiles({path});
    ASSERT_EQ(grades.rows.size(), 1u);
    EXPECT_EQ(grades.rows[0].summary.ending, RunEnding::Empty);
    EXPECT_EQ(EndingText(RunEnding::Empty), CatalogueText(1354));
    const std::string crashed = evaltest::WriteTempRunFile(
        "crashed.dat", {"#~~~ZAV-II~~~#", "Teszt", "&IDO& 0 DDD 0 HHH", "&WW& 1.00"});
    EXPECT_EQ(GradeFiles({crashed}).rows[0].summary.ending, RunEnding::Interrupted);
}

TEST(GradeEnding, FileCutInsideItsLastLineSaysSoInTheTable) {
    const std::string path = evaltest::WriteTempRunFile(
        "cut.dat", {"#~~~ZAV-II~~~#", "Teszt", "&IDO& 0 DDD 0 HHH", "&WW& 1.00"});
    {
        // Appends bytes without a line end, so the file ends inside a line.
        std::ofstream append(path, std::ios::binary | std::ios::app);
        append << "&WW& 2";  // no line end: an interrupted write
    }
    const evaltest::Output csv = RunArgs({"--grade", path, "--locale", "c"});
    ASSERT_EQ(csv.code, 0) << csv.err;
    // The ending's text is followed by the incomplete-line text in parentheses, in both the CSV
    // and the HTML table.
    EXPECT_NE(csv.out.find("T919 (T700)"), std::string::npos) << csv.out;
    const evaltest::Output html = RunArgs({"--grade", path, "--format", "html"});
    EXPECT_NE(html.out.find("T919 (T700)"), std::string::npos);
}

// Thumbnails each scaled to their own maximum made 599 MW and 1461 MW look alike.
TEST(GradeHtml, PicturesShareOneScaleAndThePageNamesItsLanguage) {
    const std::string low = OneRunFile("low.dat", "Alacsony");  // up to 1300.25 MW
    // The peak is 2600 MW, twice the low file's 1300.25 MW.
    const std::string high = evaltest::WriteTempRunFile(
        "high.dat", {"#~~~ZAV-II~~~#", "Magas", "&IDO& 0 DDD 0 HHH", "&WW& 2600.00",
                     "&IDO& 0 DDD 1 HHH", "&WW& 100.00"});
    const evaltest::Output page = RunArgs({"--grade", low, high, "--format", "html"});
    ASSERT_EQ(page.code, 0) << page.err;
    EXPECT_NE(page.out.find("<html lang=\"hu\">"), std::string::npos);
    // Counts the axis labels reading 2600 MW. Two labels mean the low file's picture is also drawn
    // up to the class maximum, not up to its own 1300.25.
    std::size_t labels = 0;
    for (std::size_t at = 0; (at = page.out.find(">2600 MW</text>", at)) != std::string::npos; ++at)
        ++labels;
    EXPECT_EQ(labels, 2u) << "both pictures on the class's scale";
    // The lang attribute of the page follows the interface language.
    InLanguage english(Language::English);
    EXPECT_NE(RunArgs({"--grade", low, "--format", "html"}).out.find("<html lang=\"en\">"),
              std::string::npos);
}

}  // namespace
}  // namespace evalcore
