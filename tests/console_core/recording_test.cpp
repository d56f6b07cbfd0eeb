// SPDX-License-Identifier: GPL-3.0-or-later
// The panel refresh: readouts, lamps, messages, clock, sound and the lines of a tick record.
#include "console_test_support.h"
#include "readout_table.h"
#include "run_file_format.h"

namespace {

using console::kBlue;
using console::kLime;
using console::kRed;
using console::kYellow;
using console::Rgb;
using console_test::ConsoleFixture;

// LedColor takes the red, yellow and green thresholds and then the value; a colour is chosen only
// when the value is strictly above its threshold, so 100 stays blue and 100.01 turns lime.
TEST(LedColor, StrictThresholdsEachOverridingTheOneBefore) {
    struct Case {
        double value;
        Rgb colour;
    };
    // red 275, yellow 250, green 100 (the cold-leg lamp)
    const Case cases[] = {{-5, kBlue},       {100, kBlue},   {100.01, kLime}, {250, kLime},
                          {250.01, kYellow}, {275, kYellow}, {275.5, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(console::LedColor(275, 250, 100, c.value), c.colour);
    }
}

// The plant is set by hand and refreshed once, so the panel texts and the run file's last lines
// come from the same refresh.
TEST_F(ConsoleFixture, RefreshShowsAndRecordsTheSameTexts) {
    StartRun(false, [&] {
        TPlantState& p = core.Model().Plant;
        p.ThermalPower = 12345.678;
        p.PrimaryFlow = 8800;
        p.T1 = 250;
        p.T2 = 250.01;
        p.Uranium = 0.74;  // more than a quarter used: yellow
        p.ElectricPower = 0;
        p.Q3 = 0;
        p.Reactivity = -0.0012;
        p.Penalties[8] = 3;
        core.RefreshPanel();

        const console::PanelModel& panel = core.Panel();
        // Readouts are shown with two decimals: 12345.678 becomes "12345.68".
        EXPECT_EQ(panel.ReadoutText[4], "12345.68");
        EXPECT_EQ(panel.ReadoutText[5], "8800.00");
        EXPECT_EQ(panel.ReadoutText[26], "0.00");  // no power at all: no efficiency
        EXPECT_EQ(panel.LampColor[7], kLime);      // T1 = 250 is not above 250
        EXPECT_EQ(panel.LampColor[8], kLime);      // T2 limit is 260
        EXPECT_EQ(panel.LampColor[2], kYellow);
        EXPECT_EQ(panel.LampColor[5], kYellow);  // 8800 is not above its red 8800
        EXPECT_EQ(panel.PenaltyText[8], "3 ");
        EXPECT_EQ(panel.PenaltyText[0], "0 ");

        // The refresh ends the run file with one value line per readout, in table order, so the
        // last kReadouts.size() lines are this refresh's values.
        const std::vector<std::string> lines = RunFileLines();
        const std::ptrdiff_t count = std::ssize(runfile::kReadouts);
        const std::vector<std::string> values(lines.end() - count, lines.end());
        for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string tag(runfile::kValueTags[i].tag);
            ASSERT_EQ(values[i].rfind(tag, 0), 0u);
            // A readout with no label has no panel text to compare; for it only the tag is
            // checked.
            if (!runfile::kReadouts[i].label.empty()) {
                EXPECT_EQ(values[i].substr(tag.size()), panel.ReadoutText[i]);
            }
        }
        // The reactivity value line keeps four decimals, so -0.0012 is not rounded to the panel's
        // two.
        EXPECT_EQ(values[11], "&RR& -0.0012");
        core.Stop1Click();
    });
}

// The shutdown button is hidden only when the rods are fully in (0) and the boron is full (1); a
// boron of 0.9995 or a rod at 0.001 keeps it visible.
TEST_F(ConsoleFixture, ShutdownButtonHiddenExactlyWhenRodsInAndBoronFull) {
    struct Case {
        double rod, boron;
        bool visible;
    };
    const Case cases[] = {{0, 1, false}, {0, 0.9995, true}, {0.001, 1, true}};
    StartRun(true, [&] {
        for (const Case& c : cases) {
            core.Model().Plant.ControlRod = c.rod;
            core.Model().Plant.Boron = c.boron;
            core.RefreshPanel();
            EXPECT_EQ(core.Panel().BitBtn7Visible, c.visible) << c.rod << " " << c.boron;
        }
        core.Stop1Click();
    });
}

// The messages are written as the eight lines just before the value lines, in the order reactor,
// secondary, tertiary, generators, pumps and turbines, whatever order they were filled in.
TEST_F(ConsoleFixture, MessageListsArePostedInPlantOrderAndEmptied) {
    StartRun(false, [&] {
        TPlantState& p = core.Model().Plant;
        p.Turbines[1].Messages = {"turbine 2"};
        p.Pumps[5].Messages = {"pump 6"};
        p.Generators[1].Messages = {"generator 2"};
        p.Generators[0].Messages = {"generator 1a", "generator 1b"};
        p.TertiaryMessages = {"tertiary"};
        p.SecondaryMessages = {"secondary"};
        p.ReactorMessages = {"reactor"};
        p.PrimaryFlow = 100;  // no flow warning under the messages
        core.RefreshPanel();

        const std::vector<std::string> order = {"reactor",      "secondary",    "tertiary",
                                                "generator 1a", "generator 1b", "generator 2",
                                                "pump 6",       "turbine 2"};
        const std::vector<std::string> lines = RunFileLines();
        const std::ptrdiff_t valueLines = std::ssize(runfile::kReadouts);
        const std::vector<std::string> messages(lines.end() - valueLines - 8,
                                                lines.end() - valueLines);
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(messages[i], "&MSG&" + order[i]);
        const std::vector<std::string>& memo = core.Panel().Memo1Lines;
        // The memo's first line is the clock line; the posted messages follow it in the same
        // order.
        ASSERT_EQ(memo.size(), 1 + order.size());
        EXPECT_EQ(std::vector<std::string>(memo.begin() + 1, memo.end()), order);
        // Posting empties each message list, so a later refresh does not post them again.
        EXPECT_TRUE(p.ReactorMessages.empty() && p.Generators[0].Messages.empty() &&
                    p.Turbines[1].Messages.empty());
        core.Stop1Click();
    });
}

// 111600 s is 31 h, shown as 1 d 7 h; the demand is the two generators' goals added up (230 + 230
// = 460, 115.25 + 115.25 = 230.5), and a zero demand drops the tail from the time line and the
// memo.
TEST_F(ConsoleFixture, ClockTimeLineAndDemandTail) {
    struct Case {
        double elapsed;
        double demandEach;
        double primaryFlow;
        std::string timeLine, id1, memoFirst, memoLast;
    };
    const Case cases[] = {
        {111600, 230, 100, "&IDO& 1 DDD 7 HHH Demand: 460 MW", "Clock: 1 d 7 h ",
         "1 d 7 h  Demand: 460 MW", "1 d 7 h  Demand: 460 MW"},
        {111600, 0, 0, "&IDO& 1 DDD 7 HHH", "Clock: 1 d 7 h ", "1 d 7 h ", "1 d 7 h "},
        {0, 115.25, 0, "&IDO& 0 DDD 0 HHH Demand: 230.5 MW", "Clock: 0 d 0 h ",
         "0 d 0 h  Demand: 230.5 MW", "T120 no flow"},
    };
    StartRun(false, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.timeLine);
            core.Model().ElapsedTime = c.elapsed;
            core.Model().Target.Goal.Generators[0].Value = c.demandEach;
            core.Model().Target.Goal.Generators[1].Value = c.demandEach;
            core.Model().Plant.PrimaryFlow = c.primaryFlow;
            core.RefreshPanel();
            const std::vector<std::string> lines = RunFileLines();
            // With no message posted, the time line sits just before the value lines, 29 lines
            // from the end.
            EXPECT_EQ(lines[lines.size() - 29], c.timeLine);
            EXPECT_EQ(core.Panel().Id1Caption, c.id1);
            EXPECT_EQ(core.Panel().Memo1Lines.front(), c.memoFirst);
            EXPECT_EQ(core.Panel().Memo1Lines.back(), c.memoLast);
        }
        core.Stop1Click();
    });
}

