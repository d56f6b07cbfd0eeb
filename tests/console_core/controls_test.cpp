// SPDX-License-Identifier: GPL-3.0-or-later
// Operator controls: steps and clamping, fine steps, refusals, switches and the key table.
#include <cmath>
#include <functional>

#include "console_test_support.h"

namespace {

using console::ConsoleCore;
using console_test::ConsoleFixture;

// An absolute tolerance is needed for values reached by adding steps such as 0.005, where exact
// equality of doubles can fail.
bool Near(double a, double b) {
    return std::fabs(a - b) < 1e-12;
}

// A running plant that accepts every control: primary flow, no primary steam, mid positions.
void MakeOperable(ConsoleCore& core) {
    // This is a reference, so the writes below change the model the core acts on.
    TPlantState& p = core.Model().Plant;
    p.PrimaryFlow = 100;
    p.PrimarySteam = 0;
    p.ControlRod = 0.5;
    p.Boron = 0.5;
    for (TEquipment& t : p.Turbines) t.Value = 100;
    for (TEquipment& pump : p.Pumps) pump.On = false;
    for (TEquipment& g : p.Generators) g.On = false;
    // Messages are cleared so that later checks see only those caused by the action under test.
    core.Model().Plant.ReactorMessages.clear();
}

TEST_F(ConsoleFixture, StepsClampAtBothEndsAndFineStepsAreATenth) {
    struct Case {
        const char* name;
        std::function<void()> action;
        double* value;
        double start;
        int fineBox;  // 0: coarse
        double expected;
        std::size_t readout;
        const char* text;
    };
    TPlantState& p = core.Model().Plant;
    const Case cases[] = {
        {"rods out to the end", [&] { core.SpcontrolUpClick(); }, &p.ControlRod, 0.995, 0, 1.0, 0,
         "100.00"},
        {"rods out at the end", [&] { core.SpcontrolUpClick(); }, &p.ControlRod, 1.0, 0, 1.0, 0,
         "100.00"},
        {"rods out fine", [&] { core.SpcontrolUpClick(); }, &p.ControlRod, 0, 1, 0.001, 0, " 0.10"},
        {"rods in at zero", [&] { core.SpcontrolDownClick(); }, &p.ControlRod, 0, 0, 0, 0, " 0.00"},
        {"rods in below zero", [&] { core.SpcontrolDownClick(); }, &p.ControlRod, 0.004, 0, 0, 0,
         " 0.00"},
        {"boron up at the end", [&] { core.SpBoronUpClick(); }, &p.Boron, 1.0, 0, 1.0, 1, "10.000"},
        {"boron up fine", [&] { core.SpBoronUpClick(); }, &p.Boron, 0.5, 2, 0.5005, 1, "5.005"},
        {"boron down below zero", [&] { core.SpBoronDownClick(); }, &p.Boron, 0.002, 0, 0, 1,
         "0.000"},
        {"line I up at nominal", [&] { core.SBgozf1UpClick(); }, &p.Turbines[0].Value, 250, 0, 250,
         16, "250.00"},
        {"line I up past nominal", [&] { core.SBgozf1UpClick(); }, &p.Turbines[0].Value, 247, 0,
         250, 16, "250.00"},
        {"line I down fine", [&] { core.SBgozf1DownClick(); }, &p.Turbines[0].Value, 10, 3, 9.5, 16,
         " 9.50"},
        {"line II down below zero", [&] { core.SBgozf2DownClick(); }, &p.Turbines[1].Value, 2, 0, 0,
         17, " 0.00"},
        {"line II up fine", [&] { core.SBgozf2UpClick(); }, &p.Turbines[1].Value, 0, 4, 0.5, 17,
         " 0.50"},
    };
    // All rows run inside the ticker body, because controls act only while a run is going.
    StartRun(true, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            MakeOperable(core);
            // Only the row's own box is ticked, so a box left from the previous row cannot change
            // the step.
            for (int box = 1; box <= 4; ++box) core.SetFineStep(box, box == c.fineBox);
            *c.value = c.start;
            c.action();
            EXPECT_DOUBLE_EQ(*c.value, c.expected);
            EXPECT_EQ(core.Panel().ReadoutText[c.readout], c.text);
        }
        // MakeOperable gives flow and no steam, so no refusal box may have appeared.
        EXPECT_TRUE(host.Dialogs().empty());
        core.Stop1Click();
    });
    // Start clears the fine-step boxes.
    core.SetFineStep(1, true);
    // The fake host's AskYesNo consumes this yes when the second Start asks.
    host.answers = {true};  // a new run after the stopped one
    StartRun(true, [&] { core.Stop1Click(); });
    // All four fine-step boxes must be clear after Start, even though box 1 was ticked.
    EXPECT_EQ(core.Panel().FineStep, (std::array<bool, 4>{}));
}

