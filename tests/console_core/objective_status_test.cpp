// SPDX-License-Identifier: GPL-3.0-or-later
// The live state of an exercise's objectives tick by tick, the same verdict as the end's, and what
// the exercise window and the end box show of them.
#include "objective_status.h"

#include <random>
#include <sstream>

#include "console_test_support.h"
#include "exercise_report.h"
#include "exercise_run.h"
#include "exercise_view.h"

namespace {

using console::ObjectiveProgress;
using console_test::ConsoleFixture;

std::vector<console::Objective> Objectives(const std::string& celok) {
    std::istringstream in("[gyakorlat]\ncim = x\nkezdoallapot = hideg\n[celok]\n" + celok);
    console::Exercise exercise;
    EXPECT_FALSE(console::ParseExercise(in, exercise)) << celok;
    return exercise.objectives;
}

struct Tick {
    double hours;
    double t2;
    double el;
    bool shutdown;
};

struct WatchCase {
    const char* objective;
    std::vector<Tick> ticks;
    ObjectiveProgress progress;
    double brokenAtHours;
    std::optional<double> brokenValue;
};

TEST(ObjectiveWatch, EachKindIsOpenMetSoFarOrBrokenWithItsFirstBreach) {
    const std::vector<WatchCase> cases = {
        // max: met so far from the start; the first value above the limit breaks it for good.
        {"max T2 300", {}, ObjectiveProgress::MetSoFar, 0, {}},
        {"max T2 300",
         {{0, 300, 0, false}, {1, 299, 0, false}},
         ObjectiveProgress::MetSoFar,
         0,
         {}},
        {"max T2 300",
         {{0, 290, 0, false}, {1, 301.5, 0, false}, {2, 310, 0, false}, {3, 280, 0, false}},
         ObjectiveProgress::Broken,
         1,
         301.5},
        // min: open until its time, then met so far; a value below after its time breaks it.
        {"min EL 420 0 6", {{0, 0, 10, false}, {5, 0, 10, false}}, ObjectiveProgress::Open, 0, {}},
        {"min EL 420 0 6",
         {{5, 0, 10, false}, {6, 0, 420, false}},
         ObjectiveProgress::MetSoFar,
         0,
         {}},
        {"min EL 420 0 6",
         {{6, 0, 430, false}, {7, 0, 419.9, false}, {8, 0, 430, false}},
         ObjectiveProgress::Broken,
         7,
         419.9},
        {"min EL 420 1 0", {{23, 0, 0, false}}, ObjectiveProgress::Open, 0, {}},
        // no emergency shutdown: broken at the first tick that has seen one.
        {"nincs_veszleallitas", {{0, 0, 0, false}}, ObjectiveProgress::MetSoFar, 0, {}},
        {"nincs_veszleallitas",
         {{0, 0, 0, false}, {2, 0, 0, true}, {3, 0, 0, true}},
         ObjectiveProgress::Broken,
         2,
         {}},
        // decided only at the end
        {"pont 0", {{0, 0, 0, true}}, ObjectiveProgress::Open, 0, {}},
        {"biztonsagos_leallas", {{0, 0, 0, false}}, ObjectiveProgress::Open, 0, {}},
    };
    for (const WatchCase& c : cases) {
        console::ObjectiveWatch watch(Objectives(std::string(c.objective) + "\n"));
        TPlantState plant;
        for (const Tick& tick : c.ticks) {
            plant.T2 = tick.t2;
            plant.ElectricPower = tick.el;
            watch.Check(tick.hours * 3600, plant, tick.shutdown);
        }
        ASSERT_EQ(watch.Statuses().size(), 1u);
        const console::ObjectiveStatus& status = watch.Statuses()[0];
        const std::string name = std::string(c.objective) + ", " + std::to_string(c.ticks.size());
        EXPECT_EQ(status.progress, c.progress) << name;
        if (c.progress != ObjectiveProgress::Broken) continue;
        EXPECT_EQ(status.brokenAt, c.brokenAtHours * 3600) << name;
        EXPECT_EQ(status.brokenValue, c.brokenValue) << name;
    }
}

TEST(ObjectiveWatch, AgreesWithTheEndVerdictOverManyRuns) {
    // The exercise's own check decides "met" at the end; the live state must never contradict
    // it: broken means not met, and met means it was not broken (and a min's time was reached).
    console::Exercise exercise;
    exercise.title = "x";
    exercise.initialState = "hideg";
    exercise.objectives = Objectives("max T2 300\nmin EL 420 0 3\nmin T2 290 0 0\n");
    std::mt19937 random(26);
    for (int run = 0; run < 200; ++run) {
        console::ExerciseRun exerciseRun(exercise);
        PlantModel model;
        model.ElapsedTime = 1000;
        std::vector<std::string> notes;
        exerciseRun.Begin(model, notes);
        const int ticks = static_cast<int>(random() % 8);
        for (int i = 0; i < ticks; ++i) {
            model.ElapsedTime += 3600;
            model.Plant.T2 = 285 + static_cast<double>(random() % 20);
            model.Plant.ElectricPower = 410 + static_cast<double>(random() % 40);
            exerciseRun.AfterStep(model);
        }
        const auto results = exerciseRun.Results(0, false);
        const auto& statuses = exerciseRun.ObjectiveStatuses();
        ASSERT_EQ(statuses.size(), results.size());
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i].met, statuses[i].progress == ObjectiveProgress::MetSoFar)
                << "run " << run << ", objective " << i;
    }
}

