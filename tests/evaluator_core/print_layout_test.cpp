// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_layout.h"

#include <gtest/gtest.h>

#include <tuple>

namespace evalcore {
namespace {

struct PictureCase {
    QSize picture, page, want;
};

class PrintedPictureSizeTable : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PrintedPictureSizeTable, FitsThePageKeepingProportions) {
    EXPECT_EQ(PrintedPictureSize(GetParam().picture, GetParam().page), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintedPictureSizeTable,
    ::testing::Values(PictureCase{{1000, 500}, {3300, 2550}, {3300, 1650}},  // page width limits
                      PictureCase{{400, 500}, {3300, 2550}, {2040, 2550}},   // page height limits
                      PictureCase{{333, 1000}, {3300, 2550}, {849, 2550}},   // 849.15 rounds down
                      PictureCase{{1, 2}, {100, 3}, {2, 3}},                 // 1.5 rounds up
                      PictureCase{{0, 500}, {3300, 2550}, {}}));             // nothing to print

// Every character is 7 units wide, so a test can count where a line breaks.
int SevenEach(std::string_view text) {
    int characters = 0;
    for (const unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return 7 * characters;
}

using Placed = std::vector<std::tuple<int, int, std::string>>;  // x, y, text

std::vector<Placed> Pages(const std::vector<PrintedPage>& pages) {
    std::vector<Placed> placed;
    for (const PrintedPage& page : pages) {
        placed.emplace_back();
        for (const PrintedText& line : page) {
            placed.back().emplace_back(line.topLeft.x(), line.topLeft.y(), line.text);
        }
    }
    return placed;
}

const std::vector<std::pair<std::string, std::string>> kRows = {
    {"Idő", "Üzenet"}, {"0 nap 0 óra", "első"}, {"", "második"}, {"", ""}, {"x", "y"}};

TEST(TablePrintout, ColumnsAt10And280OneLineHeightApart) {
    const auto pages = TablePrintout("Fájl: a.dat", "Napló: Éva", kRows, 20, {600, 800}, SevenEach);
    const std::vector<Placed> want = {{{10, 10, "Fájl: a.dat"},
                                       {10, 30, "Napló: Éva"},
                                       {10, 50, "Idő"},
                                       {280, 50, "Üzenet"},
                                       {10, 70, "0 nap 0 óra"},
                                       {280, 70, "első"},
                                       {280, 90, "második"},
                                       {10, 130, "x"},  // the empty row takes its line
                                       {280, 130, "y"}}};
    EXPECT_EQ(Pages(pages), want);
}

// The log printed only what fitted on one page: the score rows at its end were lost.
TEST(TablePrintout, RowsBelowThePageContinueOnTheNext) {
    // Line height 20, page 100 high: rows at y = 50 and 70; the third would end at 110.
    const auto pages = TablePrintout("Fájl: a.dat", "Napló: Éva", kRows, 20, {600, 100}, SevenEach);
    const std::vector<Placed> want = {
        {{10, 10, "Fájl: a.dat"},
         {10, 30, "Napló: Éva"},
         {10, 50, "Idő"},
         {280, 50, "Üzenet"},
         {10, 70, "0 nap 0 óra"},
         {280, 70, "első"}},
        {{280, 10, "második"}, {10, 50, "x"}, {280, 50, "y"}},
    };
    EXPECT_EQ(Pages(pages), want);
}

TEST(TablePrintout, EmptyRowsAtTheEndStartNoPage) {
    std::vector<std::pair<std::string, std::string>> rows = {{"a", "b"}};
    rows.resize(50);
    const auto pages = TablePrintout("F", "N", rows, 20, {600, 100}, SevenEach);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 4u);
}

// Time and message were printed 6 mm apart on a 1 200 dpi printer and long messages ran off the
// page. Now a message wider than its column goes on under itself.
TEST(TablePrintout, LongMessageGoesOnOnTheNextLine) {
    // Column 1 runs from 280 to 390 on a page 400 wide: 15 characters of 7 units.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1 nap 2 óra", "A reaktor teljesítménye túl nagy"}, {"", "rövid"}};
    const auto pages = TablePrintout("F", "N", rows, 20, {400, 800}, SevenEach);
    const std::vector<Placed> want = {{{10, 10, "F"},
                                       {10, 30, "N"},
                                       {10, 50, "1 nap 2 óra"},
                                       {280, 50, "A reaktor"},
                                       {280, 70, "teljesítménye"},
                                       {280, 90, "túl nagy"},
                                       {280, 110, "rövid"}}};
    EXPECT_EQ(Pages(pages), want);
}

TEST(TablePrintout, RowThatDoesNotFitBelowMovesWholeToTheNextPage) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"", "egy"}, {"", "kettő három négy öt hat"}};  // the second row takes two lines
    const auto pages = TablePrintout("F", "N", rows, 20, {400, 100}, SevenEach);
    const std::vector<Placed> want = {
        {{10, 10, "F"}, {10, 30, "N"}, {280, 50, "egy"}},
        {{280, 10, "kettő három"}, {280, 30, "négy öt hat"}},
    };
    EXPECT_EQ(Pages(pages), want);
}

