// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout_table.h"

#include <gtest/gtest.h>

#include <string>

namespace runfile {
namespace {

// A plant state with a different value in every field a readout reads.
PlantModel DistinctState() {
    PlantModel m;
    TPlantState& p = m.Plant;
    // The model holds fractions here that the readouts show as percentages, e.g. 0.1234 as "&Co&
    // 12.34" and 0.015 as "&PG&  1.50".
    p.ControlRod = 0.1234;
    p.Boron = 0.9625;
    p.Uranium = 0.74;
    // Xenon 123456 shows as 1234.56, a hundredth of the stored value.
    p.Xenon = 123456;
    p.ThermalPower = 1375.004;
    p.PrimaryFlow = 8800;
    p.PrimarySteam = 0.015;
    p.T1 = 265.5;
    p.T2 = 290.25;
    p.Q1 = 1370.5;
    p.Reactivity = -0.0012;
    p.Flux = 1375.12345;
    p.T3 = 40.5;
    p.T4 = 258.75;
    p.SecondarySteam = 0.5;
    p.Turbines[0].Value = 250;
    p.Turbines[1].Value = 125.5;
    p.Q2 = 1360.25;
    p.T5 = 25;
    p.T6 = 33.5;
    p.TertiaryFlow = 38000;
    p.Q3 = 900;
    p.Generators[0].Value = 230.5;
    p.Generators[1].Value = 229.5;
    p.ElectricPower = 460;
    // Produced energy 1500 shows as "&GWS&  1.50", a thousandth.
    m.ProducedEnergy = 1500;
    for (std::size_t i = 0; i < m.AlarmLimits.size(); ++i) m.AlarmLimits[i] = 1000.0 + i;
    return m;
}

TEST(ReadoutTableTest, EveryReadoutShowsItsOwnQuantityInRecordOrder) {
    const PlantModel m = DistinctState();
    // Derived readouts: &DT& is T2 − T1, 290.25 − 265.5 = 24.75; &HAT& 33.82 is 460 over 460 + 900
    // as a percentage, the same rule by which 100 and 300 give 25.00 below. Thermal power 1375.004
    // is rounded and padded to "&WW&  1375.00".
    const char* const expected[] = {
        "&Co& 12.34",   "&Bo& 9.625",   "&Ur& 74.00",   "&Xe& 1234.56", "&WW&  1375.00",
        "&PV& 8800.00", "&PG&  1.50",   "&T1& 265.50",  "&T2& 290.25",  "&DT& 24.75",
        "&Q1& 1370.50", "&RR& -0.0012", "&FL& 1375.12", "&T3& 40.50",   "&T4& 258.75",
        "&SG& 50.00",   "&SV1& 250.00", "&SV2& 125.50", "&Q2& 1360.25", "&T5& 25.00",
        "&T6& 33.50",   "&V3& 38000.0", "&Q3& 900.00",  "&G1& 230.50",  "&G2& 229.50",
        "&EL& 460.00",  "&HAT& 33.82",  "&GWS&  1.50",
    };
    // Asserting the sizes match first keeps the loop from reading past expected when a readout is
    // added or removed.
    ASSERT_EQ(std::size(expected), kReadouts.size());
    for (std::size_t i = 0; i < kReadouts.size(); ++i) {
        // Each tag carries its trailing blank and ReadoutText pads the number to the readout's
        // width, so the joined text is the record line.
        EXPECT_EQ(std::string(kReadouts[i].tag) + ReadoutText(kReadouts[i], m), expected[i]);
    }
}

TEST(ReadoutTableTest, EfficiencyWithoutAnyPowerIsTheFixedText) {
    struct Case {
        double electric, q3;
        std::string text;
    };
    // Both cases whose sum is zero, 0 + 0 and 5 + -5, give the bare "0.00"; zero electric power
    // with Q3 900 is a computed 0 % and is padded to width five.
    const Case cases[] = {
        {0, 0, "0.00"},  // cold plant: no padding to the field width
        {5, -5, "0.00"},
        {0, 900, " 0.00"},
        {100, 300, "25.00"},
    };
    const Readout& efficiency = kReadouts[ReadoutIndex("HAT")];
    for (const Case& c : cases) {
        PlantModel m;
        m.Plant.ElectricPower = c.electric;
        m.Plant.Q3 = c.q3;
        EXPECT_EQ(ReadoutText(efficiency, m), c.text) << c.electric << " " << c.q3;
    }
}

TEST(ReadoutTableTest, LampsCompareTheirOwnThresholds) {
    // Alarm limit i is 1000 + i in DistinctState, so each red threshold shows which limit it reads.
    struct Case {
        const char* lamp;
        double red, yellow, green, value;
    };
    // Cases follow kReadouts order, one per readout with a lamp; reds above 1000 read alarm
    // limits, so 1001 is limit 1 and the electric-power red 2023 is limits 11 and 12 added.
    const Case cases[] = {
        {"LEDuran", 0.5, 0.25, -0.01, 1 - 0.74},  // fuel used, not fuel left
        {"LEDXenon", 1001, 5000, 0, 1234.56},
        {"LEDHotelj", 1000, 1300, 1000, 1375.004},
        {"LEDVizforg", 8800, 4400, 2200, 8800},
        {"LEDBeHo", 1007, 250, 100, 265.5},
        {"LEDKiHo", 1003, 260, 100, 290.25},
        {"LEDDeltaT", 1004, 25, 0, 290.25 - 265.5},
        {"LEDkitelj", 1400, 1300, 1000, 1370.5},
        {"LEDSBehom", 100, 30, 10, 40.5},
        {"LEDSKihom", 1007, 258, 250, 258.75},
        {"LEDSKitelj", 1008, 1000, 200, 1360.25},
        {"LEDTBehom", 30, 24, 10, 25},
        {"LedTKihom", 1009, 30, 25, 33.5},
        {"LEDTVizforg", 40000, 37000, 30000, 38000},
        {"LEDTKitelj", 1000, 860, 200, 900},
        {"LedGen1", 1011, 220, 210, 230.5},
        {"LedGen2", 1012, 220, 210, 229.5},
        {"LEDEtelj", 1011 + 1012, 440, 420, 460},
    };
    const PlantModel m = DistinctState();
    std::size_t next = 0;
    for (const Readout& readout : kReadouts) {
        SCOPED_TRACE(readout.tag);
        // A readout names a lamp exactly when it has a lamp rule; readouts without either are
        // skipped and use up no case.
        EXPECT_EQ(readout.lamp.empty(), readout.lampRule == nullptr);
        if (readout.lampRule == nullptr) continue;
        // ASSERT_LT stops at more lamp readouts than cases, and the check after the loop catches
        // fewer.
        ASSERT_LT(next, std::size(cases));
        const Case& c = cases[next++];
        EXPECT_EQ(readout.lamp, c.lamp);
        // The rule gets the readout's own value, so Xenon compares the shown 1234.56 while thermal
        // power compares the unrounded 1375.004.
        const LampRule rule = readout.lampRule(m, readout.value(m));
        EXPECT_EQ(rule.red, c.red);
        EXPECT_EQ(rule.yellow, c.yellow);
        EXPECT_EQ(rule.green, c.green);
        // Values like 1 − 0.74 and 290.25 − 265.5 are computed, so they are compared within a few
        // ULP rather than bit for bit.
        EXPECT_DOUBLE_EQ(rule.value, c.value);
    }
    EXPECT_EQ(next, std::size(cases));
}

TEST(ReadoutTableTest, RecordColumnsAndNamedRowsFollowTheTable) {
    // kValueTags is the record's column table and must match kReadouts index for index in tag,
    // width and decimals.
    for (std::size_t i = 0; i < kReadouts.size(); ++i) {
        EXPECT_EQ(kValueTags[i].tag, kReadouts[i].tag);
        EXPECT_EQ(kValueTags[i].width, kReadouts[i].width);
        EXPECT_EQ(kValueTags[i].decimals, kReadouts[i].decimals);
        // Reactivity and flux are recorded only.
        const bool recordedOnly = kReadouts[i].tag == "&RR& " || kReadouts[i].tag == "&FL& ";
        EXPECT_EQ(kReadouts[i].label.empty(), recordedOnly) << kReadouts[i].tag;
    }
    // Each named index must point at the row carrying that label.
    EXPECT_EQ(kReadouts[kControlRodReadout].label, "Lcontrol");
    EXPECT_EQ(kReadouts[kBoronReadout].label, "LBoron");
    EXPECT_EQ(kReadouts[kTurbineFlowReadouts[0]].label, "LSGozt1");
    EXPECT_EQ(kReadouts[kTurbineFlowReadouts[1]].label, "LSGozt2");
}

}  // namespace
}  // namespace runfile
