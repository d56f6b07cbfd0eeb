// SPDX-License-Identifier: GPL-3.0-or-later
// The "Gyakorlat" window: each objective's sentence and state as the core's view gives them, the
// malfunctions in force, and the window opened with an exercise, in Hungarian and in English.
#include "exercise_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "catalogue.h"
#include "console_texts.h"
#include "language.h"
#include "main_window.h"
#include "objective_sentence.h"
#include "window_script.h"

namespace {

using console::ObjectiveProgress;

// Exercises come from the source tree's assets, two folders above the test data folder.
const std::string kExercises = ATOM_TEST_DATA_DIR "/../../assets/exercises/";

QString LabelText(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

TEST(ExercisePanel, DrawsEachStateAndEachMalfunctionAndRedrawsWhenTheViewChanges) {
    // With no parent, the panel is tested on its own, without a main window.
    ExercisePanel panel(nullptr);
    console::ExerciseView view;
    view.title = "Próba";
    // One objective per ObjectiveProgress value in order, so row i must carry progress i.
    view.objectives = {{"A", "még nyitott", ObjectiveProgress::Open},
                       {"B", "eddig teljesül", ObjectiveProgress::MetSoFar},
                       {"C", "nem teljesült (0 nap 5 óra): 301.3 °C", ObjectiveProgress::Broken}};
    // The markup in the malfunction text shows that it is drawn as plain text.
    view.malfunctions = {{"Üzemzavar: <b>x</b>", "0 nap 1 óra óta"}};
    panel.Show(view);
    EXPECT_EQ(panel.windowTitle().toStdString(),
              CatalogueText(console::texts::kExerciseCaption) + ": Próba");
    EXPECT_EQ(LabelText(panel, "exerciseTitle"), "Próba");
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(LabelText(panel, "objective" + n).toStdString(), view.objectives[i].sentence);
        EXPECT_EQ(LabelText(panel, "objectiveState" + n).toStdString(), view.objectives[i].state);
        const auto* state = panel.findChild<QLabel*>("objectiveState" + n);
        EXPECT_EQ(state->property("progress").toInt(), i);
    }
    // Met so far and broken are told apart by colour as well; open keeps the window's own.
    EXPECT_TRUE(panel.findChild<QLabel*>("objectiveState0")->styleSheet().isEmpty());
    EXPECT_NE(panel.findChild<QLabel*>("objectiveState1")->styleSheet(),
              panel.findChild<QLabel*>("objectiveState2")->styleSheet());
    EXPECT_EQ(LabelText(panel, "malfunction0"), "Üzemzavar: <b>x</b>");
    EXPECT_EQ(panel.findChild<QLabel*>("malfunction0")->textFormat(), Qt::PlainText);
    EXPECT_EQ(LabelText(panel, "malfunctionSince0"), "0 nap 1 óra óta");
    // While a malfunction is listed, the no-malfunction row is absent.
    EXPECT_EQ(panel.findChild<QLabel*>("noMalfunction"), nullptr);

    // The malfunction is over and an objective broken: the old rows are gone.
    view.malfunctions.clear();
    // The second view has one objective fewer, its first objective broken and no malfunctions.
    view.objectives.pop_back();
    view.objectives[0] = {"A", "nem teljesült (0 nap 6 óra)", ObjectiveProgress::Broken};
    panel.Show(view);
    EXPECT_EQ(LabelText(panel, "objectiveState0"), "nem teljesült (0 nap 6 óra)");
    EXPECT_EQ(panel.findChild<QLabel*>("objective2"), nullptr);
    EXPECT_EQ(panel.findChild<QLabel*>("malfunction0"), nullptr);
    EXPECT_EQ(LabelText(panel, "noMalfunction").toStdString(),
              CatalogueText(console::texts::kNoMalfunction));
    // Exactly two objective rows remain, and the pattern leaves out the objectiveState labels.
    EXPECT_EQ(panel.findChildren<QLabel*>(QRegularExpression("^objective\\d+$")).size(), 2);
}

class ExercisePanelInWindow : public ::testing::TestWithParam<Language> {
  protected:
    // The language is set per parameter and reset to Hungarian afterwards, so later tests see the
    // default.
    void SetUp() override { UseLanguage(GetParam()); }
    void TearDown() override { UseLanguage(Language::Hungarian); }

