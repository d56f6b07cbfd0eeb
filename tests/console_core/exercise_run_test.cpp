// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in the console: each malfunction kind seen through the console and its message lines,
// the objectives in the end block, and exercises that cannot be loaded.
#include <algorithm>
#include <fstream>

#include "console_test_support.h"
#include "console_texts.h"

namespace {

using console_test::ConsoleFixture;

constexpr int kF1 = console::kVkF1;

class ExerciseRunTest : public ConsoleFixture {
  protected:
    // Writes an exercise (cold start, one-hour steps) with the given [hibak] and [celok] lines
    // and loads it.
    void LoadExercise(const std::string& malfunctions, const std::string& objectives = "") {
        const std::string path = folder.Folder() + "e.gyak";
        std::ofstream(path) << "[gyakorlat]\ncim = Proba\nkezdoallapot = hideg\n"
                               "idolepes = 0 1 0\n[hibak]\n"
                            << malfunctions << "[celok]\n"
                            << objectives;
        ASSERT_EQ(core.LoadExercise(path), "");
    }

    bool HasLine(const std::string& line) const {
        const auto lines = RunFileLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool HasBox(const std::string& text) const {
        const auto dialogs = host.Dialogs();
        return std::find(dialogs.begin(), dialogs.end(), "box C6|" + text) != dialogs.end();
    }
    TPlantState& Plant() { return core.Model().Plant; }
};

TEST_F(ExerciseRunTest, TrippedPumpStopsAndCannotBeSwitchedOnUntilItsTimeIsOver) {
    LoadExercise("0 1 szivattyu 2 kiesik 2\n");
    StartRun(false, [&] {
        core.FormKeyDown(kF1 + 1);
        core.Tick();  // 0 h
        EXPECT_TRUE(Plant().Pumps[1].On);
        core.Tick();  // 1 h: trips
        EXPECT_FALSE(Plant().Pumps[1].On);
        EXPECT_FALSE(core.Panel().SwitchDown[1]);
        core.FormKeyDown(kF1 + 1);
        core.BiSwitch2Click(true);  // the mouse
        EXPECT_FALSE(Plant().Pumps[1].On);
        EXPECT_FALSE(core.Panel().SwitchDown[1]);
        core.Tick();  // 2 h: still out, and it does not come back by itself
        core.Tick();  // 3 h: may be switched on again
        EXPECT_FALSE(Plant().Pumps[1].On);
        core.FormKeyDown(kF1 + 1);
        EXPECT_TRUE(Plant().Pumps[1].On);
        core.Stop1Click();
    });
    EXPECT_TRUE(HasBox("T1022 pump 2 refused"));
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "box C6|T1022 pump 2 refused"), 2);
    EXPECT_TRUE(HasLine("&MSG&T1000 exercise: Proba"));
    EXPECT_TRUE(HasLine("&MSG&T1020 pump 2 tripped"));
    EXPECT_TRUE(HasLine("&MSG&T1021 pump 2 back"));
}

TEST_F(ExerciseRunTest, MalfunctionMessageFollowsTheTimeLineOfItsTick) {
    LoadExercise("0 1 rud beragad\n");
    StartRun(false, [&] {
        core.Tick();
        core.Tick();
        core.Stop1Click();
    });
    const auto lines = RunFileLines();
    const auto at = std::find(lines.begin(), lines.end(), "&MSG&T1029 rods stuck");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at - 2), "&--------------------------------------&");
    EXPECT_EQ((at - 1)->rfind("&IDO& 0 DDD 1 HHH", 0), 0u) << *(at - 1);
}

