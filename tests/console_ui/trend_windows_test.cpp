// The console's trend windows: presets, the choice of quantities, the span switch, the points they
// draw against the run file, and the settings that reopen them.
#include "trend_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "catalogue.h"
#include "console_core.h"
#include "readout_table.h"
#include "run_file_reader.h"
#include "trend_presets.h"
#include "trend_span.h"
#include "trend_window.h"

namespace {

using console::TrendHistory;
using console::TrendSpan;

// A host whose run loop runs the test's body once.
class LoopHost : public console::ConsoleHost {
  public:
    std::function<void()> loop;
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    void PlaySound(const std::string&) override {}
    void RunLoop() override {
        if (loop) std::exchange(loop, nullptr)();
    }
    void RestartInterval() override {}
    void MoveFocus(console::EditField) override {}
    void Repaint() override {}
    void RequestClose() override {}
};

// Points every 6 hours from 0 to lastHours; readout i reads i * 1000 + hours.
TrendHistory EverySixHours(double lastHours) {
    TrendHistory history;
    for (double h = 0; h <= lastHours; h += 6) {
        TrendHistory::TickValues values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = i * 1000.0 + h;
        history.Add(h, values);
    }
    return history;
}

class TrendWindowsTest : public ::testing::Test {
  protected:
    QString SettingsFile() const { return dir.filePath(QStringLiteral("atomsim.ini")); }
    std::unique_ptr<TrendWindows> Windows() {
        return std::make_unique<TrendWindows>(history, SettingsFile(), &owner);
    }
    QAction* MenuItem(QMenu& menu, int textKey) {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromStdString(CatalogueText(textKey))) return action;
        return nullptr;
    }

    QTemporaryDir dir;
    TrendHistory history = EverySixHours(600);
    QWidget owner;
};

TEST_F(TrendWindowsTest, EachPresetOpensAWindowWithItsQuantitiesChecked) {
    auto windows = Windows();
    std::unique_ptr<QMenu> menu(windows->CreateMenu(nullptr));
    for (const console::TrendPreset& preset : console::TrendPresets()) {
        QAction* item = MenuItem(*menu, preset.nameKey);
        ASSERT_NE(item, nullptr) << preset.nameKey;
        item->trigger();
        const TrendWindow* window = windows->Windows().back();
        EXPECT_EQ(window->State().readouts, preset.readouts);
        for (std::size_t readout = 0; readout < console::kReadoutCount; ++readout) {
            const bool chosen = std::find(preset.readouts.begin(), preset.readouts.end(),
                                          readout) != preset.readouts.end();
            EXPECT_EQ(window->Box(readout)->isChecked(), chosen) << readout;
            EXPECT_EQ(window->Box(readout)->isEnabled(), chosen) << readout;  // four: full
        }
    }
    EXPECT_EQ(windows->Windows().size(), console::TrendPresets().size());
    MenuItem(*menu, 1101)->trigger();  // "Új trendablak": nothing chosen
    EXPECT_TRUE(windows->Windows().back()->State().readouts.empty());
}

TEST_F(TrendWindowsTest, BoxesChooseAtMostFourAndUncheckingFreesAPlace) {
    auto windows = Windows();
    TrendWindow* window = windows->Open({});
    for (const std::size_t readout : {4, 7, 8, 20}) window->Box(readout)->click();
    EXPECT_FALSE(window->Box(0)->isEnabled());
    window->Box(7)->click();
    EXPECT_EQ(window->State().readouts, (std::vector<std::size_t>{4, 8, 20}));
    EXPECT_TRUE(window->Box(0)->isEnabled());
    EXPECT_EQ(window->View().Chart().Curves().size(), 3u);
}

TEST_F(TrendWindowsTest, SpanSwitchShowsThePointsOfTheSpan) {
    auto windows = Windows();
    TrendWindow* window = windows->Open({{4}, TrendSpan::LastDay, {}});
    const std::vector<std::pair<TrendSpan, std::size_t>> expected = {
        {TrendSpan::LastDay, 5}, {TrendSpan::LastTenDays, 41}, {TrendSpan::WholeRun, 101}};
    for (int index = 0; index < 3; ++index) {
        window->SpanBox()->setCurrentIndex(index);
        const auto& [span, count] = expected[index];
        const chart::ChartCurve& curve = window->View().Chart().Curves().at(0);
        EXPECT_EQ(window->State().span, span);
        ASSERT_EQ(curve.hours.size(), count);
        EXPECT_EQ(curve.hours.back(), 600);
        EXPECT_EQ(curve.values.front(), 4000 + curve.hours.front());
    }
}

