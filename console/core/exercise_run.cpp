// SPDX-License-Identifier: GPL-3.0-or-later
// Malfunctions and objectives of a running exercise.
#include "exercise_run.h"

#include "catalogue.h"
#include "console_texts.h"
#include "objective_sentence.h"
#include "run_file_format.h"

namespace console {

namespace {

// The catalogue text n with "%1" replaced by value.
std::string Filled(int n, const std::string& value) {
    return runfile::FilledText(n, {value});
}

// The message posted when m starts.
std::string StartText(const Malfunction& m) {
    // The unit number is formatted for every kind, but only pump, turbine and generator messages
    // use it; cooling water and demand put their value in the text, and rods and boron have no
    // unit.
    const std::string unit = std::to_string(m.unit);
    switch (m.kind) {
        case MalfunctionKind::PumpTrip:
            return Filled(texts::kPumpTripped, unit);
        case MalfunctionKind::TurbineStuck:
            return Filled(texts::kTurbineStuck, unit);
        case MalfunctionKind::GeneratorOff:
            return Filled(texts::kGeneratorOff, unit);
        case MalfunctionKind::CoolingWater:
            return Filled(texts::kCoolingDropped, runfile::FormatGeneral(m.value));
        case MalfunctionKind::RodsStuck:
            return CatalogueText(texts::kRodsStuck);
        case MalfunctionKind::BoronFault:
            return CatalogueText(texts::kBoronFault);
        case MalfunctionKind::Demand:
            return Filled(texts::kDemandChanged, runfile::FormatGeneral(m.value));
    }
    // Reached only if kind holds none of the listed enumerators; the message is then empty.
    return {};
}

// "D nap H óra", as the clock shows the plant's elapsed time.
std::string ClockText(double elapsed) {
    // Whole days and the hours left over, both cut toward zero, with minutes and seconds dropped:
    // 97200 s gives 1 day (97200 / 86400 = 1.125) and 3 hours (27 mod 24).
    const auto days = static_cast<long long>(elapsed / 86400);
    const auto hours = static_cast<long long>(elapsed / 3600) % 24;
    return std::to_string(days) + " " + CatalogueText(texts::kDays) + " " + std::to_string(hours) +
           " " + CatalogueText(texts::kHours);
}

}  // namespace

std::string ObjectiveLine(const ObjectiveResult& result) {
    return std::string(runfile::kObjectiveTag) + result.text + (result.met ? "|1" : "|0");
}

std::string ExerciseIntroCaption(const Exercise& exercise) {
    return CatalogueText(texts::kExerciseCaption) + ": " + ShownTitle(exercise);
}

std::string ExerciseIntroText(const Exercise& exercise) {
    std::string text = ShownDescription(exercise);
    // The blank line goes in only when there is a description, so an exercise without one shows
    // the hint alone.
    if (!text.empty()) text += "\n\n";
    text += CatalogueText(exercise.ColdStart() ? texts::kExerciseStartHint
                                               : texts::kExerciseContinueHint);
    return text;
}

void ExerciseRun::Begin(const PlantModel& model, std::vector<std::string>& notes) {
    // One state per malfunction of the definition, all not started, so indices of malfunctions_
    // match exercise_.malfunctions throughout and a repeated Begin runs every malfunction again.
    malfunctions_.assign(exercise_.malfunctions.size(), {});
    // Exercise time is counted from here, so malfunction times and objective times are relative to
    // the plant clock at Begin.
    startTime_ = model.ElapsedTime;
    // The flow before any cooling malfunction; SetCoolingFlow always scales from this saved value,
    // so cuts do not compound from tick to tick.
    coolingFlow_ = model.Plant.TertiaryFlow;
    emergencyShutdown_ = false;
    begun_ = false;
    // A fresh watch: Max and no-shutdown objectives met so far, the others open.
    watch_ = ObjectiveWatch(exercise_.objectives);
    notes.push_back(CatalogueText(texts::kExerciseTitle) + " " + exercise_.title);
}

// Kind and unit must both match, so kinds without a unit are found only if stored with unit 0;
// when several entries of one kind and unit overlap, any one in force is enough.
bool ExerciseRun::Active(MalfunctionKind kind, int unit) const {
    for (std::size_t i = 0; i < malfunctions_.size(); ++i) {
        const Malfunction& m = exercise_.malfunctions[i];
        if (m.kind == kind && m.unit == unit && malfunctions_[i].started && !malfunctions_[i].ended)
            return true;
    }
    return false;
}

void ExerciseRun::BeforeStep(PlantModel& model, std::vector<std::string>& notes) {
    const double now = ExerciseTime(model);
    begun_ = true;
    for (std::size_t i = 0; i < malfunctions_.size(); ++i) {
        const Malfunction& m = exercise_.malfunctions[i];
        MalfunctionState& state = malfunctions_[i];
        // Cleared every tick, so fresh marks only malfunctions started in this tick; StandingLines
        // skips those.
        state.fresh = false;
        // Starting is tested before ending, so a malfunction with duration 0 and at 3600 starts
        // and ends in the same tick at exercise time 3600, posting both messages.
        if (!state.started && now >= m.at) {
            state.started = true;
            state.fresh = true;
            // since keeps the plant clock, not exercise time.
            state.since = model.ElapsedTime;
            Start(m, model, notes);
        }
        // Without a duration a malfunction never ends; with one it ends at the first tick at or
        // past at + duration.
        if (state.started && !state.ended && m.duration && now >= m.at + *m.duration) {
            state.ended = true;
            End(m, model, notes);
        }
    }
}

void ExerciseRun::Start(const Malfunction& m, PlantModel& model, std::vector<std::string>& notes) {
    TPlantState& p = model.Plant;
    // Units count from 1, so unit 3 addresses index 2; a unit of 0 or less falls to index 0.
    const auto index = static_cast<std::size_t>(m.unit > 0 ? m.unit - 1 : 0);
    switch (m.kind) {
        case MalfunctionKind::PumpTrip:
            // Only the switch is turned off; PumpOnRefusal keeps the operator from turning it back
            // on while the trip is in force.
            p.Pumps[index].On = false;
            break;
        case MalfunctionKind::GeneratorOff:
            p.Generators[index].On = false;
            break;
        case MalfunctionKind::CoolingWater:
            // state.started is already set, so the new malfunction takes part in the minimum.
            SetCoolingFlow(model);
            break;
        case MalfunctionKind::Demand:
            // Split over the two generators, as the start-up sets 230 MW each.
            model.Target.Goal.Generators[0].Value = m.value / 2;
            // A demand of 500 MW gives each generator a goal of 250 MW.
            model.Target.Goal.Generators[1].Value = m.value / 2;
            break;
        case MalfunctionKind::TurbineStuck:
        case MalfunctionKind::RodsStuck:
        case MalfunctionKind::BoronFault:
            break;  // the refusals act
    }
    // The start message is posted for every kind, after the plant has been changed.
    notes.push_back(StartText(m));
}

void ExerciseRun::End(const Malfunction& m, PlantModel& model, std::vector<std::string>& notes) {
    const std::string unit = std::to_string(m.unit);
    switch (m.kind) {
        case MalfunctionKind::PumpTrip:
            // End runs after state.ended is set, so the ending malfunction no longer counts in
            // Active; the "back" message is posted only if no other one of the same kind and unit
            // is still in force. The pump is not switched back on.
            if (!Active(m.kind, m.unit)) notes.push_back(Filled(texts::kPumpBack, unit));
            break;
        case MalfunctionKind::TurbineStuck:
            if (!Active(m.kind, m.unit)) notes.push_back(Filled(texts::kTurbineFree, unit));
            break;
        case MalfunctionKind::CoolingWater:
            // The flow is recomputed from the cooling malfunctions still in force: with 60 % and
            // 80 % in force, ending the 60 % one raises the flow to 80 % of the initial flow, and
            // ending both restores it.
            SetCoolingFlow(model);
            if (!Active(m.kind, 0)) notes.push_back(CatalogueText(texts::kCoolingBack));
            break;
        case MalfunctionKind::RodsStuck:
            if (!Active(m.kind, 0)) notes.push_back(CatalogueText(texts::kRodsFree));
            break;
        case MalfunctionKind::BoronFault:
            if (!Active(m.kind, 0)) notes.push_back(CatalogueText(texts::kBoronBack));
            break;
        case MalfunctionKind::GeneratorOff:
        case MalfunctionKind::Demand:
            break;  // once; nothing to undo
    }
}

// The flow of the beginning, cut to the lowest per cent of the cooling malfunctions in force.
void ExerciseRun::SetCoolingFlow(PlantModel& model) const {
    // Starting at 100 means only values below 100 cut the flow; a value above 100 is ignored.
    double percent = 100;
    for (std::size_t i = 0; i < malfunctions_.size(); ++i) {
        const Malfunction& m = exercise_.malfunctions[i];
        if (m.kind == MalfunctionKind::CoolingWater && malfunctions_[i].started &&
            !malfunctions_[i].ended && m.value < percent)
            percent = m.value;
    }
    // Exactly 100 restores the saved flow itself; otherwise an initial 1000 with 70 % lowest gives
    // 700.
    model.Plant.TertiaryFlow = percent == 100 ? coolingFlow_ : coolingFlow_ * percent / 100;
}

void ExerciseRun::AfterStep(const PlantModel& model) {
    const double now = ExerciseTime(model);
    // Status 2 latches the flag; only Begin clears it, so a later change of status does not undo
    // it.
    if (model.Plant.Status == 2) emergencyShutdown_ = true;
    // The watch gets time relative to Begin and the latched flag, so a shutdown in any earlier
    // tick, pressed or by status, breaks the no-shutdown objective.
    watch_.Check(now, model.Plant, emergencyShutdown_);
}

bool ExerciseRun::Lasting(std::size_t i) const {
    const MalfunctionKind kind = exercise_.malfunctions[i].kind;
    return malfunctions_[i].started && !malfunctions_[i].ended &&
           kind != MalfunctionKind::GeneratorOff && kind != MalfunctionKind::Demand;
}

std::vector<ActiveMalfunction> ExerciseRun::ActiveMalfunctions() const {
    std::vector<ActiveMalfunction> active;
    for (std::size_t i = 0; i < malfunctions_.size(); ++i) {
        // Generator disconnections and demand changes are never listed, even while started and not
        // ended.
        if (!Lasting(i)) continue;
        const Malfunction& m = exercise_.malfunctions[i];
        // The text is rebuilt with StartText, so it equals the message posted at the start.
        active.push_back({m.kind, m.unit, m.value, malfunctions_[i].since, StartText(m)});
    }
    return active;
}

std::vector<std::string> ExerciseRun::StandingLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < malfunctions_.size(); ++i) {
        // Malfunctions started in the latest tick are skipped, as their start message was just
        // posted; fresh stays set until the next BeforeStep.
        if (!Lasting(i) || malfunctions_[i].fresh) continue;
        // since is the plant's elapsed time, so the clock shows when it started on the plant's
        // clock, not in exercise time.
        lines.push_back(Filled(texts::kMalfunctionStanding, ClockText(malfunctions_[i].since)) +
                        " " + StartText(exercise_.malfunctions[i]));
    }
    return lines;
}

