// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in the window: `atomsim --exercise FILE` shows the exercise's title and description
// once the run file exists, locks its time step, unticks the test box of a cold start and offers
// the menu item only before a run.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <vector>

#include "catalogue.h"
#include "console_texts.h"
#include "main_window.h"

namespace {

const std::string kExercises = ATOM_TEST_DATA_DIR "/../../assets/exercises/";

struct Box {
    QString caption, text;
};

class ExerciseWindow : public ::testing::Test {
  protected:
    // A window whose first activation loads exercise (a file in the shipped folder).
    std::unique_ptr<TForm1> Open(const std::string& exercise) {
        settings_.dataFolder = dataDir_.path().toStdString() + "/";
        settings_.sound = false;
        settings_.showMessage = [this](const QString& caption, const QString& text) {
            boxes_.push_back({caption, text});
        };
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        settings_.exerciseFile = exercise.empty() ? std::string() : kExercises + exercise;
        auto form = std::make_unique<TForm1>(settings_);
        form->FormActivate();
        return form;
    }

    QTemporaryDir dataDir_;
    WindowSettings settings_;
    std::vector<Box> boxes_;
};

TEST_F(ExerciseWindow, ExerciseGivenOnTheCommandLineShowsItsTitleAndLocksTheTimeStep) {
    const auto form = Open("hidegindulas.gyak");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption.toStdString(),
              CatalogueText(console::texts::kExerciseCaption) + ": Hidegindítás");
    EXPECT_TRUE(boxes_[0].text.endsWith(
        QString::fromStdString(CatalogueText(console::texts::kExerciseStartHint))));
    EXPECT_FALSE(form->findChild<QLineEdit*>("Edit2")->isEnabled());
    EXPECT_EQ(form->findChild<QLineEdit*>("Edit2")->text(), "1");
    EXPECT_TRUE(form->findChild<QAction*>("Gyakorlat1")->isEnabled());  // another may replace it
    // Graded: the test box is unticked, so Start records the run.
    EXPECT_FALSE(form->findChild<QCheckBox*>("CheckBox5")->isChecked());
}

TEST_F(ExerciseWindow, ExerciseFromASnapshotResumesAndTheMenuItemIsNoLongerOffered) {
    const auto form = Open("szivattyu_kieses.gyak");
    ASSERT_FALSE(boxes_.empty());
    EXPECT_TRUE(boxes_.back().text.endsWith(
        QString::fromStdString(CatalogueText(console::texts::kExerciseContinueHint))));
    EXPECT_TRUE(form->findChild<QAction*>("Folytasd1")->isEnabled());
    EXPECT_FALSE(form->findChild<QAction*>("Gyakorlat1")->isEnabled());
}

TEST_F(ExerciseWindow, MissingExerciseIsRefusedInABoxAndNothingIsLoaded) {
    const auto form = Open("nincs_ilyen.gyak");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(
        QString::fromStdString(CatalogueText(console::texts::kExerciseRefused))));
    EXPECT_EQ(form->Core().LoadedExercise(), nullptr);
    EXPECT_TRUE(form->findChild<QLineEdit*>("Edit2")->isEnabled());
}

}  // namespace