TEST_F(ExerciseRunTest, StuckTurbineValveKeepsItsFlow) {
    LoadExercise("0 0 turbina 1 beragad 1\n");
    StartRun(false, [&] {
        core.FormKeyDown(kF1 + 6);  // F7: line I up before the valve sticks
        core.Tick();
        core.FormKeyDown(kF1 + 6);
        core.FormKeyDown(kF1 + 7);
        EXPECT_EQ(Plant().Turbines[0].Value, 5);
        core.FormKeyDown(kF1 + 8);  // F9: line II still moves
        EXPECT_EQ(Plant().Turbines[1].Value, 5);
        core.Tick();  // 1 h: free again
        core.FormKeyDown(kF1 + 6);
        EXPECT_EQ(Plant().Turbines[0].Value, 10);
        core.Stop1Click();
    });
    EXPECT_TRUE(HasBox("T1025 turbine 1 refused"));
    EXPECT_TRUE(HasLine("&MSG&T1023 turbine 1 stuck"));
    EXPECT_TRUE(HasLine("&MSG&T1024 turbine 1 free"));
}

TEST_F(ExerciseRunTest, GeneratorDisconnectsOnceAndMayBeSwitchedOnAgain) {
    LoadExercise("0 1 generator 2 lekapcsol\n");
    StartRun(false, [&] {
        core.FormKeyDown(kF1 + 11);  // F12: generator II on
        core.Tick();
        EXPECT_TRUE(Plant().Generators[1].On);
        core.Tick();
        EXPECT_FALSE(Plant().Generators[1].On);
        EXPECT_FALSE(core.Panel().SwitchDown[7]);
        core.FormKeyDown(kF1 + 11);
        EXPECT_TRUE(Plant().Generators[1].On);
        core.Stop1Click();
    });
    EXPECT_TRUE(HasLine("&MSG&T1026 generator 2 off"));
}

TEST_F(ExerciseRunTest, CoolingWaterDropsToItsPerCentAndComesBack) {
    LoadExercise("0 0 hutoviz 60 2\n");
    StartRun(false, [&] {
        core.Tick();
        EXPECT_DOUBLE_EQ(Plant().TertiaryFlow, 38000 * 0.6);
        core.Tick();
        EXPECT_DOUBLE_EQ(Plant().TertiaryFlow, 38000 * 0.6);
        core.Tick();  // 2 h
        EXPECT_EQ(Plant().TertiaryFlow, 38000);
        core.Stop1Click();
    });
    EXPECT_TRUE(HasLine("&MSG&T1027 cooling 60 per cent"));
    EXPECT_TRUE(HasLine("&MSG&T1028 cooling back"));
}

TEST_F(ExerciseRunTest, StuckRodsAndBoronFaultRefuseTheirKeys) {
    LoadExercise("0 0 rud beragad\n0 0 bor hiba\n");
    StartRun(false, [&] {
        core.FormKeyDown(kF1);
        core.Tick();
        const double rod = Plant().ControlRod;
        const double boron = Plant().Boron;
        for (int key :
             {console::kVkHome, console::kVkEnd, console::kVkPageUp, console::kVkPageDown})
            core.FormKeyDown(key);
        EXPECT_EQ(Plant().ControlRod, rod);
        EXPECT_EQ(Plant().Boron, boron);
        core.Stop1Click();
    });
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "box C6|T1031 rods refused"), 2);
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "box C6|T1034 boron refused"), 2);
    EXPECT_TRUE(HasLine("&MSG&T1029 rods stuck"));
    EXPECT_TRUE(HasLine("&MSG&T1032 boron fault"));
}

TEST_F(ExerciseRunTest, DemandChangesTheTargetSplitOverBothGenerators) {
    LoadExercise("0 1 igeny 300\n");
    StartRun(false, [&] {
        core.Tick();
        core.Tick();
        EXPECT_EQ(core.Model().Target.Goal.Generators[0].Value, 150);
        EXPECT_EQ(core.Model().Target.Goal.Generators[1].Value, 150);
        core.Tick();
        core.Stop1Click();
    });
    EXPECT_TRUE(HasLine("&MSG&T1035 demand 300 MW"));
    const auto lines = RunFileLines();
    const auto time = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("&IDO& 0 DDD 2 HHH", 0) == 0;
    });
    ASSERT_NE(time, lines.end());
    EXPECT_NE(time->find("300"), std::string::npos) << *time;
}