// With zero or negative flow, T63 or T65 appears even when steam is present, so flow is checked
// before steam. Any steam above zero, even 0.001, gives T64 or T66. A pump just switched on with
// no flow gives T1202 or T1203 instead, even with steam.
TEST_F(ConsoleFixture, RodAndBoronRefusalsCheckFlowFirst) {
    struct Case {
        const char* name;
        bool rods;  // rods out, else boron down
        double flow, steam;
        const char* box;  // empty: accepted
        bool pumpOn = false;
    };
    const Case cases[] = {
        {"rods, no flow and steam", true, 0, 0.5, "box C6|T63"},
        {"rods, negative flow", true, -1, 0, "box C6|T63"},
        {"rods, steam", true, 10, 0.001, "box C6|T64"},
        {"rods, accepted", true, 10, 0, ""},
        {"boron, no flow and steam", false, 0, 0.5, "box C6|T65"},
        {"boron, steam", false, 10, 0.001, "box C6|T66"},
        {"boron, accepted", false, 10, 0, ""},
        // A pump switched on since the last step: its flow comes with the next one.
        {"rods, flow starting", true, 0, 0, "box C6|T1202", true},
        {"boron, flow starting", false, 0, 0, "box C6|T1203", true},
        {"rods, flow starting and steam", true, 0, 0.5, "box C6|T1202", true},
    };
    StartRun(true, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            MakeOperable(core);
            core.Model().Plant.PrimaryFlow = c.flow;
            core.Model().Plant.PrimarySteam = c.steam;
            core.Model().Plant.Pumps[3].On = c.pumpOn;
            // Clearing the events makes Dialogs hold only the boxes from this one press.
            host.events.clear();
            if (c.rods)
                core.SpcontrolUpClick();
            else
                core.SpBoronDownClick();
            const bool refused = *c.box != '\0';
            EXPECT_EQ(host.Dialogs(),
                      refused ? std::vector<std::string>{c.box} : std::vector<std::string>{});
            const double& moved = c.rods ? core.Model().Plant.ControlRod : core.Model().Plant.Boron;
            // Both values start at 0.5, so a value still at 0.5 means the step was refused.
            EXPECT_EQ(moved == 0.5, refused);
        }
        core.Stop1Click();
    });
}

