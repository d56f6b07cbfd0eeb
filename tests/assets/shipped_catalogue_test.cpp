// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "language.h"
#include "readout_table.h"
#include "run_control.h"

namespace {

// Every catalogue number the console looks up.
const std::vector<int> kConsoleNumbers = {
    1,   2,   4,   5,   6,   7,   9,   10,  11,  12,  13,  17,  31,  40,  41,  42,  49,  51,  52,
    53,  60,  61,  62,  63,  64,  65,  66,  67,  68,  109, 110, 111, 112, 119, 120, 200, 235, 254,
    256, 257, 258, 259, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 301,
    302, 303, 304, 305, 306, 307, 308, 309, 310, 312, 323, 328, 329, 337, 339, 340, 341, 349, 352,
    354, 355, 362, 363, 364, 371, 372, 389, 401, 402, 406, 407, 500, 501, 502, 503, 504, 505, 506,
    507, 508, 510, 512, 520, 523, 528, 529, 530, 534, 535, 536, 537, 539, 540, 550, 551, 552, 553,
    557, 559, 560, 563, 564, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582, 583, 584,
    585, 586, 587, 588, 589, 590, 591, 592, 593, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609,
    610, 650, 651, 652, 653, 654, 720, 721, 820, 821, 822, 823, 824, 825, 826, 827, 828, 829, 830,
    831, 832, 833, 834, 835, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845, 846, 847, 848, 849};

// Every catalogue number the evaluator looks up.
const std::vector<int> kEvaluatorNumbers = {
    1,   3,   5,   7,   8,   11,  14,  15,  16,  19,  21,  54,  55,  56,  57,
    109, 110, 111, 113, 114, 115, 201, 202, 227, 229, 262, 281, 282, 301, 302,
    303, 304, 305, 306, 307, 308, 309, 310, 311, 313, 314, 315, 316, 323, 328,
    329, 337, 339, 340, 349, 352, 362, 363, 364, 371, 372, 385, 389, 390};

// The evaluator's warning about a damaged run file: its caption and its texts.
const std::vector<int> kEvaluatorDamageNumbers = {6, 700, 701, 702};

// The evaluator's window menu: closing and minimising a curve window.
const std::vector<int> kEvaluatorWindowNumbers = {800, 801};

// The evaluator's curve cursors, units and comparison with a second run.
const std::vector<int> kEvaluatorCurveNumbers = {235, 760, 761, 762, 763, 764, 765, 766,
                                                 767, 768, 769, 770, 771, 772, 773, 774};

// Both programs' language menu, the texts that were design literals, and the description
// loader's refusals.
const std::vector<int> kLanguageNumbers = {860, 861, 862, 863, 864, 865, 866, 867, 868, 869, 870,
                                           871, 872, 873, 874, 875, 876, 877, 878, 879, 880};

// The evaluator's class grading: headings, endings, the grade window.
const std::vector<int> kGradeNumbers = {900, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911,
                                        912, 913, 914, 915, 916, 917, 918, 919, 920, 921, 922, 923,
                                        924, 925, 926, 927, 928, 929, 930, 931, 932, 933};

// The console's exercises: loading, refusals, malfunctions, objectives (1040 to 1042 in the
// evaluator's log as well).
const std::vector<int> kExerciseNumbers = {
    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
    1015, 1016, 1017, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031,
    1032, 1033, 1034, 1035, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1400, 1401, 1402};
// The console's trend windows, their titles and the legend of their charts.
const std::vector<int> kTrendNumbers = {1100, 1101, 1102, 1103, 1104, 1105, 1106,
                                        1107, 1108, 1109, 1110, 1111, 1112, 1300};
// The console's resume: a run file another console writes, an ended run, a value out of range.
const std::vector<int> kResumeNumbers = {1250, 1251, 1252};

// The evaluator at full scale: minutes, grading progress, number formats, printed tables.
const std::vector<int> kEvaluatorScaleNumbers = {1350, 1351, 1352, 1353, 1354, 1355};

// The console's question before Start leaves a run, its save notice and the refusals while
// the primary flow is starting.
const std::vector<int> kConsoleSessionNumbers = {1200, 1201, 1202, 1203};

// The web pages' own texts: the runs page, the key help (tools/web_site/web_texts.py).
const std::vector<int> kWebNumbers = {1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509,
                                      1510, 1511, 1512, 1513, 1514, 1515, 1516, 1517, 1518, 1519};
// The web page's menus, trend windows and information pages.
const std::vector<int> kWebExtrasNumbers = {1540, 1541, 1542, 1543, 1544};

// The console's reactivity balance: its menu, window, terms and trend names.
const std::vector<int> kReactivityBalanceNumbers = {1470, 1471, 1472, 1473, 1474, 1475, 1476,
                                                    1477, 1478, 1479, 1480, 1481, 1482};

// Exercises in words: objective sentences and their parts, live states, malfunctions in force,
// the score's parts (both programs), the exercise window's menu item.
const std::vector<int> kExerciseGoalNumbers = {
    1430, 1431, 1432, 1433, 1434, 1435, 1436, 1437, 1438, 1439, 1440, 1441, 1442, 1443, 1444,
    1445, 1446, 1447, 1448, 1449, 1450, 1451, 1452, 1453, 1454, 1455, 1456, 1457, 1458, 1459};

class ShippedCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { UseCatalogueFile(std::string(ATOM_ASSETS_DIR) + "/ZAV.ini"); }
};

