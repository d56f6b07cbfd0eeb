// SPDX-License-Identifier: GPL-3.0-or-later
// The record and panel of one tick, built without any host, and the order the core performs it.
#include "tick_output.h"

#include "console_test_support.h"

namespace {

using console::BuildTickOutput;
using console::TickOutput;
using console_test::FakeHost;

class TickOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseCatalogueFile(console_test::kFixtureCatalogue);
        model.Plant.TimeStep = 3600;
        PlantStartUp(model);  // cold plant, no flow, 460 MW demanded, level 1
    }
    PlantModel model;
};

TEST_F(TickOutputTest, TheModelsCampaignEndTextIsShownAndRecordedFromTheCatalogue) {
    // The model's one fixed text goes through the catalogue, so an English console says it in
    // English; other texts pass as they are.
    model.Plant.ReactorMessages = {kCampaignEndText, "reactor"};
    const TickOutput tick = BuildTickOutput(model);
    EXPECT_EQ(tick.record.head.at(2), "&MSG&C880");
    EXPECT_EQ(tick.record.head.at(3), "&MSG&reactor");
    EXPECT_EQ(tick.panel.memo.at(1), "C880");
}

TEST_F(TickOutputTest, RecordOfAColdPlantTickReadsAsText) {
    TPlantState& p = model.Plant;
    model.ElapsedTime = 111600;  // 1 day 7 hours
    p.ReactorMessages = {"reactor"};
    p.Generators[0].Messages = {"generator 1a", "generator 1b"};
    p.Turbines[1].Messages = {"turbine 2"};
    p.Penalties[8] = 3;

    const TickOutput tick = BuildTickOutput(model);

    const std::vector<std::string> head = {
        "&--------------------------------------&",
        "&IDO& 1 DDD 7 HHH Demand: 460 MW",
        "&MSG&reactor",
        "&MSG&generator 1a",
        "&MSG&generator 1b",
        "&MSG&turbine 2",
    };
    const std::array<std::string, 28> values = {
        "&Co&  0.00", "&Bo& 10.000",  "&Ur& 100.00",  "&Xe&  0.00", "&WW&     0.00",
        "&PV&  0.00", "&PG&  0.00",   "&T1& 25.00",   "&T2& 25.00", "&DT&  0.00",
        "&Q1&  0.00", "&RR&  0.0000", "&FL&    0.00", "&T3& 25.00", "&T4& 25.00",
        "&SG&  0.00", "&SV1&  0.00",  "&SV2&  0.00",  "&Q2&  0.00", "&T5& 25.00",
        "&T6& 25.00", "&V3& 38000.0", "&Q3&  0.00",   "&G1&  0.00", "&G2&  0.00",
        "&EL&  0.00", "&HAT& 0.00",   "&GWS&  0.00",
    };
    EXPECT_EQ(tick.record.head, head);
    EXPECT_FALSE(tick.record.stopNotice);
    EXPECT_EQ(tick.record.values, values);
    // The panel shows the very texts that are recorded.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string tag(runfile::kReadouts[i].tag);
        EXPECT_EQ(tag + tick.panel.readoutText[i], values[i]);
    }

    // No primary flow while power is demanded: a warning on the screen, not in the record.
    const std::vector<std::string> memo = {"1 d 7 h  Demand: 460 MW",
                                           "reactor",
                                           "generator 1a",
                                           "generator 1b",
                                           "turbine 2",
                                           "T120 no flow"};
    EXPECT_EQ(tick.panel.memo, memo);
    EXPECT_EQ(tick.panel.id1Caption, "Clock: 1 d 7 h ");
    EXPECT_EQ(tick.panel.penaltyText[8], "3 ");
    EXPECT_EQ(tick.panel.levelTicked, (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(tick.panel.rodsOutOrBoronLow);
    EXPECT_EQ(tick.panel.lampColor[runfile::ReadoutIndex("T1")], console::kBlue);
    EXPECT_FALSE(tick.panel.lampColor[runfile::ReadoutIndex("Co")]);  // no lamp
    EXPECT_EQ(tick.soundFile, "Start.Wav");
    EXPECT_EQ(tick.pause.text, 0);

    // Building takes nothing from the model: the core empties the lists when it records them.
    EXPECT_EQ(p.Generators[0].Messages.size(), 2u);
}

TEST_F(TickOutputTest, SoundPauseAndStopNoticeFollowLevelAndStatus) {
    struct Case {
        int level, status;
        std::string sound;
        int pauseText;
        bool advanced;
    };
    const Case cases[] = {
        {0, 0, "Start.Wav", 0, false}, {0, 1, "Utalap.wav", 60, false},
        {0, 2, "Mus.wav", 61, false},  {1, 1, "Utalap.wav", 0, false},
        {1, 2, "Mus.wav", 61, true},   {2, 1, "Utalap.wav", 0, false},
        {2, 2, "Mus.wav", 0, false},   {2, 7, "Mus.wav", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " status " + std::to_string(c.status));
        model.Plant.Level = c.level;
        model.Plant.Status = c.status;
        const TickOutput tick = BuildTickOutput(model);
        EXPECT_EQ(tick.soundFile, c.sound);
        EXPECT_EQ(tick.pause.text, c.pauseText);
        EXPECT_EQ(tick.pause.advanced, c.advanced);
        EXPECT_EQ(tick.record.stopNotice.value_or("none"), c.advanced ? "T62 stopped" : "none");
    }
}

// The advanced level's pause draws the panel before its box: the tick's clock and messages
// are on it, the readouts are still those of the tick before.
class PanelAtRepaintHost : public FakeHost {
  public:
    void Repaint() override {
        FakeHost::Repaint();
        atRepaint = core->Panel();
    }
    console::PanelModel atRepaint;
};

TEST(TickOrder, AdvancedPauseShowsTheNewMessagesOverTheLastReadouts) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    console_test::ScratchFolder folder;
    PanelAtRepaintHost host;
    console::ConsoleCore core(host);
    host.core = &core;
    core.FormCreate();
    ASSERT_TRUE(core.CreateRunFile("Tester", folder.Folder()));
    core.CheckBox5Click(false);
    host.loops.push_back([&] {
        core.RefreshPanel();
        const std::string before = core.Panel().ReadoutText[4];
        TPlantState& p = core.Model().Plant;
        p.ThermalPower = 1234;
        p.Status = 2;  // level 1 after the start-up
        p.ReactorMessages = {"queued"};
        core.RefreshPanel();

        EXPECT_EQ(host.atRepaint.ReadoutText[4], before);
        ASSERT_EQ(host.atRepaint.Memo1Lines.size(), 3u);
        EXPECT_EQ(host.atRepaint.Memo1Lines[1], "queued");
        EXPECT_EQ(core.Panel().ReadoutText[4], " 1234.00");
        core.Stop1Click();
    });
    core.Uj1Click();
}

}  // namespace