    std::unique_ptr<TForm1> Open(const std::string& exercise) {
        settings_.dataFolder = dataDir_.path().toStdString() + "/";
        settings_.sound = false;
        settings_.tickIntervalMs = 1'000'000;  // the script ticks
        settings_.showMessage = [](const QString&, const QString&) {};
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        // An empty name means no exercise; otherwise the file is taken from the assets folder.
        settings_.exerciseFile = exercise.empty() ? std::string() : kExercises + exercise;
        auto form = std::make_unique<TForm1>(settings_);
        // The form is never shown, so whether the panel is visible depends on the panel alone.
        form->FormActivate();
        return form;
    }

    QTemporaryDir dataDir_;
    WindowSettings settings_;
};

TEST_P(ExercisePanelInWindow, OpensWithTheExerciseInTheLanguageInUseAndFollowsTheRun) {
    const bool english = GetParam() == Language::English;
    {
        // Without an exercise the panel is hidden and its menu item disabled. This form is
        // destroyed before the next one opens.
        const auto form = Open("");
        EXPECT_FALSE(form->ExerciseWindow().isVisible());
        EXPECT_FALSE(form->findChild<QAction*>("GyakorlatCeljai1")->isEnabled());
    }
    const auto form = Open("szivattyu_kieses.gyak");
    const ExercisePanel& panel = form->ExerciseWindow();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(form->findChild<QAction*>("GyakorlatCeljai1")->isEnabled());
    // The title and the first objective come in the language in use.
    EXPECT_EQ(LabelText(panel, "exerciseTitle"),
              english ? "Main circulation pump trip" : "Fő keringető szivattyú kiesése");
    EXPECT_EQ(LabelText(panel, "objective0"),
              english ? "The hot-leg temperature stays at or below 300 °C"
                      : "A melegági hőmérséklet végig legfeljebb 300 °C");
    EXPECT_EQ(LabelText(panel, "objectiveState0").toStdString(),
              CatalogueText(console::texts::kObjectiveMetSoFar));
    // The pump trips in the exercise's first hour: listed from that tick on.
    std::vector<double> tickTimes;
    Script run;
    // The script drives three ticks itself and records the clock after each one, then stops the
    // run.
    run.Do([&] {
           for (int tick = 0; tick < 3; ++tick) {
               form->Tick();
               tickTimes.push_back(form->Core().Model().ElapsedTime);
           }
       })
        .Do([&] { form->Core().Stop1Click(); });
    run.Start();
    // Folytasd1Click starts the run that the script's steps execute in.
    form->Core().Folytasd1Click();
    ASSERT_TRUE(run.Wait());  // the run goes on in the event loop until the script's Stop
    const std::string malfunction = LabelText(panel, "malfunction0").toStdString();
    EXPECT_EQ(malfunction, runfile::FilledText(console::texts::kPumpTripped, {"3"}));
    // Since the console clock's time of the tick it started in.
    const std::string since = LabelText(panel, "malfunctionSince0").toStdString();
    // The malfunction may have started in any of the three recorded ticks, so a match with any of
    // their times passes.
    EXPECT_TRUE(std::any_of(tickTimes.begin(), tickTimes.end(), [&](double time) {
        return since == runfile::FilledText(console::texts::kMalfunctionSince,
                                            {runfile::DaysHoursText(time)});
    })) << since;
    // Closed by the user, the menu item opens it again.
    form->ExerciseWindow().close();
    // The menu item must show the panel again.
    form->findChild<QAction*>("GyakorlatCeljai1")->trigger();
    EXPECT_TRUE(panel.isVisible());
}

// Every test of the fixture runs once per language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ExercisePanelInWindow,
                         ::testing::Values(Language::Hungarian, Language::English));

}  // namespace
