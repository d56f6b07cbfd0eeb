// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped full-power snapshot the exercises start from: at xenon and iodine equilibrium, so a
// student who does nothing sees a steady plant, not one still settling from its start-up.
#include <algorithm>
#include <cmath>

#include "console_test_support.h"

namespace {

using console_test::ConsoleFixture;

class FullPowerSnapshotTest : public ConsoleFixture {
  protected:
    // Resumes the snapshot and records each quantity after every one-hour tick for a day.
    void RunADayUntouched() {
        ASSERT_EQ(core.LoadSnapshot(ATOM_ASSETS_DIR "/exercises/teljes_teljesitmeny.sav"), "");
        ASSERT_EQ(core.Model().Plant.TimeStep, 3600);
        host.loops.push_back([&] {
            for (int hour = 0; hour < 24; ++hour) {
                core.Tick();
                const TPlantState& p = core.Model().Plant;
                electric.push_back(p.ElectricPower);
                xenon.push_back(p.Xenon);
                iodine.push_back(p.Iodine);
            }
            core.Stop1Click();
        });
        core.Folytasd1Click();
    }
    // Largest departure from the first value, in per cent of it.
    static double DriftPercent(const std::vector<double>& values) {
        double drift = 0;
        for (double v : values) drift = std::max(drift, std::fabs(v - values.front()));
        return drift / values.front() * 100;
    }
    std::vector<double> electric, xenon, iodine;
};

TEST_F(FullPowerSnapshotTest, ADayWithoutOperatorActionKeepsTheElectricPowerWithinOnePerCent) {
    RunADayUntouched();
    ASSERT_EQ(electric.size(), 24u);
    EXPECT_GT(electric.front(), 400);  // full power, not a plant that has already run down
    EXPECT_LT(DriftPercent(electric), 1.0);
}

TEST_F(FullPowerSnapshotTest, XenonAndIodineAreAtTheirEquilibrium) {
    // Before they were, the xenon grew by a fifth and the power fell by a quarter in 8 hours.
    RunADayUntouched();
    ASSERT_EQ(xenon.size(), 24u);
    EXPECT_LT(DriftPercent(xenon), 1.0);
    EXPECT_LT(DriftPercent(iodine), 1.0);
}

}  // namespace