namespace {

// Fault: at cold zero some lamps were lime and others blue, and readouts showed "-0.00": a reading
// shown as zero now shows without its sign and lights its lamp as zero; the run file keeps the
// recorded text byte for byte.
TEST_F(TickOutputTest, AReadingShownAsZeroHasNoSignAndLightsItsLampAsZero) {
    const std::size_t xe = runfile::ReadoutIndex("Xe");
    const std::size_t dt = runfile::ReadoutIndex("DT");
    const struct {
        const char* name;
        double xenon, t1, t2;
        std::string xeText, dtRecorded, dtShown;
        console::Rgb xeLamp, dtLamp;
    } cases[] = {
        {"exact zeros", 0, 25, 25, " 0.00", " 0.00", " 0.00", console::kBlue, console::kBlue},
        {"traces above zero", 1e-4, 25, 25.001, " 0.00", " 0.00", " 0.00", console::kBlue,
         console::kBlue},
        {"a trace below zero", 0, 25.001, 25, " 0.00", "-0.00", " 0.00", console::kBlue,
         console::kBlue},
        {"just above the green limit", 1, 25, 25.01, " 0.01", " 0.01", " 0.01", console::kLime,
         console::kLime},
        {"below zero, shown", 0, 25.02, 25, " 0.00", "-0.02", "-0.02", console::kBlue,
         console::kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.Plant.Xenon = c.xenon;
        model.Plant.T1 = c.t1;
        model.Plant.T2 = c.t2;
        const TickOutput tick = BuildTickOutput(model);
        EXPECT_EQ(tick.panel.readoutText[xe], c.xeText);
        EXPECT_EQ(tick.record.values[dt], "&DT& " + c.dtRecorded);
        EXPECT_EQ(tick.panel.readoutText[dt], c.dtShown);
        EXPECT_EQ(*tick.panel.lampColor[xe], c.xeLamp);
        EXPECT_EQ(*tick.panel.lampColor[dt], c.dtLamp);
    }
}

TEST(ReadoutZero, OnlyAllZeroDigitsCountAndTheWidthStays) {
    const struct {
        const char* text;
        bool zero;
        const char* shown;
    } cases[] = {{"-0.00", true, " 0.00"},  {"  -0.000", true, "   0.000"},
                 {" 0.00", true, " 0.00"},  {"0", true, "0"},
                 {"-0.01", false, "-0.01"}, {"-1e-05", false, "-1e-05"},
                 {"nan", false, "nan"},     {"", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(console::ShowsZero(c.text), c.zero);
        if (c.zero) {
            EXPECT_EQ(console::WithoutSign(c.text), c.shown);
        }
    }
}

}  // namespace