// Status 0 plays Start.Wav, 1 plays Utalap.wav, and 2 as well as 7 play Mus.wav.
TEST_F(ConsoleFixture, TickSoundFollowsStatus) {
    const std::pair<int, std::string> cases[] = {{0, "sound Start.Wav"},
                                                 {1, "sound Utalap.wav"},
                                                 {2, "sound Mus.wav"},
                                                 {7, "sound Mus.wav"}};
    StartRun(true, [&] {
        core.Profi1Click();  // no pauses
        for (const auto& [status, sound] : cases) {
            core.Model().Plant.Status = status;
            // Clearing the events first leaves only the sound of this ShowTickMessages call to
            // compare.
            host.events.clear();
            core.ShowTickMessages();
            EXPECT_EQ(host.events, std::vector<std::string>{sound});
        }
        core.Stop1Click();
    });
}

// After the first tick 21600 s have passed, so the second tick's record shows 0 d 6 h and the
// energy set just before it, 1500 shown as 1.50; only then are time and energy advanced by a 6 h
// step.
TEST_F(ConsoleFixture, TickRecordsTimeAndEnergyFromBeforeItsAdvance) {
    StartRun(false, [&] {
        core.Tick();
        core.Model().ProducedEnergy = 1500;
        core.Tick();
        const std::vector<std::string> lines = RunFileLines();
        EXPECT_EQ(lines[lines.size() - 29], "&IDO& 0 DDD 6 HHH Demand: 460 MW");
        EXPECT_EQ(lines.back(), "&GWS&  1.50");
        EXPECT_EQ(core.Model().ElapsedTime, 2 * 21600.0);
        EXPECT_DOUBLE_EQ(core.Model().ProducedEnergy,
                         1500 + core.Model().Plant.ElectricPower * 21600 / 3600);
        core.Stop1Click();
    });
}