// "Start more pumps" cannot be followed while every pump a trip leaves is already on.
void ExerciseRun::ReplaceImpossibleAdvice(PlantModel& model) const {
    TPlantState& p = model.Plant;
    // tripped keeps the lowest-numbered tripped pump; the replaced messages name only that one.
    int tripped = 0;
    for (std::size_t pump = 0; pump < p.Pumps.size(); ++pump) {
        const bool trip = Active(MalfunctionKind::PumpTrip, static_cast<int>(pump) + 1);
        if (trip && tripped == 0) tripped = static_cast<int>(pump) + 1;
        // A pump that is off and not tripped can still be started, so the advice stands and
        // nothing is replaced.
        if (!trip && !p.Pumps[pump].On) return;  // a pump may still be started
    }
    // Every pump on and none tripped: the advice is left as it is.
    if (tripped == 0) return;
    const std::string hot = CatalogueText(texts::kT2AboveLimit);
    const std::string rise = CatalogueText(texts::kDeltaTAboveLimit);
    // Only messages equal in full to the catalogue texts are swapped; the rest stay.
    for (std::string& message : p.ReactorMessages) {
        if (message == hot) message = Filled(texts::kT2AbovePumpTripped, std::to_string(tripped));
        if (message == rise)
            message = Filled(texts::kDeltaTAbovePumpTripped, std::to_string(tripped));
    }
}

