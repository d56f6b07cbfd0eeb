// SPDX-License-Identifier: GPL-3.0-or-later
// The "Reaktivitás-mérleg" window: opened from the "Információ" menu and from the reactivity's
// link in a trend window, redrawn every tick, in either language; the balance terms as trend
// quantities kept in the settings.
#include "reactivity_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "../catalogue/hungarian_text.h"
#include "../catalogue/widget_texts.h"
#include "catalogue.h"
#include "information_menu.h"
#include "language_setting.h"
#include "main_window.h"
#include "readout_table.h"
#include "trend_quantities.h"
#include "trend_settings.h"
#include "trend_window.h"
#include "trend_windows.h"
#include "window_script.h"

namespace {

// Tests for the reactivity balance window. The fixture builds a TForm1 in a temporary folder, and
// Open must run before any lookup. The window is reached through the Information menu item or a
// trend window's link and is then read back from form_->Information().Balance(). Shown rows are
// compared with console::BuildReactivityPage computed from the same model. The settings test uses
// TrendHistory and TrendWindows directly to check the balance terms as trend quantities and their
// saved names.
class ReactivityWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_.dataFolder = dir_.path().toStdString() + "/";
        settings_.settingsFile = dir_.filePath(QStringLiteral("settings.ini"));
        settings_.tickIntervalMs = 10;
        settings_.sound = false;
        settings_.showMessage = [](const QString&, const QString&) {};
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
    }
    // The language is a process-wide choice, so it is reset after each test to keep the English
    // test from leaking into the next one.
    void TearDown() override { UseLanguage(Language::Hungarian); }

    void Open() {
        form_ = std::make_unique<TForm1>(settings_);
        form_->FormActivate();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    ReactivityWindow* OpenFromMenu() {
        auto* item = form_->findChild<QAction*>(QStringLiteral("ReaktivitasMerleg1"));
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return nullptr;
        item->trigger();
        // The window is read back from the console rather than from the action. Opening it twice
        // therefore returns the same object, which the first test relies on.
        return form_->Information().Balance();
    }
    // The window shows the model's balance row by row.
    static void ExpectShowsTheModel(const ReactivityWindow& window, const PlantModel& model) {
        const console::ReactivityPage page = console::BuildReactivityPage(model);
        // There is one row per balance term plus a final sum row, which the first test reads at
        // index kReactivityTermCount.
        ASSERT_EQ(page.rows.size(), kReactivityTermCount + 1);
        for (int row = 0; row < static_cast<int>(page.rows.size()); ++row) {
            EXPECT_EQ(window.NameLabel(row)->text().toStdString(), page.rows[row].name);
            EXPECT_EQ(window.ValueLabel(row)->text().toStdString(), page.rows[row].valueText);
            EXPECT_DOUBLE_EQ(window.Bar(row)->Length(), page.rows[row].length);
        }
        EXPECT_EQ(window.ScaleLabel()->text().toStdString(), page.scaleText);
    }

    QTemporaryDir dir_;
    WindowSettings settings_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ReactivityWindowTest, InformationMenuOpensOneToolWindowOfTheConsole) {
    Open();
    auto* menu = form_->findChild<QMenu*>(QStringLiteral("Informacio1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().toStdString(), CatalogueText(1470));
    ReactivityWindow* window = OpenFromMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), form_.get());
    EXPECT_EQ(window->windowType(), Qt::Tool) << "stays above the panel";
    EXPECT_EQ(window->windowTitle().toStdString(), CatalogueText(1471));
    ExpectShowsTheModel(*window, form_->Core().Model());
    // At the cold start every term is zero: no bar, the sum zero.
    EXPECT_EQ(window->Bar(static_cast<int>(kReactivityTermCount))->Length(), 0);
    EXPECT_EQ(OpenFromMenu(), window) << "the menu raises the open window, not a second one";
}