TEST_F(ShippedCatalogueTest, EveryNumberBothProgramsUseHasAText) {
    std::set<int> numbers(kConsoleNumbers.begin(), kConsoleNumbers.end());
    numbers.insert(kEvaluatorNumbers.begin(), kEvaluatorNumbers.end());
    numbers.insert(kEvaluatorDamageNumbers.begin(), kEvaluatorDamageNumbers.end());
    numbers.insert(kEvaluatorWindowNumbers.begin(), kEvaluatorWindowNumbers.end());
    numbers.insert(kEvaluatorCurveNumbers.begin(), kEvaluatorCurveNumbers.end());
    numbers.insert(kLanguageNumbers.begin(), kLanguageNumbers.end());
    numbers.insert(kGradeNumbers.begin(), kGradeNumbers.end());
    numbers.insert(kExerciseNumbers.begin(), kExerciseNumbers.end());
    numbers.insert(kTrendNumbers.begin(), kTrendNumbers.end());
    numbers.insert(kEvaluatorScaleNumbers.begin(), kEvaluatorScaleNumbers.end());
    numbers.insert(kResumeNumbers.begin(), kResumeNumbers.end());
    numbers.insert(kConsoleSessionNumbers.begin(), kConsoleSessionNumbers.end());
    numbers.insert(kWebNumbers.begin(), kWebNumbers.end());
    numbers.insert(kWebExtrasNumbers.begin(), kWebExtrasNumbers.end());
    numbers.insert(kReactivityBalanceNumbers.begin(), kReactivityBalanceNumbers.end());
    numbers.insert(kExerciseGoalNumbers.begin(), kExerciseGoalNumbers.end());
    for (int n : numbers) {
        const std::string text = CatalogueText(n);
        EXPECT_NE(text, "None") << "message " << n;
        EXPECT_FALSE(text.empty()) << "message " << n;
    }
}

// The catalogue numbers the tables of readouts, languages and speeds name.
std::set<int> TableNumbers() {
    std::set<int> numbers;
    for (const runfile::Readout& readout : runfile::kReadouts) {
        numbers.insert(readout.captionKeys.begin(), readout.captionKeys.end());
        numbers.insert(readout.titleKeys.begin(), readout.titleKeys.end());
        numbers.insert(readout.menuEntry.unitKey);
    }
    for (const LanguageRow& row : kLanguages) numbers.insert({row.menuText, row.csvText});
    for (const console::TickSpeed& speed : console::kTickSpeeds) numbers.insert(speed.menuText);
    numbers.erase(0);  // unused
    return numbers;
}

// N of a line `inline constexpr int kName = N;` (after leading blanks); empty for other lines.
std::optional<int> NamedNumber(const std::string& line) {
    const std::string start = "inline constexpr int k";
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || line.compare(at, start.size(), start) != 0) return {};
    const std::size_t equals = line.find(" = ", at + start.size());
    if (equals == std::string::npos) return {};
    const std::size_t digits = equals + 3;
    const std::size_t end = line.find_first_not_of("0123456789", digits);
    if (end == digits || end == std::string::npos || line[end] != ';') return {};
    return std::stoi(line.substr(digits, end - digits));
}

