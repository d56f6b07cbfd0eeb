// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exercise while it runs: starts and ends its malfunctions at their ticks, tells which operator
// actions they refuse, and checks its objectives. Malfunctions act only through the plant's own
// fields (switch states, flows, the target record's demand); no rule of the plant changes.
#include <optional>
#include <string>
#include <vector>

#include "exercise_file.h"
#include "objective_status.h"
#include "plant_model.h"

namespace console {

struct ObjectiveResult {
    std::string text;
    bool met = false;
};

// "&CEL& " + text + "|1" (met) or "|0".
std::string ObjectiveLine(const ObjectiveResult& result);

// The box shown when an exercise has been loaded: its title in the caption; the description,
// then how the run begins (Start, or Continue from a snapshot).
std::string ExerciseIntroCaption(const Exercise& exercise);
std::string ExerciseIntroText(const Exercise& exercise);

// A malfunction in force: started and not yet ended (a disconnected generator and a new demand
// happen once and are not listed).
struct ActiveMalfunction {
    MalfunctionKind kind = MalfunctionKind::PumpTrip;
    int unit = 0;      // pump, turbine line; 0 where the kind has none
    double value = 0;  // cooling water: per cent
    double since = 0;  // the plant's elapsed time (s) of the tick it started in
    std::string text;  // the message posted when it started
};

class ExerciseRun {
  public:
    explicit ExerciseRun(Exercise exercise) : exercise_(std::move(exercise)) {}

    const Exercise& Definition() const { return exercise_; }

    // The exercise begins with the plant as it stands (after the start-up, or as resumed): its
    // clock starts at the plant's elapsed time; the title message goes to notes.
    void Begin(const PlantModel& model, std::vector<std::string>& notes);
    // Before the tick's step: the malfunctions due at the tick's time start or end; their
    // messages go to notes.
    void BeforeStep(PlantModel& model, std::vector<std::string>& notes);
    // After the tick's step, before its record: the plant's advice to start more pumps becomes
    // the advice to lower the power while a pump trip leaves no pump to start.
    void ReplaceImpossibleAdvice(PlantModel& model) const;
    // After the tick's step, at the time of its record: the objectives are checked.
    void AfterStep(const PlantModel& model);
    // The operator pressed the emergency shutdown.
    void EmergencyShutdownPressed() { emergencyShutdown_ = true; }

    // Refusals of operator actions by an active malfunction: the message to show, or empty.
    std::optional<std::string> PumpOnRefusal(int pump) const;   // 1..6
    std::optional<std::string> TurbineRefusal(int line) const;  // 1..2
    std::optional<std::string> RodRefusal() const;
    std::optional<std::string> BoronRefusal() const;

    // The malfunctions in force, in the order of the exercise.
    std::vector<ActiveMalfunction> ActiveMalfunctions() const;
    // The panel's reminder of each malfunction in force that did not start in the latest tick
    // (that tick posts its own start message): "still in force since D days H hours: TEXT".
    std::vector<std::string> StandingLines() const;
    // Whether a tick of the exercise has run.
    bool Begun() const { return begun_; }
    // The live state of each objective, in the file's order (empty before Begin).
    const std::vector<ObjectiveStatus>& ObjectiveStatuses() const { return watch_.Statuses(); }

    // Every objective, met or not, at the end of the run.
    std::vector<ObjectiveResult> Results(long long score, bool safelyShutDown) const;

  private:
    struct MalfunctionState {
        bool started = false;
        bool ended = false;
        bool fresh = false;  // started in the latest tick
        double since = 0;    // plant's elapsed time at the start
    };

    bool Active(MalfunctionKind kind, int unit) const;
    bool Lasting(std::size_t i) const;  // started, not ended, and not a one-off
    void Start(const Malfunction& m, PlantModel& model, std::vector<std::string>& notes);
    void End(const Malfunction& m, PlantModel& model, std::vector<std::string>& notes);
    void SetCoolingFlow(PlantModel& model) const;
    double ExerciseTime(const PlantModel& model) const { return model.ElapsedTime - startTime_; }

    Exercise exercise_;
    std::vector<MalfunctionState> malfunctions_;
    double startTime_ = 0;    // plant's elapsed time at the beginning
    double coolingFlow_ = 0;  // the cooling-water flow at the beginning
    bool emergencyShutdown_ = false;
    bool begun_ = false;
    ObjectiveWatch watch_;
};

}  // namespace console