// Key 27 drops the rods to 0 and raises boron to 1. Keys 33 and 34 move boron by ±0.005, keys 35
// and 36 move the rods by ∓0.01, and keys 118 to 121 move the lines by ±5. Keys 122 and 123 switch
// on one generator each. Unlisted keys are consumed without effect.
TEST_F(ConsoleFixture, KeyTableWhileRunning) {
    struct Case {
        int key;
        std::function<bool(const TPlantState&)> effect;
    };
    const auto unchanged = [](const TPlantState& p) {
        return p.ControlRod == 0.5 && p.Boron == 0.5 && p.Turbines[0].Value == 100 &&
               p.Turbines[1].Value == 100 && !p.Pumps[0].On && !p.Generators[0].On &&
               !p.Generators[1].On;
    };
    std::vector<Case> cases = {
        {27, [](const TPlantState& p) { return p.ControlRod == 0 && p.Boron == 1; }},
        {33, [](const TPlantState& p) { return Near(p.Boron, 0.505); }},
        {34, [](const TPlantState& p) { return Near(p.Boron, 0.495); }},
        {35, [](const TPlantState& p) { return Near(p.ControlRod, 0.49); }},
        {36, [](const TPlantState& p) { return Near(p.ControlRod, 0.51); }},
        {118, [](const TPlantState& p) { return p.Turbines[0].Value == 105; }},
        {119, [](const TPlantState& p) { return p.Turbines[0].Value == 95; }},
        {120, [](const TPlantState& p) { return p.Turbines[1].Value == 105; }},
        {121, [](const TPlantState& p) { return p.Turbines[1].Value == 95; }},
        {122, [](const TPlantState& p) { return p.Generators[0].On && !p.Generators[1].On; }},
        {123, [](const TPlantState& p) { return p.Generators[1].On && !p.Generators[0].On; }},
        {65, unchanged},   // a letter: swallowed
        {16, unchanged},   // Shift alone
        {124, unchanged},  // F13
    };
    // Keys 112 to 117 must each turn on pump i alone and leave the other five off.
    for (int i = 0; i < 6; ++i)
        cases.push_back({112 + i, [i](const TPlantState& p) {
                             for (int j = 0; j < 6; ++j)
                                 if (p.Pumps[static_cast<std::size_t>(j)].On != (j == i))
                                     return false;
                             return true;
                         }});
    StartRun(true, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            MakeOperable(core);
            // Every switch is clicked with false before each key, so each row starts from the same
            // panel.
            for (int s = 1; s <= 8; ++s) core.BiSwitchClick(s, false);
            // Every key is reported handled while running, including those that change nothing.
            EXPECT_TRUE(core.FormKeyDown(c.key));
            EXPECT_TRUE(c.effect(core.Model().Plant));
        }
        core.Stop1Click();
    });
    // Stopped: no key is handled or consumed.
    MakeOperable(core);
    // Once stopped, every key is refused, and no control moves and no reactor message appears.
    for (const Case& c : cases) EXPECT_FALSE(core.FormKeyDown(c.key)) << c.key;
    EXPECT_TRUE(unchanged(core.Model().Plant));
    EXPECT_TRUE(core.Model().Plant.ReactorMessages.empty());
}

TEST_F(ConsoleFixture, SwitchesFromMouseAndKeys) {
    StartRun(true, [&] {
        TPlantState& p = core.Model().Plant;
        // Switch 3 drives Pumps[2] and SwitchDown[2]: a switch's index is its number minus one. A
        // click without an argument toggles it, while true leaves it down.
        core.BiSwitch3Click();  // key: flips
        EXPECT_TRUE(p.Pumps[2].On && core.Panel().SwitchDown[2]);
        core.BiSwitch3Click();
        EXPECT_FALSE(p.Pumps[2].On || core.Panel().SwitchDown[2]);
        core.BiSwitch3Click(true);  // mouse left it down
        EXPECT_TRUE(p.Pumps[2].On);
        core.BiSwitch8Click(true);
        EXPECT_TRUE(p.Generators[1].On);
        // The refresh shows what the plant did to the switches.
        p.Pumps[2].On = false;
        p.Generators[0].On = true;
        // The refresh copies the plant's on states back into SwitchDown, as switch 7 for
        // Generators[0] shows.
        core.RefreshPanel();
        EXPECT_FALSE(core.Panel().SwitchDown[2]);
        EXPECT_TRUE(core.Panel().SwitchDown[6]);
        core.Stop1Click();
    });
    // Generator switches are forced up while the simulation stands.
    core.Model().Plant.Generators[0].On = true;
    core.BiSwitch7Click();
    EXPECT_FALSE(core.Model().Plant.Generators[0].On);
    EXPECT_FALSE(core.Panel().SwitchDown[6]);
    // Start puts the pump switches up (the start-up state switches the pumps off).
    core.BiSwitch1Click();
    StartRun(true, [&] {
        EXPECT_FALSE(core.Panel().SwitchDown[0]);
        core.Stop1Click();
    });
}

}  // namespace
