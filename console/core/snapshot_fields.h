// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every field a snapshot keeps, with its key. One list serves both writing and reading, so the
// two cannot disagree. A visitor is called as v(key, field) for each leaf field: double, bool,
// std::int32_t, std::uint32_t, std::uint64_t, std::string, MessageList, Rgb and the target
// record's header bytes. The records may be const (writing) or not (reading).
#include <string>

#include "field_count.h"
#include "panel_model.h"
#include "plant_model.h"
#include "run_control.h"

namespace console {

// The member counts fail when a field is added to one of these records: a new field must be added
// to the snapshot (the lists below), then the count here renewed. tests/console_core checks that
// the lists cover every byte of the records.
static_assert(FieldCount<TEquipment>() == 4, "a new field must be added to the snapshot");
// The counts follow the visit functions below: TPlantState's 53 are the 44 single keys from
// SubStep to Flux, ReactorMessages, the three equipment arrays, Level, Status, Penalties and the
// two message lists. PlantModel's 22 are VisitModelGlobals' 20 plus Plant and Target.
static_assert(FieldCount<TPlantState>() == 53, "a new field must be added to the snapshot");
static_assert(FieldCount<TTargetRecord>() == 2, "a new field must be added to the snapshot");
static_assert(FieldCount<TThermalBody>() == 8, "a new field must be added to the snapshot");
static_assert(FieldCount<DamageRandom>() == 1, "a new field must be added to the snapshot");
static_assert(FieldCount<PlantModel>() == 22, "a new field must be added to the snapshot");
static_assert(FieldCount<PanelModel>() == 26, "a new field must be added to the snapshot");
static_assert(FieldCount<RunControl>() == 6, "a new field must be added to the snapshot");

namespace snapshot_fields {

// Builds the key of one array element, e.g. Item("Pumps", 2) gives "Pumps.2", and with the goal
// prefix Item("Goal.Pumps", 0) gives "Goal.Pumps.0".
inline std::string Item(const std::string& key, std::size_t index) {
    std::string item = key;
    item += '.';
    item += std::to_string(index);
    return item;
}

// Works for any container with size() and operator[]. The number of keys follows the container's
// size when it is visited, one key per element, e.g. "LampColor.0", "LampColor.1" and so on.
template <class V, class Array>
void VisitEach(V& v, const std::string& key, Array& array) {
    for (std::size_t i = 0; i < array.size(); ++i) v(Item(key, i), array[i]);
}

// Four keys per equipment item, matching FieldCount<TEquipment>() == 4, e.g. "Pumps.0.On" through
// "Pumps.0.Messages".
template <class V, class Equipment>
void VisitEquipment(V& v, const std::string& key, Equipment& e) {
    v(key + ".On", e.On);
    v(key + ".Value", e.Value);
    v(key + ".Nominal", e.Nominal);
    v(key + ".Messages", e.Messages);
}

// Eight keys per thermal body, matching FieldCount<TThermalBody>() == 8. A body added to
// PlantModel needs its own VisitBody call with a key not used by any other.
template <class V, class Body>
void VisitBody(V& v, const std::string& key, Body& b) {
    v(key + ".Mass", b.Mass);
    v(key + ".SteamFraction", b.SteamFraction);
    v(key + ".Temperature", b.Temperature);
    v(key + ".Energy", b.Energy);
    v(key + ".WaterHeat", b.WaterHeat);
    v(key + ".SteamHeat", b.SteamHeat);
    v(key + ".BoilingPoint", b.BoilingPoint);
    v(key + ".LatentHeat", b.LatentHeat);
}

}  // namespace snapshot_fields

// TPlantState, each key after prefix ("" for the plant, "Goal." for the target's copy).
template <class V, class State>
void VisitPlantState(V& v, const std::string& prefix, State& p) {
    using namespace snapshot_fields;
    // Keys are how a value is matched in the text. A renamed key stops matching values already
    // written under the old one, and those values are then skipped as unknown. The order here is
    // the order v is called.
    v(prefix + "SubStep", p.SubStep);
    v(prefix + "T1", p.T1);
    v(prefix + "T2", p.T2);
    v(prefix + "T3", p.T3);
    v(prefix + "T4", p.T4);
    v(prefix + "T5", p.T5);
    v(prefix + "T6", p.T6);
    v(prefix + "PrimaryFlow", p.PrimaryFlow);
    v(prefix + "PrimarySteam", p.PrimarySteam);
    v(prefix + "SecondaryFlow", p.SecondaryFlow);
    v(prefix + "SecondarySteam", p.SecondarySteam);
    v(prefix + "TertiaryFlow", p.TertiaryFlow);
    v(prefix + "CoreHeatCapacity", p.CoreHeatCapacity);
    v(prefix + "WaterHeat", p.WaterHeat);
    v(prefix + "SGPrimaryHeatCapacity", p.SGPrimaryHeatCapacity);
    v(prefix + "SGSecondaryHeatCapacity", p.SGSecondaryHeatCapacity);
    v(prefix + "CondenserHeatCapacity", p.CondenserHeatCapacity);
    v(prefix + "CoolingHeatCapacity", p.CoolingHeatCapacity);
    v(prefix + "SGConductance", p.SGConductance);
    v(prefix + "CondenserConductance", p.CondenserConductance);
    v(prefix + "ElectricPower", p.ElectricPower);
    v(prefix + "Q1", p.Q1);
    v(prefix + "Q2", p.Q2);
    v(prefix + "Q3", p.Q3);
    v(prefix + "TimeStep", p.TimeStep);
    v(prefix + "ThermalPower", p.ThermalPower);
    v(prefix + "Reactivity", p.Reactivity);
    v(prefix + "Multiplication", p.Multiplication);
    v(prefix + "Uranium", p.Uranium);
    v(prefix + "Boron", p.Boron);
    v(prefix + "Iodine", p.Iodine);
    v(prefix + "Xenon", p.Xenon);
    v(prefix + "ControlRod", p.ControlRod);
    v(prefix + "PowerCoefficient", p.PowerCoefficient);
    v(prefix + "IodineDecay", p.IodineDecay);
    v(prefix + "XenonDecay", p.XenonDecay);
    v(prefix + "XenonBurnup", p.XenonBurnup);
    v(prefix + "IodineYield", p.IodineYield);
    v(prefix + "XenonYield", p.XenonYield);
    v(prefix + "OverheatCoefficient", p.OverheatCoefficient);
    v(prefix + "RodWorth", p.RodWorth);
    v(prefix + "BoronWorth", p.BoronWorth);
    v(prefix + "XenonWorth", p.XenonWorth);
    v(prefix + "Flux", p.Flux);
    v(prefix + "ReactorMessages", p.ReactorMessages);
    // Each element gets an indexed key before its four fields, e.g. "Pumps.1.Value" for the plant
    // and "Goal.Pumps.1.Value" for the target's copy.
    for (std::size_t i = 0; i < p.Pumps.size(); ++i)
        VisitEquipment(v, Item(prefix + "Pumps", i), p.Pumps[i]);
    for (std::size_t i = 0; i < p.Turbines.size(); ++i)
        VisitEquipment(v, Item(prefix + "Turbines", i), p.Turbines[i]);
    for (std::size_t i = 0; i < p.Generators.size(); ++i)
        VisitEquipment(v, Item(prefix + "Generators", i), p.Generators[i]);
    v(prefix + "Level", p.Level);
    v(prefix + "Status", p.Status);
    VisitEach(v, prefix + "Penalties", p.Penalties);
    v(prefix + "SecondaryMessages", p.SecondaryMessages);
    v(prefix + "TertiaryMessages", p.TertiaryMessages);
}

// TTargetRecord: the header bytes as one value, then the goal state.
template <class V, class Target>
void VisitTarget(V& v, Target& t) {
    // The header is passed whole, so the visitor must handle its type as a leaf rather than as a
    // record.
    v("Header", t.Header);
    // The "Goal." prefix keeps the target's 53 keys apart from the plant's unprefixed ones, e.g.
    // "T1" and "Goal.T1".
    VisitPlantState(v, "Goal.", t.Goal);
}

// PlantModel apart from Plant and Target: the globals, the bodies and the damage generator.
template <class V, class Model>
void VisitModelGlobals(V& v, Model& m) {
    using namespace snapshot_fields;
    // Visits 20 of PlantModel's members. With Plant and Target, which are visited through
    // VisitPlantState and VisitTarget, that gives the 22 the static_assert counts.
    VisitEach(v, "AlarmLimits", m.AlarmLimits);
    v("ElapsedTime", m.ElapsedTime);
    v("ProducedEnergy", m.ProducedEnergy);
    v("PlantReady", m.PlantReady);
    VisitBody(v, "CoreWater", m.CoreWater);
    VisitBody(v, "CoreFlow", m.CoreFlow);
    VisitBody(v, "SGPrimary", m.SGPrimary);
    VisitBody(v, "SGSecondary", m.SGSecondary);
    VisitBody(v, "FeedFlow", m.FeedFlow);
    VisitBody(v, "Condenser", m.Condenser);
    VisitBody(v, "CoolingWater", m.CoolingWater);
    VisitBody(v, "CoolingFlow", m.CoolingFlow);
    VisitBody(v, "BodyTemplate", m.BodyTemplate);
    v("PrevBoron", m.PrevBoron);
    v("PrevControlRod", m.PrevControlRod);
    VisitBody(v, "MixA", m.MixA);
    VisitBody(v, "MixB", m.MixB);
    v("E1", m.E1);
    v("E2", m.E2);
    // The only member of DamageRandom, matching FieldCount<DamageRandom>() == 1.
    v("Random.s", m.Random.s);
}

// Twenty-six calls, one per PanelModel member, matching its static_assert. The array members
// expand to one key per element through VisitEach.
template <class V, class Panel>
void VisitPanel(V& v, Panel& panel) {
    using namespace snapshot_fields;
    VisitEach(v, "ReadoutText", panel.ReadoutText);
    VisitEach(v, "LampColor", panel.LampColor);
    VisitEach(v, "PenaltyText", panel.PenaltyText);
    VisitEach(v, "SwitchDown", panel.SwitchDown);
    v("Panel6Visible", panel.Panel6Visible);
    v("Panel7Visible", panel.Panel7Visible);
    v("Panel8Visible", panel.Panel8Visible);
    v("Panel9Visible", panel.Panel9Visible);
    v("Panel10Visible", panel.Panel10Visible);
    v("BitBtn7Visible", panel.BitBtn7Visible);
    v("Button1Visible", panel.Button1Visible);
    v("Uj1Enabled", panel.Uj1Enabled);
    v("Folytasd1Enabled", panel.Folytasd1Enabled);
    v("Stop1Enabled", panel.Stop1Enabled);
    v("Vege1Enabled", panel.Vege1Enabled);
    v("CheckBox5Enabled", panel.CheckBox5Enabled);
    v("BiSwitch7Enabled", panel.BiSwitch7Enabled);
    v("BiSwitch8Enabled", panel.BiSwitch8Enabled);
    VisitEach(v, "EditEnabled", panel.EditEnabled);
    VisitEach(v, "EditVisible", panel.EditVisible);
    v("CheckBox5Checked", panel.CheckBox5Checked);
    VisitEach(v, "FineStep", panel.FineStep);
    VisitEach(v, "LevelTicked", panel.LevelTicked);
    VisitEach(v, "EditText", panel.EditText);
    v("Memo1Lines", panel.Memo1Lines);
    v("Id1Caption", panel.Id1Caption);
}

// One key per RunControl member, six in all, matching its static_assert.
template <class V, class Run>
void VisitRunControl(V& v, Run& run) {
    v("TickerRunning", run.TickerRunning);
    v("SimRunning", run.SimRunning);
    v("Recording", run.Recording);
    v("TestAtStop", run.TestAtStop);
    v("StartLoop", run.StartLoop);
    v("TickIntervalMs", run.TickIntervalMs);
}

}  // namespace console