// The headers that name catalogue numbers, read as text: a number named there is a number the
// code looks up.
std::set<int> NamedNumbers() {
    const char* headers[] = {"console/core/console_texts.h", "console/core/trend_texts.h",
                             "console/core/reactivity_texts.h", "catalogue/language_menu.h",
                             "catalogue/file_error.h"};
    std::set<int> numbers;
    for (const char* header : headers) {
        std::ifstream in(std::string(ATOM_SOURCE_DIR) + "/" + header);
        EXPECT_TRUE(in) << header;
        for (std::string line; std::getline(in, line);)
            if (const std::optional<int> number = NamedNumber(line)) numbers.insert(*number);
    }
    return numbers;
}

TEST(ShippedCatalogues, EveryNamedNumberHasATextInEveryLanguage) {
    const std::set<int> numbers = NamedNumbers();
    EXPECT_GT(numbers.size(), 100u);  // the headers were found and read
    for (const LanguageRow& row : kLanguages) {
        UseCatalogueFile(std::string(ATOM_ASSETS_DIR) + "/" +
                         LocalisedFileName("ZAV.ini", row.language));
        for (int n : numbers) {
            const std::string text = CatalogueText(n);
            EXPECT_NE(text, "None") << row.code << " message " << n;
            EXPECT_FALSE(text.empty()) << row.code << " message " << n;
        }
    }
    UseCatalogueFile("");
}

TEST(ShippedCatalogues, EveryNumberOfTheTablesHasATextInEveryLanguage) {
    for (const LanguageRow& row : kLanguages) {
        UseCatalogueFile(std::string(ATOM_ASSETS_DIR) + "/" +
                         LocalisedFileName("ZAV.ini", row.language));
        for (int n : TableNumbers()) {
            const std::string text = CatalogueText(n);
            EXPECT_NE(text, "None") << row.code << " message " << n;
            EXPECT_FALSE(text.empty()) << row.code << " message " << n;
        }
    }
    UseCatalogueFile("");
}

TEST_F(ShippedCatalogueTest, CampaignEndIsRecordedAsTheModelWritesIt) {
    // The console records the model's fixed campaign-end text through message 880.
    EXPECT_EQ(CatalogueText(880), "Vége a kampánynak, le kell állni !");
}

TEST_F(ShippedCatalogueTest, AccentedLettersSurviveTheFileEncoding) {
    // Fails when the file is saved in any encoding but Windows-1250 (ő and ű are not Latin-1).
    EXPECT_EQ(CatalogueText(15), "Betűválasztás");
    EXPECT_EQ(CatalogueText(601), "Gőzfejlesztő");
}

TEST_F(ShippedCatalogueTest, CurveUnitsSurviveTheFileEncoding) {
    EXPECT_EQ(CatalogueText(760), "°C");
    EXPECT_EQ(CatalogueText(763), "%");
    EXPECT_EQ(CatalogueText(772), "Összehasonlítás...");
}

TEST_F(ShippedCatalogueTest, ShutdownWarningHasARecordablePart) {
    // The close check records message 17 up to its first "!" as a line of its own.
    const std::string text = CatalogueText(17);
    const std::size_t bang = text.find('!');
    ASSERT_NE(bang, std::string::npos);
    EXPECT_GT(bang, 0u);
    EXPECT_NE(text[0], '&');
}

TEST_F(ShippedCatalogueTest, UntaggedRunFileLinesCannotBeMistakenForTaggedOnes) {
    // Message 62 is written as a run-file line without a tag; a leading "&" or "#" would make
    // readers take it for a tagged or header line.
    const std::string stopNotice = CatalogueText(62);
    ASSERT_FALSE(stopNotice.empty());
    EXPECT_NE(stopNotice[0], '&');
    EXPECT_NE(stopNotice[0], '#');
}

TEST_F(ShippedCatalogueTest, WindowTitleKeepsTheBlankBeforeTheAppendedName) {
    // The console appends the operator's name directly to text 200.
    const std::string title = CatalogueText(200);
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title.back(), ' ');
    EXPECT_NE(title.front(), '"');
}

TEST_F(ShippedCatalogueTest, OpenDialogFilterComesInDescriptionPatternPairs) {
    std::vector<std::string> parts;
    std::stringstream filter(CatalogueText(229));
    for (std::string part; std::getline(filter, part, '|');) parts.push_back(part);
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(parts.size() % 2, 0u);
    EXPECT_EQ(parts[1], "*.dat");
}

}  // namespace