class ExerciseWindowModel : public ConsoleFixture {
  protected:
    void LoadExercise(const std::string& malfunctions, const std::string& objectives) {
        const std::string path = folder.Folder() + "e.gyak";
        std::ofstream(path) << "[gyakorlat]\ncim = Proba\ncim[en] = Trial\n"
                               "kezdoallapot = hideg\nidolepes = 0 1 0\n[hibak]\n"
                            << malfunctions << "[celok]\n"
                            << objectives;
        ASSERT_EQ(core.LoadExercise(path), "");
    }
    std::vector<std::string> Objectives() const {
        std::vector<std::string> lines;
        for (const auto& o : core.ExercisePanel().objectives)
            lines.push_back(o.sentence + " | " + o.state);
        return lines;
    }
    std::vector<std::string> Malfunctions() const {
        std::vector<std::string> lines;
        for (const auto& m : core.ExercisePanel().malfunctions)
            lines.push_back(m.text + " | " + m.since);
        return lines;
    }
};

TEST_F(ExerciseWindowModel, ShowsObjectivesLiveAndMalfunctionsWhileTheyLast) {
    EXPECT_EQ(core.ExercisePanel(), console::ExerciseView{});  // no exercise
    LoadExercise("0 1 szivattyu 2 kiesik 2\n0 2 igeny 400\n",
                 "max T2 -1\nmin EL 420 0 6\nnincs_veszleallitas\n");
    // Loaded, not begun: every objective as it starts, no malfunction.
    EXPECT_EQ(core.ExercisePanel().title, "Proba");
    EXPECT_EQ(Objectives(), (std::vector<std::string>{"T1431 T2 max -1 C | so far",
                                                      "T1433 EL min 420 MW T1434 6 h | open",
                                                      "T1430 no shutdown | so far"}));
    EXPECT_TRUE(Malfunctions().empty());
    StartRun(false, [&] {
        core.Tick();  // 0 h
        EXPECT_TRUE(Malfunctions().empty());
        core.Tick();  // 1 h: the pump trips
        EXPECT_EQ(Malfunctions(),
                  (std::vector<std::string>{"T1020 pump 2 tripped | since 0 d 1 h"}));
        core.Tick();  // 2 h: the demand changes once; not a malfunction in force
        EXPECT_EQ(Malfunctions(),
                  (std::vector<std::string>{"T1020 pump 2 tripped | since 0 d 1 h"}));
        core.Tick();  // 3 h: the pump's time is over
        EXPECT_TRUE(Malfunctions().empty());
        core.BitBtn7Click();
        core.Tick();
        core.Stop1Click();
    });
    const auto objectives = Objectives();
    ASSERT_EQ(objectives.size(), 3u);
    // The cold plant's hot leg is above -1 °C at the first tick.
    EXPECT_EQ(objectives[0].rfind("T1431 T2 max -1 C | broken 0 d 0 h at ", 0), 0u)
        << objectives[0];
    EXPECT_EQ(objectives[1], "T1433 EL min 420 MW T1434 6 h | open");
    EXPECT_EQ(objectives[2], "T1430 no shutdown | broken 0 d 4 h");
}

TEST(ExerciseEndText, ListsEachObjectiveInWordsThenTheScoresParts) {
    console::Exercise exercise;
    exercise.objectives = Objectives("max T2 300\nnincs_veszleallitas\n");
    TPlantState plant;
    plant.Penalties[0] = 2;
    const runfile::ScoreParts parts = console::ScorePartsOf(plant, 16);
    EXPECT_EQ(parts.energy, 36);  // 16 = 36 - 2 * 10
    EXPECT_EQ(parts.penalties[0], 2);
    UseCatalogueFile(console_test::kFixtureCatalogue);
    const std::string text = console::ExerciseEndText(
        exercise, {{"max T2 300", true}, {"nincs_veszleallitas", false}}, parts);
    UseCatalogueFile({});
    EXPECT_EQ(text.substr(0, text.find("T1457")),
              "\n\nT1040 objectives:\nT1431 T2 max 300 C: met\nT1430 no shutdown: not met\n\n"
              "T1456 parts\n");
    EXPECT_NE(text.find("T1457 energy 36 GWh 36"), std::string::npos) << text;
    EXPECT_NE(text.find(" 2 -20"), std::string::npos) << text;
}

}  // namespace
