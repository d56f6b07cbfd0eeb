// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 28 readouts, one row per value line of a tick record, in record order: every fact of a
// readout in one place. The run file's tags and formats (kValueTags), the console's panel and the
// evaluator's quantity menus are all read from here.
//
// Why here: tag and number format are run-file facts, and this bottom library is the one both
// programs link. The console's facts ride in the same row: value and lamp getters only read
// fields of the plant's state records (plant_model.h, a header), so neither this library nor the
// evaluator links any plant code, and the evaluator needs nothing of the console.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "plant_model.h"
#include "run_file_format.h"

namespace runfile {

// What a lamp compares: lime above green, yellow above yellow, red above red.
struct LampRule {
    double red, yellow, green;
    double value;
};

struct Readout {
    std::string_view tag;  // as written, "&Co& " (ending in one blank)
    int width;             // field width of the number text
    int decimals;
    double (*value)(const PlantModel&);  // the value shown and recorded
    std::string_view label;              // console readout label; empty: recorded only
    std::string_view lamp;               // console lamp; empty: none
    LampRule (*lampRule)(const PlantModel&, double value);  // nullptr where there is no lamp
    std::array<int, 2> captionKeys;  // catalogue texts naming the quantity; 0 = unused
    std::array<int, 2> titleKeys;    // catalogue texts that start a curve title; 0 = unused
    // nullptr: the value is always defined; otherwise kNoValueText stands in when this is false.
    bool (*defined)(const PlantModel&) = nullptr;
};

// The number text of a readout whose value is undefined (efficiency of a plant without power).
inline constexpr std::string_view kNoValueText = "0.00";

// clang-format off
inline constexpr std::array<Readout, 28> kReadouts = [] {
    using Model = const PlantModel&;
    return std::array<Readout, 28>{{
    {"&Co& ", 5, 2, [](Model m) { return m.Plant.ControlRod * 100; }, "Lcontrol", "", nullptr,
     {302, 0}, {302, 0}},
    {"&Bo& ", 5, 3, [](Model m) { return m.Plant.Boron * 10; }, "LBoron", "", nullptr,
     {304, 0}, {304, 0}},
    {"&Ur& ", 5, 2, [](Model m) { return m.Plant.Uranium * 100; }, "Luran", "LEDuran",
     // The lamp shows the fuel used, not the fuel left.
     [](Model m, double) { return LampRule{0.5, 0.25, -0.01, 1 - m.Plant.Uranium}; },
     {305, 0}, {305, 0}},
    {"&Xe& ", 5, 2, [](Model m) { return m.Plant.Xenon / 100; }, "Lxenon", "LEDXenon",
     [](Model m, double v) { return LampRule{m.AlarmLimits[1], 5000, 0, v}; },
     {306, 0}, {306, 0}},
    {"&WW& ", 8, 2, [](Model m) { return m.Plant.ThermalPower; }, "Lteljesit", "LEDHotelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[0], 1300, 1000, v}; },
     {307, 0}, {307, 0}},
    {"&PV& ", 5, 2, [](Model m) { return m.Plant.PrimaryFlow; }, "Lvizforg", "LEDVizforg",
     [](Model, double v) { return LampRule{8800, 4400, 2200, v}; },
     {314, 310}, {314, 310}},
    {"&PG& ", 5, 2, [](Model m) { return m.Plant.PrimarySteam * 100; }, "Label20", "", nullptr,
     {314, 308}, {314, 308}},
    {"&T1& ", 5, 2, [](Model m) { return m.Plant.T1; }, "Lbehom", "LEDBeHo",
     [](Model m, double v) { return LampRule{m.AlarmLimits[7], 250, 100, v}; },
     {314, 323}, {314, 323}},
    {"&T2& ", 5, 2, [](Model m) { return m.Plant.T2; }, "Lkihom", "LEDKiHo",
     [](Model m, double v) { return LampRule{m.AlarmLimits[3], 260, 100, v}; },
     {314, 328}, {314, 328}},
    {"&DT& ", 5, 2, [](Model m) { return m.Plant.T2 - m.Plant.T1; }, "LDeltaT", "LEDDeltaT",
     [](Model m, double v) { return LampRule{m.AlarmLimits[4], 25, 0, v}; },
     {303, 0}, {314, 303}},
    {"&Q1& ", 5, 2, [](Model m) { return m.Plant.Q1; }, "Lkiho", "LEDkitelj",
     [](Model, double v) { return LampRule{1400, 1300, 1000, v}; },
     {314, 329}, {314, 329}},
    {"&RR& ", 7, 4, [](Model m) { return m.Plant.Reactivity; }, "", "", nullptr,
     {311, 0}, {311, 0}},
    {"&FL& ", 7, 2, [](Model m) { return m.Plant.Flux; }, "", "", nullptr,
     {313, 0}, {313, 0}},
    {"&T3& ", 5, 2, [](Model m) { return m.Plant.T3; }, "LSbehom", "LEDSBehom",
     [](Model, double v) { return LampRule{100, 30, 10, v}; },
     {315, 323}, {315, 323}},
    {"&T4& ", 5, 2, [](Model m) { return m.Plant.T4; }, "LSKihom", "LEDSKihom",
     [](Model m, double v) { return LampRule{m.AlarmLimits[7], 258, 250, v}; },
     {315, 328}, {315, 328}},
    {"&SG& ", 5, 2, [](Model m) { return m.Plant.SecondarySteam * 100; }, "LSGoz", "", nullptr,
     {315, 308}, {315, 308}},
    {"&SV1& ", 5, 2, [](Model m) { return m.Plant.Turbines[0].Value; }, "LSGozt1", "", nullptr,
     {337, 0}, {315, 337}},
    {"&SV2& ", 5, 2, [](Model m) { return m.Plant.Turbines[1].Value; }, "LSGozt2", "", nullptr,
     {339, 0}, {315, 339}},
    {"&Q2& ", 5, 2, [](Model m) { return m.Plant.Q2; }, "LSKitelj", "LEDSKitelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[8], 1000, 200, v}; },
     {329, 0}, {315, 329}},
    {"&T5& ", 5, 2, [](Model m) { return m.Plant.T5; }, "LTBehom", "LEDTBehom",
     [](Model, double v) { return LampRule{30, 24, 10, v}; },
     {316, 323}, {316, 323}},
    {"&T6& ", 5, 2, [](Model m) { return m.Plant.T6; }, "LTKihom", "LedTKihom",
     [](Model m, double v) { return LampRule{m.AlarmLimits[9], 30, 25, v}; },
     {316, 328}, {316, 328}},
    {"&V3& ", 5, 1, [](Model m) { return m.Plant.TertiaryFlow; }, "LTVizforg", "LEDTVizforg",
     [](Model, double v) { return LampRule{40000, 37000, 30000, v}; },
     {316, 352}, {316, 310}},
    {"&Q3& ", 5, 2, [](Model m) { return m.Plant.Q3; }, "LTKitelj", "LEDTKitelj",
     [](Model, double v) { return LampRule{1000, 860, 200, v}; },
     {316, 329}, {316, 329}},
    {"&G1& ", 5, 2, [](Model m) { return m.Plant.Generators[0].Value; }, "LGen1", "LedGen1",
     [](Model m, double v) { return LampRule{m.AlarmLimits[11], 220, 210, v}; },
     {371, 0}, {371, 0}},
    {"&G2& ", 5, 2, [](Model m) { return m.Plant.Generators[1].Value; }, "LGen2", "LedGen2",
     [](Model m, double v) { return LampRule{m.AlarmLimits[12], 220, 210, v}; },
     {372, 0}, {372, 0}},
    {"&EL& ", 5, 2, [](Model m) { return m.Plant.ElectricPower; }, "LETelj", "LEDEtelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[11] + m.AlarmLimits[12], 440, 420, v}; },
     {363, 0}, {363, 0}},
    {"&HAT& ", 5, 2,
     [](Model m) { return 100 * m.Plant.ElectricPower / (m.Plant.ElectricPower + m.Plant.Q3); },
     "LHatasfok", "", nullptr, {364, 0}, {364, 0},
     [](Model m) { return m.Plant.ElectricPower + m.Plant.Q3 != 0; }},
    {"&GWS& ", 5, 2, [](Model m) { return m.ProducedEnergy / 1000; }, "Losszenerg", "", nullptr,
     {340, 0}, {340, 0}},
    }};
}();
// clang-format on

// Row of the readout whose tag reads "&" + shortTag + "& " ("Co", "SV1"); a compile error when
// there is none.
consteval std::size_t ReadoutIndex(std::string_view shortTag) {
    for (std::size_t i = 0; i < kReadouts.size(); ++i) {
        const std::string_view tag = kReadouts[i].tag;
        if (tag.substr(1, tag.size() - 3) == shortTag) return i;
    }
    throw "no readout with this tag";
}

// The rows the operator controls set between two ticks.
inline constexpr std::size_t kControlRodReadout = ReadoutIndex("Co");
inline constexpr std::size_t kBoronReadout = ReadoutIndex("Bo");
inline constexpr std::array<std::size_t, 2> kTurbineFlowReadouts = {ReadoutIndex("SV1"),
                                                                    ReadoutIndex("SV2")};

// The number text of a readout: shown in its label and written after its tag.
inline std::string ReadoutText(const Readout& readout, const PlantModel& model) {
    if (readout.defined != nullptr && !readout.defined(model)) return std::string(kNoValueText);
    return FormatFixed(readout.value(model), readout.width, readout.decimals);
}

}  // namespace runfile