TEST_F(ExerciseRunTest, ObjectivesAreListedMetOrNotInTheEndBlockAndTheScoreBox) {
    LoadExercise("",
                 "max T2 30\nmax T2 20\nmin T2 20 0 2\nmin T2 20 0 5\n"
                 "nincs_veszleallitas\npont 0\npont 1\nbiztonsagos_leallas\n");
    StartRun(false, [&] {
        for (int i = 0; i < 3; ++i) core.Tick();  // 0, 1 and 2 h
        core.Stop1Click();
    });
    host.answers = {true};
    core.Vege1Click();
    const auto lines = RunFileLines();
    const std::vector<std::string> tail(lines.end() - 10, lines.end());
    const std::vector<std::string> expected = {"&SCW& 0",
                                               "&SCO& 0",
                                               "&CEL& max T2 30|1",
                                               "&CEL& max T2 20|0",
                                               "&CEL& min T2 20 0 2|1",
                                               "&CEL& min T2 20 0 5|0",
                                               "&CEL& nincs_veszleallitas|1",
                                               "&CEL& pont 0|1",
                                               "&CEL& pont 1|0",
                                               "&CEL& biztonsagos_leallas|1"};
    EXPECT_EQ(tail, expected);
    ASSERT_GE(host.events.size(), 2u);
    EXPECT_EQ(host.events.end()[-2],
              "box Eredmény|Összpontszám =0\n\nT1040 objectives:\nT1431 T2 max 30 C: met\n"
              "T1431 T2 max 20 C: not met\nT1433 T2 min 20 C T1434 2 h: met\n"
              "T1433 T2 min 20 C T1434 5 h: not met\nT1430 no shutdown: met\n"
              "T1437 score 0: met\nT1437 score 1: not met\nT1438 safe: met\n\n"
              "T1456 parts\nT1457 energy 0 GWh 0");
}

TEST_F(ExerciseRunTest, EmergencyShutdownByTheOperatorBreaksNoShutdownObjective) {
    LoadExercise("", "nincs_veszleallitas\n");
    StartRun(false, [&] {
        core.Tick();
        core.FormKeyDown(console::kVkEscape);
        core.Stop1Click();
    });
    host.answers = {true};
    core.Vege1Click();
    EXPECT_EQ(RunFileLines().back(), "&CEL& nincs_veszleallitas|0");
}

TEST_F(ExerciseRunTest, TimeStepOfTheExerciseIsLockedForTheRun) {
    LoadExercise("");
    EXPECT_EQ(core.Panel().EditText[1], "1");
    core.SetEditText(console::EditField::Edit2, "6");
    EXPECT_EQ(core.Panel().EditText[1], "1");
    StartRun(false, [&] { core.Stop1Click(); });
    EXPECT_EQ(core.Model().Plant.TimeStep, 3600);
    EXPECT_FALSE(core.Panel().EditEnabled[1]);
}

TEST_F(ExerciseRunTest, ExerciseWithoutTimeStepLoadedAfterOneWithItUnlocksTheFields) {
    LoadExercise("");
    const std::string path = folder.Folder() + "free.gyak";
    std::ofstream(path) << "[gyakorlat]\ncim = Szabad\nkezdoallapot = hideg\n";
    ASSERT_EQ(core.LoadExercise(path), "");
    EXPECT_TRUE(core.Panel().EditEnabled[1]);
    core.SetEditText(console::EditField::Edit2, "6");
    EXPECT_EQ(core.Panel().EditText[1], "6");
}

TEST_F(ExerciseRunTest, BadExerciseIsRefusedWithItsLineAndNothingChanges) {
    const std::string path = folder.Folder() + "bad.gyak";
    std::ofstream(path) << "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n[hibak]\n"
                           "0 1 szivattyu 7 kiesik\n";
    const std::string refusal = core.LoadExercise(path);
    EXPECT_EQ(refusal, "T1001 exercise refused: " + path + ", 5. line: T1011 no such unit: 7");
    EXPECT_TRUE(HasBox(refusal));
    EXPECT_EQ(core.LoadedExercise(), nullptr);
    EXPECT_TRUE(core.Panel().EditEnabled[1]);
}