std::optional<std::string> ExerciseRun::PumpOnRefusal(int pump) const {
    // pump is 1-based, the same numbering as the unit stored for pump trips.
    if (!Active(MalfunctionKind::PumpTrip, pump)) return std::nullopt;
    return Filled(texts::kPumpRefused, std::to_string(pump));
}

std::optional<std::string> ExerciseRun::TurbineRefusal(int line) const {
    if (!Active(MalfunctionKind::TurbineStuck, line)) return std::nullopt;
    return Filled(texts::kTurbineRefused, std::to_string(line));
}

std::optional<std::string> ExerciseRun::RodRefusal() const {
    if (!Active(MalfunctionKind::RodsStuck, 0)) return std::nullopt;
    return CatalogueText(texts::kRodsRefused);
}

std::optional<std::string> ExerciseRun::BoronRefusal() const {
    if (!Active(MalfunctionKind::BoronFault, 0)) return std::nullopt;
    return CatalogueText(texts::kBoronRefused);
}

std::vector<ObjectiveResult> ExerciseRun::Results(long long score, bool safelyShutDown) const {
    std::vector<ObjectiveResult> results;
    // Before the first tick the states are those of an exercise that has not run.
    const std::vector<ObjectiveStatus> statuses =
        watch_.Statuses().size() == exercise_.objectives.size()
            ? watch_.Statuses()
            : ObjectiveWatch(exercise_.objectives).Statuses();
    for (std::size_t i = 0; i < exercise_.objectives.size(); ++i) {
        const Objective& o = exercise_.objectives[i];
        bool met = false;
        switch (o.kind) {
            case ObjectiveKind::Max:
            case ObjectiveKind::Min:
                // Max and Min come from the live watch; a Min counts only once it has reached
                // MetSoFar, so one whose from time never came stays unmet.
                met = statuses[i].progress == ObjectiveProgress::MetSoFar;
                break;
            case ObjectiveKind::NoEmergencyShutdown:
                // Reads the latched flag itself, which also covers a shutdown pressed after the
                // last AfterStep.
                met = !emergencyShutdown_;
                break;
            case ObjectiveKind::Score:
                // Decided at the end only; a score equal to the limit meets it.
                met = static_cast<double>(score) >= o.limit;
                break;
            case ObjectiveKind::SafeShutdown:
                // Whether the shutdown was safe is decided by the caller.
                met = safelyShutDown;
                break;
        }
        results.push_back({o.text, met});
    }
    return results;
}

}  // namespace console