TEST_F(ReactivityWindowTest, RedrawnEveryTickWithTheModelsBalance) {
    Open();
    ReactivityWindow* window = OpenFromMenu();
    ASSERT_NE(window, nullptr);
    PlantModel& model = form_->Core().Model();
    const auto ticks = [&model] {
        // Adding 0.5 before truncating rounds the elapsed time to whole ticks despite
        // floating-point drift.
        return static_cast<int>(model.ElapsedTime / model.Plant.TimeStep + 0.5);
    };
    int shownRight = 0;
    Script script;
    script.Then([&] { return ticks() >= 1; })
        .Do([&] {
            for (TEquipment& pump : model.Plant.Pumps) pump.On = true;
            // Pumps and rods are changed after the first tick. They are checked three ticks later,
            // giving the model time to change its balance.
            model.Plant.ControlRod = 1;  // +10 % from the rods
        })
        .Then([&] { return ticks() >= 4; })
        .Do([&] {
            ExpectShowsTheModel(*window, model);
            EXPECT_GT(window->Bar(0)->Length(), 0) << "rods out raise k";
            ++shownRight;
        })
        .Do([&] { form_->findChild<QAction*>("Stop1")->trigger(); });
    script.Start();
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(script.Wait());
    // The counter proves that the checking step ran exactly once, not just that the script
    // finished.
    EXPECT_EQ(shownRight, 1);
}

TEST_F(ReactivityWindowTest, ReactivityLinkOfATrendWindowOpensTheBalance) {
    Open();
    TrendWindow* trend = form_->Trends().Open({});
    ASSERT_NE(trend, nullptr);
    QPushButton* link = trend->ReactivityLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->text().toStdString(), CatalogueText(1482));
    // The balance window must not exist before the link is clicked, so the link itself creates it.
    EXPECT_EQ(form_->Information().Balance(), nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_NE(form_->Information().Balance(), nullptr);
    EXPECT_TRUE(form_->Information().Balance()->isVisible());
}

TEST_F(ReactivityWindowTest, EnglishWindowLeavesNoHungarianText) {
    UseLanguage(Language::English);
    Open();
    ReactivityWindow* window = OpenFromMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NameLabel(0)->text().toStdString(), "Control rods");
    const std::vector<language_test::ShownText> texts = language_test::TextsOf(*window);
    // More than eight texts must be collected, so the check cannot pass on an empty scan.
    // Offending returns an empty string when no text looks Hungarian.
    EXPECT_GT(texts.size(), 8u);
    EXPECT_EQ(
        language_test::Offending(
            texts, [](const std::string& text) { return language_test::LooksHungarian(text); }),
        "");
}

TEST_F(ReactivityWindowTest, BalanceTermsAreTrendQuantitiesKeptInTheSettings) {
    const QString file = dir_.filePath(QStringLiteral("trends.ini"));
    // Balance terms follow the readouts from kFirstBalanceTrend. Offset 2 is xenon, and offset
    // kReactivityTermCount is the sum.
    const std::size_t xenon = console::kFirstBalanceTrend + 2;
    const std::size_t sum = console::kFirstBalanceTrend + kReactivityTermCount;
    const std::size_t thermal = runfile::ReadoutIndex("WW");
    console::TrendHistory history;
    console::TrendHistory::TickValues values{};
    values[xenon] = -1.5;
    values[sum] = 0.25;
    // Two ticks of identical values give each curve two equal points.
    history.Add(0, values);
    history.Add(1, values);
    QWidget owner;
    TrendWindows windows(history, file, &owner);
    TrendWindow* window = windows.Open({});
    // Curves appear in click order, so index 1 is xenon and index 2 is the sum.
    for (const std::size_t quantity : {thermal, xenon, sum}) {
        ASSERT_NE(window->Box(quantity), nullptr) << quantity;
        window->Box(quantity)->click();
    }
    ASSERT_EQ(window->View().Chart().Curves().size(), 3u);
    const chart::ChartCurve& curve = window->View().Chart().Curves()[1];
    EXPECT_EQ(curve.name, "Xenon (reaktivitás)");
    EXPECT_EQ(curve.unit, "%");
    EXPECT_EQ(curve.values, (std::vector<double>{-1.5, -1.5}));
    EXPECT_EQ(window->View().Chart().Curves()[2].values, (std::vector<double>{0.25, 0.25}));

    SaveTrendWindows(file, windows.States());
    const std::vector<TrendWindowState> kept = LoadTrendWindows(file);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].readouts, (std::vector<std::size_t>{thermal, xenon, sum}));
    // A setting with a name this program does not know keeps the rest, as before.
    QSettings(file, QSettings::IniFormat).setValue("trends/windows/1/quantities", "WW,rhoNone,Xe");
    EXPECT_EQ(LoadTrendWindows(file)[0].readouts,
              (std::vector<std::size_t>{thermal, runfile::ReadoutIndex("Xe")}));
}

}  // namespace
