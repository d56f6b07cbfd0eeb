#include "print_layout.h"

#include <gtest/gtest.h>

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

TEST(TablePrintout, LinesOneLineHeightApartAndOnlyThoseThatFit) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Idő", "Üzenet"}, {"0 nap 0 óra", "első"}, {"", "második"}, {"", ""}, {"x", "y"}};
    // Line height 20, page 100 high: rows start at y = 50, 70, 90 (the last one does not fit).
    const auto lines = TablePrintout("Fájl: a.dat", "Napló: Éva", rows, 20, 100);
    std::vector<std::tuple<int, int, std::string>> got;
    for (const auto& line : lines) got.emplace_back(line.topLeft.x(), line.topLeft.y(), line.text);
    const std::vector<std::tuple<int, int, std::string>> want = {
        {10, 10, "Fájl: a.dat"}, {10, 30, "Napló: Éva"},  {10, 50, "Idő"},
        {280, 50, "Üzenet"},     {10, 70, "0 nap 0 óra"}, {280, 70, "első"}};
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace evalcore
