// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readouts, one row per value line of a tick record, in record order: every fact of a
// readout in one place. The run file's tags and formats (kValueTags), the console's panel, the
// evaluator's quantity menus and the charts' reference lines are all read from here; the number
// of readouts is this table's size.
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

// The evaluator's four quantity menus, left to right.
enum class QuantityMenu { Primary, Secondary, Tertiary, Electric };

// A readout's item in the evaluator's quantity menus and its curve.
struct MenuEntry {
    QuantityMenu menu;
    int place;                       // position in its menu, from 1
    std::string_view itemName;       // menu item component name, e.g. "Kontrollrud1"
    std::string_view designCaption;  // caption before the catalogue is applied
    double reference;                // level of the curve's red dotted reference line
    int unitKey;                     // catalogue number of the values' unit; 0 = none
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
    MenuEntry menuEntry;
    // nullptr: the value is always defined; otherwise kNoValueText stands in when this is false.
    bool (*defined)(const PlantModel&) = nullptr;
};

// The number text of a readout whose value is undefined (efficiency of a plant without power).
inline constexpr std::string_view kNoValueText = "0.00";

// clang-format off
inline constexpr auto kReadouts = [] {
    using Model = const PlantModel&;
    using enum QuantityMenu;
    return std::to_array<Readout>({
    {"&Co& ", 5, 2, [](Model m) { return m.Plant.ControlRod * 100; }, "Lcontrol", "", nullptr,
     {302, 0}, {302, 0},
     {Primary, 1, "Kontrollrud1", "Kontroll rud", 100, 763}},
    {"&Bo& ", 5, 3, [](Model m) { return m.Plant.Boron * 10; }, "LBoron", "", nullptr,
     {304, 0}, {304, 0},
     {Primary, 2, "Brkoncentrci1", "Bór koncentráció", 10, 0}},
    {"&Ur& ", 5, 2, [](Model m) { return m.Plant.Uranium * 100; }, "Luran", "LEDuran",
     // The lamp shows the fuel used, not the fuel left.
     [](Model m, double) { return LampRule{0.5, 0.25, -0.01, 1 - m.Plant.Uranium}; },
     {305, 0}, {305, 0},
     {Primary, 5, "Urnkoncentrci1", "Urán koncentráció", 100, 763}},
    {"&Xe& ", 5, 2, [](Model m) { return m.Plant.Xenon / 100; }, "Lxenon", "LEDXenon",
     [](Model m, double v) { return LampRule{m.AlarmLimits[1], 5000, 0, v}; },
     {306, 0}, {306, 0},
     {Primary, 6, "Xenontartalom1", "Xenon tartalom", 5330, 0}},
    {"&WW& ", 8, 2, [](Model m) { return m.Plant.ThermalPower; }, "Lteljesit", "LEDHotelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[0], 1300, 1000, v}; },
     {307, 0}, {307, 0},
     {Primary, 7, "Hteljestmny1", "Hőteljesítmény", 1375, 761}},
    {"&PV& ", 5, 2, [](Model m) { return m.Plant.PrimaryFlow; }, "Lvizforg", "LEDVizforg",
     [](Model, double v) { return LampRule{8800, 4400, 2200, v}; },
     {314, 310}, {314, 310},
     {Primary, 8, "Primervzforgalom1", "Primer vízforgalom", 8800, 762}},
    {"&PG& ", 5, 2, [](Model m) { return m.Plant.PrimarySteam * 100; }, "Label20", "", nullptr,
     {314, 308}, {314, 308},
     {Primary, 9, "Primervzgztartalma1", "Primervíz gőztartalma", 100, 763}},
    {"&T1& ", 5, 2, [](Model m) { return m.Plant.T1; }, "Lbehom", "LEDBeHo",
     [](Model m, double v) { return LampRule{m.AlarmLimits[7], 250, 100, v}; },
     {314, 323}, {314, 323},
     {Primary, 10, "Primervzbejvhmrsklete1", "Primervíz bejövő hőmérséklete", 275, 760}},
    {"&T2& ", 5, 2, [](Model m) { return m.Plant.T2; }, "Lkihom", "LEDKiHo",
     [](Model m, double v) { return LampRule{m.AlarmLimits[3], 260, 100, v}; },
     {314, 328}, {314, 328},
     {Primary, 11, "Primeervzkimenhmrsklete1", "Primervíz kimenő hőmérséklete", 300, 760}},
    {"&DT& ", 5, 2, [](Model m) { return m.Plant.T2 - m.Plant.T1; }, "LDeltaT", "LEDDeltaT",
     [](Model m, double v) { return LampRule{m.AlarmLimits[4], 25, 0, v}; },
     {303, 0}, {314, 303},
     {Primary, 12, "Hmrskletemelkeds1", "Hőmérséklet emelkedés", 30, 760}},
    {"&Q1& ", 5, 2, [](Model m) { return m.Plant.Q1; }, "Lkiho", "LEDkitelj",
     [](Model, double v) { return LampRule{1400, 1300, 1000, v}; },
     {314, 329}, {314, 329},
     {Primary, 13, "Elvittteljestmny1", "Elvitt teljesítmény", 1375, 761}},
    {"&RR& ", 7, 4, [](Model m) { return m.Plant.Reactivity; }, "", "", nullptr,
     {311, 0}, {311, 0},
     {Primary, 3, "Reaktivits1", "Reaktivitás", 0, 0}},
    {"&FL& ", 7, 2, [](Model m) { return m.Plant.Flux; }, "", "", nullptr,
     {313, 0}, {313, 0},
     {Primary, 4, "Neutronfluxus1", "Neutronfluxus", -100000, 0}},
    {"&T3& ", 5, 2, [](Model m) { return m.Plant.T3; }, "LSbehom", "LEDSBehom",
     [](Model, double v) { return LampRule{100, 30, 10, v}; },
     {315, 323}, {315, 323},
     {Secondary, 1, "Szekundervzbejvhmrsklete1", "Szekundervíz bejövő hőmérséklete", 40, 760}},
    {"&T4& ", 5, 2, [](Model m) { return m.Plant.T4; }, "LSKihom", "LEDSKihom",
     [](Model m, double v) { return LampRule{m.AlarmLimits[7], 258, 250, v}; },
     {315, 328}, {315, 328},
     {Secondary, 2, "Szekundervzkimenhmrsklete1", "Szekundervíz kimenő hőmérséklete", 275, 760}},
    {"&SG& ", 5, 2, [](Model m) { return m.Plant.SecondarySteam * 100; }, "LSGoz", "", nullptr,
     {315, 308}, {315, 308},
     {Secondary, 3, "Szekundervzgztartalma1", "Szekundervíz gőztartalma", 100, 763}},
    {"&SV1& ", 5, 2, [](Model m) { return m.Plant.Turbines[0].Value; }, "LSGozt1", "", nullptr,
     {337, 0}, {315, 337},
     {Secondary, 4, "Iturbinavzforgalma1", "I. turbina vízforgalma", 250, 762}},
    {"&SV2& ", 5, 2, [](Model m) { return m.Plant.Turbines[1].Value; }, "LSGozt2", "", nullptr,
     {339, 0}, {315, 339},
     {Secondary, 5, "IIturbinavzforgalma1", "II. turbina vízforgalma", 250, 762}},
    {"&Q2& ", 5, 2, [](Model m) { return m.Plant.Q2; }, "LSKitelj", "LEDSKitelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[8], 1000, 200, v}; },
     {329, 0}, {315, 329},
     {Secondary, 6, "Elvitth1", "Elvitt hő", 250, 761}},
    {"&T5& ", 5, 2, [](Model m) { return m.Plant.T5; }, "LTBehom", "LEDTBehom",
     [](Model, double v) { return LampRule{30, 24, 10, v}; },
     {316, 323}, {316, 323},
     {Tertiary, 1, "Terciervzbejvhmrsklete1", "Tercier víz bejövő hőmérséklete", 25, 760}},
    {"&T6& ", 5, 2, [](Model m) { return m.Plant.T6; }, "LTKihom", "LedTKihom",
     [](Model m, double v) { return LampRule{m.AlarmLimits[9], 30, 25, v}; },
     {316, 328}, {316, 328},
     {Tertiary, 2, "Terciervzkimenhmrsklete1", "Terciervíz kimenő hőmérséklete", 25, 760}},
    {"&V3& ", 5, 1, [](Model m) { return m.Plant.TertiaryFlow; }, "LTVizforg", "LEDTVizforg",
     [](Model, double v) { return LampRule{40000, 37000, 30000, v}; },
     {316, 352}, {316, 310},
     {Tertiary, 3, "Terciervzforgalom1", "Tercier vízforgalom", -10000, 762}},
    {"&Q3& ", 5, 2, [](Model m) { return m.Plant.Q3; }, "LTKitelj", "LEDTKitelj",
     [](Model, double v) { return LampRule{1000, 860, 200, v}; },
     {316, 329}, {316, 329},
     {Tertiary, 4, "Terciervzltalelvitth1", "Terciervíz által elvitt hő", 1000, 761}},
    {"&G1& ", 5, 2, [](Model m) { return m.Plant.Generators[0].Value; }, "LGen1", "LedGen1",
     [](Model m, double v) { return LampRule{m.AlarmLimits[11], 220, 210, v}; },
     {371, 0}, {371, 0},
     {Electric, 1, "Igenertorteljestmnye1", "I.generátor teljesítménye", 240, 761}},
    {"&G2& ", 5, 2, [](Model m) { return m.Plant.Generators[1].Value; }, "LGen2", "LedGen2",
     [](Model m, double v) { return LampRule{m.AlarmLimits[12], 220, 210, v}; },
     {372, 0}, {372, 0},
     {Electric, 2, "IIgenertorteljestmnye1", "II. generátor teljesítménye", 240, 761}},
    {"&EL& ", 5, 2, [](Model m) { return m.Plant.ElectricPower; }, "LETelj", "LEDEtelj",
     [](Model m, double v) { return LampRule{m.AlarmLimits[11] + m.AlarmLimits[12], 440, 420, v}; },
     {363, 0}, {363, 0},
     {Electric, 3, "sszteljestmny1", "Összteljesítmény", 480, 761}},
    {"&HAT& ", 5, 2,
     [](Model m) { return 100 * m.Plant.ElectricPower / (m.Plant.ElectricPower + m.Plant.Q3); },
     "LHatasfok", "", nullptr, {364, 0}, {364, 0},
     {Electric, 4, "Hatsfok1", "Hatásfok", 30, 763},
     [](Model m) { return m.Plant.ElectricPower + m.Plant.Q3 != 0; }},
    {"&GWS& ", 5, 2, [](Model m) { return m.ProducedEnergy / 1000; }, "Losszenerg", "", nullptr,
     {340, 0}, {340, 0},
     {Electric, 5, "Megtermeltsszenergia1", "Megtermelt összenergia", 3000, 764}},
    });
}();
// clang-format on

// Each menu lists its readouts at the places 1, 2, ... n, each place once.
consteval bool MenuPlacesAreWhole() {
    for (const Readout& readout : kReadouts) {
        const MenuEntry& entry = readout.menuEntry;
        int sameMenu = 0, samePlace = 0;
        for (const Readout& other : kReadouts) {
            if (other.menuEntry.menu != entry.menu) continue;
            ++sameMenu;
            if (other.menuEntry.place == entry.place) ++samePlace;
        }
        if (samePlace != 1 || entry.place < 1 || entry.place > sameMenu) return false;
    }
    return true;
}
static_assert(MenuPlacesAreWhole());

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
