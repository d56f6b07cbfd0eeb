// SPDX-License-Identifier: GPL-3.0-or-later
// The reactivity balance as the console shows it: the window's rows and bars, and the balance
// terms as trend quantities, live and read back from the run file.
#include "reactivity_page.h"

#include <cmath>
#include <string>
#include <vector>

#include "console_test_support.h"
#include "reactivity_texts.h"
#include "readout_table.h"
#include "trend_history.h"
#include "trend_presets.h"
#include "trend_quantities.h"

namespace {

using console::BuildReactivityPage;
using console::ReactivityPage;

// Before each test the catalogue is switched to ATOM_ASSETS_DIR/ZAV.ini, so the expected row names
// are the Hungarian texts unless a test loads another catalogue.
class ReactivityPageTest : public ::testing::Test {
  protected:
    void SetUp() override { UseCatalogueFile(ATOM_ASSETS_DIR "/ZAV.ini"); }
};

// Only the terms are set; every other member of the balance keeps its default, so each test
// controls exactly what BuildReactivityPage sees.
ReactivityBalance Balance(std::array<double, kReactivityTermCount> terms) {
    ReactivityBalance balance;
    balance.terms = terms;
    return balance;
}

// Each term is a fraction of k, shown as per cent and pcm: 0.1 gives "10.000 %" and "10000.0 pcm".
// The last row is the sum: 0.1 + 0.0375 - 0.03 - 0.1375 - 0.0015 - 0.002 = -0.0335, shown as
// -3.350 %.
TEST_F(ReactivityPageTest, RowsAreTheTermsThenTheSumInPercentAndPcm) {
    const ReactivityPage page =
        BuildReactivityPage(Balance({0.1, 0.0375, -0.03, -0.1375, -0.0015, -0.002}));
    const std::vector<std::string> names = {"Szabályozó rudak",
                                            "Bór",
                                            "Xenon",
                                            "Teljesítmény-visszacsatolás",
                                            "Túlhevülés (a zóna vize 300 °C fölött)",
                                            "Kiégés",
                                            "Összesen (k - 1)"};
    const std::vector<std::string> values = {"10.000 % (10000.0 pcm)", "3.750 % (3750.0 pcm)",
                                             "-3.000 % (-3000.0 pcm)", "-13.750 % (-13750.0 pcm)",
                                             "-0.150 % (-150.0 pcm)",  "-0.200 % (-200.0 pcm)",
                                             "-3.350 % (-3350.0 pcm)"};
    ASSERT_EQ(page.rows.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(page.rows[i].name, names[i]) << i;
        EXPECT_EQ(page.rows[i].valueText, values[i]) << i;
    }
    // One scale for all bars: the largest row (13.75 %) fits in 20 %.
    EXPECT_EQ(page.scalePercent, 20);
    EXPECT_EQ(page.scaleText, "±20 %");
    // A bar's length is its signed per cent over the common scale: 10 / 20 = 0.5, and negative
    // terms give negative lengths.
    EXPECT_DOUBLE_EQ(page.rows[0].length, 0.5);
    EXPECT_DOUBLE_EQ(page.rows[3].length, -13.75 / 20);
    EXPECT_DOUBLE_EQ(page.rows[6].length, -3.35 / 20);
}

// Each pair is the largest row in per cent and the scale expected for it. A value already on a
// step keeps it (2 stays 2, 10 stays 10), zero still gets the smallest scale of 1, and NaN gives
// 1e12.
TEST_F(ReactivityPageTest, ScaleIsTheNextStepOfOneTwoFive) {
    const std::vector<std::pair<double, double>> cases = {
        {0, 1},  {0.2, 1}, {1, 1},   {1.01, 2}, {2, 2},       {2.5, 5},
        {7, 10}, {10, 10}, {13, 20}, {45, 50},  {100.5, 200}, {std::nan(""), 1e12},
    };
    for (const auto& [largest, scale] : cases)
        EXPECT_EQ(console::BalanceScale(largest), scale) << largest;
}

// The text rounds -1e-10 to "0.000" and drops the minus sign, while the bar keeps the unrounded
// value: -1e-8 per cent over a scale of 1.
TEST_F(ReactivityPageTest, ZeroShowsWithoutSign) {
    const ReactivityPage page = BuildReactivityPage(Balance({-0.0000000001, 0, 0, 0, 0, 0}));
    EXPECT_EQ(page.rows[0].valueText, "0.000 % (0.0 pcm)");
    EXPECT_EQ(page.rows[0].length, -0.0000000001 * 100);
}

TEST_F(ReactivityPageTest, BeforeTheFirstStartEveryTermIsZero) {
    // A console's model before its first Start has no fuel factor yet (0): not a burnt core.
    const PlantModel unstarted;
    for (const console::BalanceRow& row : BuildReactivityPage(unstarted).rows) {
        EXPECT_EQ(row.percent, 0) << row.name;
        EXPECT_EQ(row.length, 0) << row.name;
    }
    // After PlantStartUp a burn-up of 0.01 alone must move the total to -1 %, so the test expects
    // every other term to be zero at this point.
    PlantModel started;
    started.Plant.TimeStep = 60;
    PlantStartUp(started);
    started.Plant.Uranium = 0.99;
    EXPECT_NEAR(BuildReactivityPage(started).rows.back().percent, -1, 1e-12);
}

// Only the catalogue changes; the same all-zero balance now yields English names for the first and
// the last row.
TEST_F(ReactivityPageTest, EnglishRowsComeFromTheEnglishCatalogue) {
    UseCatalogueFile(ATOM_ASSETS_DIR "/ZAV_en.ini");
    const ReactivityPage page = BuildReactivityPage(Balance({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(page.rows.front().name, "Control rods");
    EXPECT_EQ(page.rows.back().name, "Total (k - 1)");
}

// Each balance quantity's key must map back to the same index, and no readout tag may contain a
// balance key anywhere in it, or a run file's lines could be taken for the wrong quantity.
TEST(TrendQuantities, BalanceKeysRoundTripAndStayApartFromTheReadouts) {
    for (std::size_t i = 0; i < console::kBalanceTrendCount; ++i) {
        const std::size_t quantity = console::kFirstBalanceTrend + i;
        EXPECT_TRUE(console::IsBalanceTrend(quantity));
        EXPECT_EQ(console::BalanceTrendOfKey(console::BalanceTrendKey(quantity)), quantity);
        for (const runfile::Readout& readout : runfile::kReadouts)
            EXPECT_EQ(readout.tag.find(console::BalanceTrendKey(quantity)), std::string::npos);
    }
    EXPECT_FALSE(console::IsBalanceTrend(runfile::ReadoutIndex("RR")));
    // kTrendQuantityCount is one past the last trend quantity, so it must not count as a balance
    // trend.
    EXPECT_FALSE(console::IsBalanceTrend(console::kTrendQuantityCount));
    EXPECT_EQ(console::BalanceTrendOfKey("WW"), std::nullopt);
    // A balance quantity is chosen as a readout is.
    using V = std::vector<std::size_t>;
    // Switching a balance quantity on appends it after the choice already made, here after readout
    // 1.
    EXPECT_EQ(console::ToggledTrendChoice({1}, console::kFirstBalanceTrend, true),
              V({1, console::kFirstBalanceTrend}));
}

class BalanceTrendOfARun : public console_test::ConsoleFixture {
  protected:
    // Start with the pumps on, the rods a little out and the boron a little lowered; ticks,
    // then Stop.
    void Run(int ticks, bool testMode) {
        // Each call of Run starts a new run after a stopped one, and the console asks before that;
        // the single yes answers that question.
        host.answers = {true};  // a new run after a stopped one
        StartRun(testMode, [this, ticks] {
            for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
            PlantModel& m = core.Model();
            m.Plant.ControlRod = 0.05;  // +0.5 %: k = 1.005, a slow rise
            m.Plant.Boron = 0.9999;
            for (int i = 0; i < ticks; ++i) core.Tick();
            core.Stop1Click();
        });
    }
    // The quantity right after the last term holds the total, so the sum is read at
    // kFirstBalanceTrend + kReactivityTermCount.
    static double Sum(const console::TrendHistory& history) {
        return history.Values(console::kFirstBalanceTrend + kReactivityTermCount).back();
    }
};

TEST_F(BalanceTrendOfARun, TrendsAreTheBalanceInPercentAndReadBackAlike) {
    // The same fixture runs twice, first without a run file and then with one; the second start is
    // why Run supplies an answer.
    for (const bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "not recorded" : "recorded");
        Run(20, testMode);
        const console::TrendHistory& live = core.Trends();
        const ReactivityBalance model = ReactivityBalanceOf(core.Model());
        for (std::size_t i = 0; i < kReactivityTermCount; ++i) {
            // From the model's own numbers, or from the numbers the run file records, whose
            // last digits (0.01 % of fuel, 0.0001 of boron) the terms may differ by.
            const double allowed = testMode ? 1e-9 : 0.006;
            EXPECT_NEAR(live.Values(console::kFirstBalanceTrend + i).back(),
                        InPercent(model.terms[i]), allowed)
                << i;
        }
        // The total allows more than one term does, because the rounding errors of all terms add
        // up in it.
        EXPECT_NEAR(Sum(live), InPercent(model.Sum()), testMode ? 1e-9 : 0.02);
        // The rods term follows the control rod setting of 0.05, that is about 0.5 %.
        EXPECT_NEAR(live.Values(console::kFirstBalanceTrend).back(), 0.5, 1e-3);
        // A test-mode run writes no run file, so there is nothing to read back.
        if (testMode) continue;
        // The trends rebuilt from the run file must equal the live ones exactly, not just within a
        // tolerance.
        const console::TrendHistory read = console::ReadTrendHistory(core.RunFileName());
        for (std::size_t i = 0; i < console::kBalanceTrendCount; ++i)
            EXPECT_EQ(read.Values(console::kFirstBalanceTrend + i),
                      live.Values(console::kFirstBalanceTrend + i))
                << i;
    }
}

}  // namespace