TEST_F(ExerciseRunTest, ExerciseCannotBeLoadedOnceARunHasBegun) {
    StartRun(true, [&] { core.Stop1Click(); });
    const std::string path = folder.Folder() + "e.gyak";
    std::ofstream(path) << "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n";
    EXPECT_EQ(core.LoadExercise(path), "T1001 exercise refused: " + path + ", T1017 not now");
    EXPECT_EQ(core.LoadedExercise(), nullptr);
}

// The shipped full-power snapshot (its run file left out), as the exercises start from it.
class SnapshotExerciseTest : public ExerciseRunTest {
  protected:
    void LoadSnapshotExercise(const std::string& malfunctions = "") {
        const std::string path = folder.Folder() + "s.gyak";
        std::ofstream(path) << "[gyakorlat]\ncim = Reszleges\nkezdoallapot = " ATOM_ASSETS_DIR
                               "/exercises/teljes_teljesitmeny.sav\nidolepes = 0 1 0\n[hibak]\n"
                            << malfunctions;
        ASSERT_EQ(core.LoadExercise(path), "");
    }
    long TitleLines() const {
        const auto lines = RunFileLines();
        return std::count(lines.begin(), lines.end(), "&MSG&T1000 exercise: Reszleges");
    }
};

TEST_F(SnapshotExerciseTest, StartBeginsTheLoadedExerciseAndItsScoreCountsFromThere) {
    LoadSnapshotExercise();  // its run produced some 70 GWh before it was saved
    host.loops.push_back([&] {
        for (int i = 0; i < 3; ++i) core.Tick();
        core.Stop1Click();
    });
    core.Uj1Click();  // no question: the exercise begins as with Continue
    EXPECT_EQ(host.Dialogs(), std::vector<std::string>{});
    EXPECT_GT(core.Model().Plant.ElectricPower, 400);  // its plant, not a cold one
    EXPECT_EQ(TitleLines(), 1);
    host.answers = {true, true};
    core.Vege1Click();
    const auto lines = RunFileLines();
    // Three hours at about 435 MW: 1 GWh, no penalty point.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "&SCW& 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "&SCO& 1"), lines.end());
}

TEST_F(SnapshotExerciseTest, StartAfterTheExerciseRanBeginsAColdRunThatClaimsNoExercise) {
    LoadSnapshotExercise();
    host.loops.push_back([&] {
        core.Tick();
        core.Stop1Click();
    });
    core.Folytasd1Click();
    host.answers = {true};  // Start leaves the stopped exercise
    host.loops.push_back([&] {
        core.Tick();
        core.Tick();
        core.Stop1Click();
    });
    core.Uj1Click();
    EXPECT_EQ(core.LoadedExercise(), nullptr);
    EXPECT_EQ(core.Model().Plant.ThermalPower, 0);  // a cold start
    EXPECT_EQ(TitleLines(), 1);                     // the exercise's own record only
}

TEST_F(ExerciseRunTest, ColdStartExerciseIsRecordedAndSnapshotOneKeepsItsTestBox) {
    ASSERT_TRUE(core.Panel().CheckBox5Checked);  // the window opens in test mode
    LoadExercise("");
    EXPECT_FALSE(core.Panel().CheckBox5Checked);
    host.loops.push_back([&] {
        core.Tick();
        core.Stop1Click();
    });
    core.Uj1Click();
    EXPECT_TRUE(core.Recording());
    EXPECT_TRUE(HasLine("&MSG&T1000 exercise: Proba"));
}