// The shutdown is set up with the rods out and the boron lowered, so pressing Escape has something
// to undo.
TEST_F(ConsoleFixture, EmergencyShutdownWritesOneMessageLineAtOnce) {
    StartRun(false, [&] {
        core.Tick();
        core.Model().Plant.ControlRod = 0.3;
        core.Model().Plant.Boron = 0.2;
        const std::size_t before = RunFileLines().size();
        EXPECT_TRUE(core.FormKeyDown(console::kVkEscape));
        const std::vector<std::string> lines = RunFileLines();  // on disk already: flushed
        // Escape adds exactly one line, the shutdown message, right after the preceding tick's
        // energy line, with no new tick record.
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "&MSG&T258 shutdown");
        EXPECT_EQ(lines[lines.size() - 2].rfind("&GWS& ", 0), 0u);
        EXPECT_EQ(core.Panel().Memo1Lines.back(), "T258 shutdown");
        // The shutdown drives the rods fully in and the boron to full at once.
        EXPECT_EQ(core.Model().Plant.ControlRod, 0.0);
        EXPECT_EQ(core.Model().Plant.Boron, 1.0);
        // The shutdown message is posted and its reactor list emptied straight away, not left for
        // the next refresh.
        EXPECT_TRUE(core.Model().Plant.ReactorMessages.empty());
        // Nothing is latched: a second shutdown posts again.
        core.BitBtn7Click();
        EXPECT_EQ(RunFileLines().size(), before + 2);
        core.Stop1Click();
    });
}

}  // namespace