// Pages after the first had neither the file name, the operator, the column headings nor a
// page number: a loose page could not be told apart from another run's log.
TEST(TablePrintout, EveryPageRepeatsCaptionsAndColumnHeadingsAndIsNumbered) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Idő", "Üzenet"}, {"a", "egy"}, {"b", "kettő"}, {"c", "három négy öt hat"}, {"", ""}};
    // Page 130 high: rows end at 110, the number stands on the line below; 590 - 5 * 7 = 555.
    const auto pages = TablePrintout("F", "N", rows, 20, {600, 130}, SevenEach,
                                     PageFrame{.headingRows = 1, .pageNumbers = true});
    const std::vector<Placed> want = {
        {{10, 10, "F"},
         {10, 30, "N"},
         {10, 50, "Idő"},
         {280, 50, "Üzenet"},
         {10, 70, "a"},
         {280, 70, "egy"},
         {10, 90, "b"},
         {280, 90, "kettő"},
         {555, 110, "1 / 2"}},
        {{10, 10, "F"},
         {10, 30, "N"},
         {10, 50, "Idő"},
         {280, 50, "Üzenet"},
         {10, 70, "c"},
         {280, 70, "három négy öt hat"},
         {555, 110, "2 / 2"}},
    };
    EXPECT_EQ(Pages(pages), want);
}

// A row taller than the room below the repeated lines is continued on the next page, below
// them again, and the table still ends.
TEST(TablePrintout, RowTallerThanAPageGoesOnBelowTheRepeatedLines) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Idő", "Üzenet"}, {"x", "egy kettő három négy öt"}};
    // Column 1 is 110 wide (15 characters): the message takes two lines; the page leaves room
    // for one line below the three repeated lines.
    const auto pages = TablePrintout("F", "N", rows, 20, {400, 100}, SevenEach,
                                     PageFrame{.headingRows = 1, .pageNumbers = false});
    const std::vector<Placed> want = {
        {{10, 10, "F"},
         {10, 30, "N"},
         {10, 50, "Idő"},
         {280, 50, "Üzenet"},
         {10, 70, "x"},
         {280, 70, "egy kettő három"}},
        {{10, 10, "F"}, {10, 30, "N"}, {10, 50, "Idő"}, {280, 50, "Üzenet"}, {280, 70, "négy öt"}},
    };
    EXPECT_EQ(Pages(pages), want);
}

struct WrapCase {
    std::string text;
    int width;
    std::vector<std::string> want;
};

TEST(WrapText, BreaksAtBlanksAndWithinWordsWiderThanTheLine) {
    const WrapCase cases[] = {
        {"", 70, {""}},
        {"  behúzott", 70, {"  behúzott"}},  // leading blanks stay
        {"a  b", 70, {"a  b"}},              // blanks inside a line stay as they are
        {"egy kettő három", 70, {"egy kettő", "három"}},
        {"egy   kettő", 35, {"egy", "kettő"}},          // the blanks at a break go
        {"ééééééé", 21, {"ééé", "ééé", "é"}},           // whole characters
        {"ab ccccccc d", 35, {"ab", "ccccc", "cc d"}},  // the rest of a broken word takes more
        {"xyz", 0, {"x", "y", "z"}},                    // one character a line at least
        {"vége   ", 70, {"vége"}},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.width, SevenEach), c.want) << c.text << " / " << c.width;
    }
}

}  // namespace
}  // namespace evalcore