TEST_F(ExerciseRunTest, MalfunctionInForceStaysInTheMessageBoxWithItsStartTime) {
    LoadExercise("0 1 szivattyu 2 kiesik 2\n0 1 igeny 300\n");
    const std::string standing = "T1400 since 0 d 1 h: T1020 pump 2 tripped";
    const auto shown = [&] {
        const auto& memo = core.Panel().Memo1Lines;
        return std::count(memo.begin(), memo.end(), standing);
    };
    StartRun(false, [&] {
        core.Tick();  // 0 h
        EXPECT_TRUE(core.RunningExercise()->ActiveMalfunctions().empty());
        core.Tick();  // 1 h: the start message, not yet the reminder
        EXPECT_EQ(shown(), 0);
        const auto active = core.RunningExercise()->ActiveMalfunctions();
        ASSERT_EQ(active.size(), 1u);  // the new demand happens once
        EXPECT_EQ(active[0].kind, console::MalfunctionKind::PumpTrip);
        EXPECT_EQ(active[0].unit, 2);
        EXPECT_EQ(active[0].since, 3600);
        EXPECT_EQ(active[0].text, "T1020 pump 2 tripped");
        core.Tick();  // 2 h: still in force
        EXPECT_EQ(shown(), 1);
        core.Tick();  // 3 h: over
        EXPECT_EQ(shown(), 0);
        EXPECT_TRUE(core.RunningExercise()->ActiveMalfunctions().empty());
        core.Stop1Click();
    });
    EXPECT_FALSE(HasLine("&MSG&" + standing));  // the panel's reminder, not recorded
    const auto lines = RunFileLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "&MSG&T1020 pump 2 tripped"), 1);
}

TEST(ExerciseAdvice, StartMorePumpsBecomesLowerThePowerWhileATripLeavesNoPumpToStart) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    const std::string hot = CatalogueText(267), rise = CatalogueText(272);
    struct Case {
        const char* name;
        std::string malfunctions;
        int pumpLeftOff;  // 1..6, 0: every pump the trip leaves is on
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"trip, the other five on",
         "0 0 szivattyu 3 kiesik\n",
         0,
         {"T1401 hot, pump 3 tripped", "T1402 rise, pump 3 tripped", "other"}},
        {"trip, pump 5 still off", "0 0 szivattyu 3 kiesik\n", 5, {hot, rise, "other"}},
        {"trip over", "0 0 szivattyu 3 kiesik 1\n", 0, {hot, rise, "other"}},
        {"no trip", "0 0 rud beragad\n", 0, {hot, rise, "other"}},
    };
    for (const Case& c : cases) {
        std::istringstream in("[gyakorlat]\ncim = A\nkezdoallapot = hideg\n[hibak]\n" +
                              c.malfunctions);
        console::Exercise exercise;
        ASSERT_FALSE(console::ParseExercise(in, exercise)) << c.name;
        console::ExerciseRun run(exercise);
        PlantModel model;
        PlantStartUp(model);
        for (TEquipment& pump : model.Plant.Pumps) pump.On = true;
        if (c.pumpLeftOff > 0) model.Plant.Pumps[c.pumpLeftOff - 1].On = false;
        std::vector<std::string> notes;
        run.Begin(model, notes);
        run.BeforeStep(model, notes);  // 0 h: the trip starts
        model.ElapsedTime = 3600;
        if (c.name == std::string("trip over")) run.BeforeStep(model, notes);
        model.Plant.ReactorMessages = {hot, rise, "other"};
        run.ReplaceImpossibleAdvice(model);
        EXPECT_EQ(model.Plant.ReactorMessages, c.expected) << c.name;
    }
}

TEST(ExerciseScenario, RefusedExerciseStopsTheScenarioAtItsLineAndOneAfterStartIsIgnored) {
    console_test::ScratchFolder folder;
    UseCatalogueFile(console_test::kFixtureCatalogue);
    const std::string bad = folder.Folder() + "bad.gyak";
    std::ofstream(bad) << "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n[hibak]\n0 0 tornado\n";
    const std::string good = folder.Folder() + "good.gyak";
    std::ofstream(good) << "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n";
    struct Case {
        std::string scenario;
        int status;
        std::string err, out;  // parts of standard error and output
    };
    const Case cases[] = {
        {"name T\nexercise " + bad + "\nstart\n", console::kScenarioError,
         "line 2: T1001 exercise refused: " + bad + ", 5. line: T1010 unknown kind: tornado", ""},
        {"name T\ntest off\nstart\nstop\nexercise " + good + "\n", console::kScenarioRecorded, "",
         "ignored: exercise " + good},
        {"name T\nexercise\n", console::kScenarioError, "line 2: expected 'exercise FILE'", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.scenario);
        std::ostringstream out, err;
        EXPECT_EQ(console::RunScenario(in, folder.Folder(), out, err), c.status) << c.scenario;
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    }
}

}  // namespace