TEST_F(TrendWindowsTest, PictureStaysUntilTheHistoryChanges) {
    auto windows = Windows();
    TrendWindow* window = windows->Open({{4}, TrendSpan::WholeRun, {}});
    const QImage shown = window->View().Picture();
    windows->Redraw();  // no tick since: nothing to draw again
    EXPECT_EQ(window->View().Picture(), shown);
    TrendHistory::TickValues values{};
    values[4] = 99999;
    history.Add(606, values);
    windows->Redraw();
    EXPECT_NE(window->View().Picture(), shown);
    EXPECT_EQ(window->View().Chart().Curves().at(0).values.back(), 99999);
}

TEST_F(TrendWindowsTest, OpenWindowsComeBackWithTheirQuantitiesSpansAndPlaces) {
    std::vector<TrendWindowState> kept;
    {
        auto windows = Windows();
        windows->Open({{4, 11, 3}, TrendSpan::WholeRun, QRect(40, 50, 700, 400)});
        windows->Open({{22}, TrendSpan::LastTenDays, QRect(80, 90, 640, 380)});
        TrendWindow* closed = windows->Open({{1}, TrendSpan::LastDay, {}});
        closed->close();
        kept = windows->States();
    }  // the manager keeps what is open as it goes
    ASSERT_EQ(kept.size(), 2u);
    const std::vector<TrendWindowState> loaded = LoadTrendWindows(SettingsFile());
    EXPECT_EQ(loaded, kept);
    auto reopened = Windows();
    reopened->OpenKept();
    EXPECT_EQ(reopened->States(), kept);
}

TEST_F(TrendWindowsTest, KeptQuantitiesThatAreUnknownOrTooManyAreLeftOut) {
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue("trends/windows/size", 1);
        settings.setValue("trends/windows/1/quantities", "WW,XX,T1,T2,PV,PG");
        settings.setValue("trends/windows/1/span", "fortnight");
    }
    const std::vector<TrendWindowState> loaded = LoadTrendWindows(SettingsFile());
    ASSERT_EQ(loaded.size(), 1u);
    using runfile::ReadoutIndex;
    EXPECT_EQ(loaded[0].readouts,
              (std::vector<std::size_t>{ReadoutIndex("WW"), ReadoutIndex("T1"), ReadoutIndex("T2"),
                                        ReadoutIndex("PV")}));
    EXPECT_EQ(loaded[0].span, TrendSpan::LastDay);
}

TEST(TrendWindowOfARecordedRun, PointsAreTheValuesReadBackFromTheRunFile) {
    QTemporaryDir dir;
    LoopHost host;
    console::ConsoleCore core(host);
    core.FormCreate();
    ASSERT_TRUE(core.CreateRunFile("Tester", dir.path().toStdString() + "/"));
    QWidget owner;
    TrendWindows windows(core.Trends(), dir.filePath("atomsim.ini"), &owner);
    const std::vector<std::size_t> reactor = console::TrendPresets()[0].readouts;
    TrendWindow* window = windows.Open({reactor, TrendSpan::WholeRun, {}});

    constexpr int kTicks = 20;
    host.loop = [&] {
        for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
        for (int i = 0; i < kTicks; ++i) {
            core.Tick();
            windows.Redraw();
        }
        core.Stop1Click();
    };
    core.CheckBox5Click(false);  // recorded
    core.Uj1Click();
    windows.Redraw();
    // The run file's time lines and value lines of the four quantities, in file order.
    runfile::RunFileReader reader;
    ASSERT_EQ(reader.Open(core.RunFileName()), runfile::OpenResult::Ok);
    std::vector<double> hours;
    std::vector<std::vector<double>> values(reactor.size());
    std::string line;
    while (reader.NextLine(line)) {
        if (const auto time = runfile::ParseTimeLine(line)) hours.push_back(time->Hours());
        for (std::size_t k = 0; k < reactor.size(); ++k) {
            const std::string_view tag = runfile::kReadouts[reactor[k]].tag;
            if (line.rfind(tag, 0) == 0) values[k].push_back(std::stod(line.substr(tag.size())));
        }
    }
    ASSERT_EQ(hours.size(), kTicks + 1u);
    const std::vector<chart::ChartCurve>& curves = window->View().Chart().Curves();
    ASSERT_EQ(curves.size(), reactor.size());
    for (std::size_t k = 0; k < reactor.size(); ++k) {
        EXPECT_EQ(curves[k].hours, hours);
        EXPECT_EQ(curves[k].values, values[k]) << curves[k].name;
    }
}

}  // namespace
