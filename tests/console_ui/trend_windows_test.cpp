// SPDX-License-Identifier: GPL-3.0-or-later
// The console's trend windows: presets, the choice of quantities, the span switch, the points they
// draw against the run file, and the settings that reopen them.
#include "trend_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>

#include "catalogue.h"
#include "console_core.h"
#include "readout_table.h"
#include "run_file_reader.h"
#include "trend_curves.h"
#include "trend_presets.h"
#include "trend_span.h"
#include "trend_title.h"
#include "trend_window.h"
#include "window_geometry.h"

namespace {

using console::TrendHistory;
using console::TrendSpan;

// A host whose ticker runs the test's body once; its questions stay unanswered.
class LoopHost : public console::ConsoleHost {
  public:
    // Runs at most once: TickerStarted takes the function out with std::exchange and leaves null
    // behind, so the body runs inside the run the console starts, and any later TickerStarted call
    // finds nothing to run.
    std::function<void()> loop;
    void ShowMessage(const std::string&, const std::string&) override {}
    void AskYesNo(const std::string&, const std::string&) override {}
    void PlaySound(const std::string&) override {}
    void TickerStarted() override {
        if (loop) std::exchange(loop, nullptr)();
    }
    void RestartInterval() override {}
    void MoveFocus(console::EditField) override {}
    void Repaint() override {}
    void RequestClose() override {}
};

// Formats a rectangle as "x,y wxh"; it is used only to make failure messages readable.
std::string Text(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

// Points every 6 hours from 0 to lastHours; readout i reads i * 1000 + hours.
TrendHistory EverySixHours(double lastHours) {
    // With lastHours 600 the loop adds hours 0, 6, …, 600, which is 101 points. The steps of 6 are
    // exact in double, so 600 itself is reached. Readout 4 at hour 12 reads 4012.
    TrendHistory history;
    for (double h = 0; h <= lastHours; h += 6) {
        TrendHistory::TickValues values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = i * 1000.0 + h;
        history.Add(h, values);
    }
    return history;
}

// Each test gets its own temporary folder, so the settings file starts empty. The history holds
// the 101 six-hourly points up to hour 600, and owner is the parent given to every manager.
class TrendWindowsTest : public ::testing::Test {
  protected:
    QString SettingsFile() const { return dir.filePath(QStringLiteral("atomsim.ini")); }
    // Each call builds a fresh manager on the same history and settings file, so a second call
    // sees whatever the first one wrote there.
    std::unique_ptr<TrendWindows> Windows() {
        return std::make_unique<TrendWindows>(history, SettingsFile(), &owner);
    }
    // Matches by the exact catalogue text of the action and gives nullptr when no item has it;
    // callers assert or trigger on the result.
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
        // Triggering a preset's item opens one window, which the loop then expects as the last one
        // in Windows().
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
    // Four checked boxes reach the limit, so every unchecked box, such as box 0, is disabled.
    for (const std::size_t readout : {4, 7, 8, 20}) window->Box(readout)->click();
    EXPECT_FALSE(window->Box(0)->isEnabled());
    // Unchecking 7 keeps the other three in their order and re-enables the free boxes; the chart
    // then has one curve per checked box.
    window->Box(7)->click();
    EXPECT_EQ(window->State().readouts, (std::vector<std::size_t>{4, 8, 20}));
    EXPECT_TRUE(window->Box(0)->isEnabled());
    EXPECT_EQ(window->View().Chart().Curves().size(), 3u);
}

TEST_F(TrendWindowsTest, SpanSwitchShowsThePointsOfTheSpan) {
    auto windows = Windows();
    TrendWindow* window = windows->Open({{4}, TrendSpan::LastDay, {}});
    // Points end at hour 600. The last day keeps 576, 582, 588, 594 and 600, which is 5 points.
    // The last ten days cover 240 hours, 360 to 600, which is 41 points. The whole run has all
    // 101.
    const std::vector<std::pair<TrendSpan, std::size_t>> expected = {
        {TrendSpan::LastDay, 5}, {TrendSpan::LastTenDays, 41}, {TrendSpan::WholeRun, 101}};
    for (int index = 0; index < 3; ++index) {
        window->SpanBox()->setCurrentIndex(index);
        const auto& [span, count] = expected[index];
        const chart::ChartCurve& curve = window->View().Chart().Curves().at(0);
        EXPECT_EQ(window->State().span, span);
        ASSERT_EQ(curve.hours.size(), count);
        EXPECT_EQ(curve.hours.back(), 600);
        // Readout 4 reads 4000 plus its hour, so the first value shows that each span starts where
        // its first hour says.
        EXPECT_EQ(curve.values.front(), 4000 + curve.hours.front());
    }
}

TEST_F(TrendWindowsTest, PictureStaysUntilTheHistoryChanges) {
    auto windows = Windows();
    TrendWindow* window = windows->Open({{4}, TrendSpan::WholeRun, {}});
    // QImage equality compares the pixels, so an unchanged picture means Redraw drew nothing new.
    const QImage shown = window->View().Picture();
    windows->Redraw();  // no tick since: nothing to draw again
    EXPECT_EQ(window->View().Picture(), shown);
    TrendHistory::TickValues values{};
    values[4] = 99999;
    // A point at hour 606 with readout 4 set to 99999 changes the history, so the next Redraw must
    // draw again and end the curve on that value.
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
        // This window closes before States is read, so only the two still open are kept.
        TrendWindow* closed = windows->Open({{1}, TrendSpan::LastDay, {}});
        closed->close();
        kept = windows->States();
    }  // the manager keeps what is open as it goes
    ASSERT_EQ(kept.size(), 2u);
    // The manager has been destroyed by now, so this reads back what it wrote to the file while it
    // ran.
    const std::vector<TrendWindowState> loaded = LoadTrendWindows(SettingsFile());
    EXPECT_EQ(loaded, kept);
    auto reopened = Windows();
    // OpenKept on a new manager reopens the saved windows with the same quantities, spans and
    // places.
    reopened->OpenKept();
    EXPECT_EQ(reopened->States(), kept);
}

TEST_F(TrendWindowsTest, KeptQuantitiesThatAreUnknownOrTooManyAreLeftOut) {
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue("trends/windows/size", 1);
        // XX is not a known tag, so it is dropped. Of the known tags, WW, T1, T2 and PV fill the
        // four places, so PG is dropped as well.
        settings.setValue("trends/windows/1/quantities", "WW,XX,T1,T2,PV,PG");
        // An unknown span name loads as the last day, as the expectation below shows.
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

TEST_F(TrendWindowsTest, TitleNamesThePresetOrTheQuantities) {
    auto windows = Windows();
    const console::TrendPreset& reactor = console::TrendPresets()[0];
    const std::vector<std::size_t>& r = reactor.readouts;
    // The reactor preset's four quantities, in preset order, give the preset's name as the title.
    TrendWindow* window = windows->Open({r, TrendSpan::LastDay, {}});
    const auto title = [window] { return window->windowTitle().toStdString(); };
    EXPECT_EQ(title(), "Trend – Reaktor");
    // Unchecking the second quantity leaves three, and the title then lists their names in order.
    window->Box(r[1])->click();
    EXPECT_EQ(title(), "Trend – " + console::TrendQuantityName(r[0]) + ", " +
                           console::TrendQuantityName(r[2]) + ", " +
                           console::TrendQuantityName(r[3]));
    window->Box(r[1])->click();  // back, though last in the legend: still the preset's four
    EXPECT_EQ(title(), "Trend – Reaktor");
    // All four are checked at this point, so these clicks uncheck every box, and an empty window
    // takes the plain catalogue title.
    for (const std::size_t readout : r) window->Box(readout)->click();
    EXPECT_EQ(title(), CatalogueText(1106));  // "Trendablak"
    // Every preset by its own name.
    for (const console::TrendPreset& preset : console::TrendPresets())
        EXPECT_EQ(TrendWindowTitle(preset.readouts), "Trend – " + CatalogueText(preset.nameKey));
}

TEST_F(TrendWindowsTest, LegendsFitTheDefaultWindow) {
    auto windows = Windows();
    for (const console::TrendPreset& preset : console::TrendPresets()) {
        const TrendWindow* window = windows->Open({preset.readouts, TrendSpan::WholeRun, {}});
        const chart::MultiCurveChart& chart = window->View().Chart();
        const QFontMetrics metrics(chart.LabelFont());
        // Each chosen quantity must have at least one legend row.
        ASSERT_GE(chart.LegendRows().size(), preset.readouts.size());
        for (const chart::MultiCurveChart::LegendRow& row : chart.LegendRows())
            EXPECT_LE(30 + metrics.horizontalAdvance(row.text), window->View().width())
                << row.text.toStdString();
    }
}

TEST(FittedGeometry, KeptPlacesAreBroughtOntoTheScreen) {
    // The second screen lies right of the first, so a place on the first one must move onto it.
    const QRect screen(0, 0, 1920, 1040), second(1920, 0, 1280, 1024);
    const struct {
        QRect kept, available, fitted;
    } cases[] = {
        {QRect(100, 100, 800, 400), screen, QRect(100, 100, 800, 400)},    // fits: as kept
        {QRect(0, 0, 100000, 100000), screen, screen},                     // huge
        {QRect(50000, 50000, 100000, 100000), screen, screen},             // huge and far off
        {QRect(1800, 900, 800, 400), screen, QRect(1120, 640, 800, 400)},  // hangs over
        {QRect(-5000, -5000, 800, 400), screen, QRect(0, 0, 800, 400)},    // left of it
        {QRect(0, 0, 800, 400), second, QRect(1920, 0, 800, 400)},         // another screen
        {QRect(), screen, QRect()},                                        // system's choice
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedGeometry(c.kept, c.available), c.fitted) << Text(c.kept);
}

TEST_F(TrendWindowsTest, HugeKeptGeometryOpensWithinTheScreen) {
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        settings.setValue("trends/windows/size", 2);
        settings.setValue("trends/windows/1/quantities", "WW");
        settings.setValue("trends/windows/1/geometry", QRect(0, 0, 100000, 100000));
        settings.setValue("trends/windows/2/quantities", "T1");
        // The second window lies far below and to the left of any screen but has an ordinary size,
        // so it must be moved without being resized.
        settings.setValue("trends/windows/2/geometry", QRect(-100000, 100000, 700, 400));
    }
    auto windows = Windows();
    windows->OpenKept();
    ASSERT_EQ(windows->Windows().size(), 2u);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's inside fits the free area (its frame is the window system's).
    for (const TrendWindow* window : windows->Windows()) {
        const QRect kept = window->State().geometry;
        EXPECT_TRUE(available.contains(kept.topLeft())) << Text(kept) << " in " << Text(available);
        EXPECT_LE(kept.width(), available.width()) << Text(kept) << " in " << Text(available);
        EXPECT_LE(kept.height(), available.height()) << Text(kept) << " in " << Text(available);
        // The drawn picture must match the view's size after the window is fitted.
        EXPECT_EQ(window->View().Picture().size(), window->View().size());
    }
    // Moving the second window onto the screen keeps its kept 700 × 400 size.
    EXPECT_EQ(windows->Windows()[1]->geometry().size(), QSize(700, 400));
}

// Every column of the plot: the topmost and bottommost row of the curve's colour, or (-1, -1).
std::vector<std::pair<int, int>> CurveRows(const QImage& image, const chart::PlotArea& plot) {
    // Only pixels of the first curve's exact colour count. The columns and rows scanned stop short
    // of the plot's right and bottom edges.
    const QRgb colour = chart::MultiCurveChart::CurveColour(0).rgb();
    std::vector<std::pair<int, int>> rows;
    for (int x = plot.left + 1; x < plot.right; ++x) {
        std::pair<int, int> column(-1, -1);
        for (int y = plot.top; y < plot.bottom; ++y) {
            if (image.pixel(x, y) != colour) continue;
            if (column.first < 0) column.first = y;
            column.second = y;
        }
        rows.push_back(column);
    }
    return rows;
}

TEST(TrendWindowOfALongRun, OldOneTickSpikeIsDrawnAsEveryTickWouldDrawIt) {
    // 300 days of one-minute ticks: a slow wave with a one-tick spike on the third day.
    constexpr int kTicks = 432000, kSpikeTick = 4321;
    TrendHistory history;
    chart::ChartCurve every;
    for (int tick = 0; tick < kTicks; ++tick) {
        TrendHistory::TickValues values{};
        values[4] = tick == kSpikeTick ? 400 : 300 + 10 * std::sin(tick * 0.0005);
        history.Add(tick / 60.0, values);
        every.hours.push_back(tick / 60.0);
        every.values.push_back(values[4]);
    }
    // The history must have condensed older points into buckets, and the spike must lie among
    // those bucketed points, or the test proves nothing.
    ASSERT_LE(history.Count(), TrendHistory::kMostPoints);
    ASSERT_GT(history.Hours()[history.BucketPoints()], kSpikeTick / 60.0) << "spike condensed";

    QTemporaryDir dir;
    QWidget owner;
    TrendWindows windows(history, dir.filePath("atomsim.ini"), &owner);
    TrendWindow* window = windows.Open({{4}, TrendSpan::WholeRun, {}});
    const TrendChartView& view = window->View();
    chart::MultiCurveChart reference;
    QImage expected;
    // The reference chart draws every single tick at the view's size, font and span, so its pixels
    // show what a full drawing looks like.
    reference.Draw(expected, view.size(), view.font(), {every},
                   console::ChartSpan(console::ShownRange(history, TrendSpan::WholeRun)));
    const chart::PlotArea& plot = view.Chart().Plot();
    // Both charts must have the same plot edges and scale, or their pixel columns could not be
    // compared.
    ASSERT_EQ(plot.left, reference.Plot().left);
    ASSERT_EQ(plot.top, reference.Plot().top);
    ASSERT_EQ(plot.valueScale, reference.Plot().valueScale);

    const auto drawn = CurveRows(view.Picture(), plot);
    const auto wanted = CurveRows(expected, reference.Plot());
    ASSERT_EQ(drawn.size(), wanted.size());
    const auto top = [](const std::vector<std::pair<int, int>>& rows) {
        auto highest = std::make_pair(1 << 30, -1);  // row, column
        for (int x = 0; x < static_cast<int>(rows.size()); ++x)
            if (rows[x].first >= 0 && rows[x].first < highest.first) highest = {rows[x].first, x};
        return highest;
    };
    // The highest curve pixel is the one for value 400, so the condensed drawing still shows the
    // spike at its full height.
    EXPECT_EQ(top(drawn).first, plot.Y(400));
    EXPECT_EQ(top(drawn).first, top(wanted).first);
    // The spike may land in a column next to the reference one.
    EXPECT_LE(std::abs(top(drawn).second - top(wanted).second), 1);
    // Elsewhere every column reaches as high and as low as with every tick, give or take what
    // the wave rises within one bucket (a bucket's line may cross into the next column).
    double widestBucket = 0;
    // A bucket's width is taken as the hours from its first point to the one three places later,
    // and the widest of these is kept.
    for (int b = 0; b < history.BucketPoints(); b += TrendHistory::kPointsPerBucket)
        widestBucket = std::max(widestBucket, history.Hours()[b + 3] - history.Hours()[b]);
    // The wave is 10 × sin(0.0005 × tick), so its slope is at most 10 × 0.0005 per tick, which is
    // 0.3 per hour at 60 ticks an hour.
    constexpr double kSteepestPerHour = 10 * 0.0005 * 60;
    const int rise =
        static_cast<int>(std::ceil(kSteepestPerHour * widestBucket * std::abs(plot.valueScale)));
    EXPECT_LE(rise, 5) << "a bucket is a small part of a pixel column";
    const int spike = top(wanted).second;
    for (int x = 0; x < static_cast<int>(drawn.size()); ++x) {
        // The columns beside the spike are checked by the spike assertions above instead.
        if (std::abs(x - spike) <= 1) continue;
        EXPECT_LE(std::abs(drawn[x].first - wanted[x].first), 1 + rise) << "column " << x;
        EXPECT_LE(std::abs(drawn[x].second - wanted[x].second), 1 + rise) << "column " << x;
    }
}

TEST(TrendWindowOfARecordedRun, PointsAreTheValuesReadBackFromTheRunFile) {
    QTemporaryDir dir;
    LoopHost host;
    console::ConsoleCore core(host);
    core.FormCreate();
    // The run file goes into the temporary folder; the test stops if it cannot be created.
    ASSERT_TRUE(core.CreateRunFile("Tester", dir.path().toStdString() + "/"));
    QWidget owner;
    TrendWindows windows(core.Trends(), dir.filePath("atomsim.ini"), &owner);
    const std::vector<std::size_t> reactor = console::TrendPresets()[0].readouts;
    TrendWindow* window = windows.Open({reactor, TrendSpan::WholeRun, {}});

    constexpr int kTicks = 20;
    // This body runs once, inside the started run: it presses the first six function keys, ticks
    // twenty times with a redraw after each, then stops.
    host.loop = [&] {
        for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
        for (int i = 0; i < kTicks; ++i) {
            core.Tick();
            windows.Redraw();
        }
        core.Stop1Click();
    };
    core.CheckBox5Click(false);  // recorded
    // Starting the run reaches the host's TickerStarted, which runs the loop body above before
    // this returns.
    core.Uj1Click();
    windows.Redraw();
    // The run file's time lines and value lines of the four quantities, in file order.
    runfile::RunFileReader reader;
    ASSERT_EQ(reader.Open(core.RunFileName()), runfile::OpenResult::Ok);
    std::vector<double> hours;
    std::vector<std::vector<double>> values(reactor.size());
    std::string line;
    // Each time line adds one hour. A line that starts with one of the four quantities' tags gives
    // that quantity's value, read from the text after the tag.
    while (reader.NextLine(line)) {
        if (const auto time = runfile::ParseTimeLine(line)) hours.push_back(time->Hours());
        for (std::size_t k = 0; k < reactor.size(); ++k) {
            const std::string_view tag = runfile::kReadouts[reactor[k]].tag;
            if (line.rfind(tag, 0) == 0) values[k].push_back(std::stod(line.substr(tag.size())));
        }
    }
    // The file holds one time line more than the twenty ticks, and each curve must have exactly
    // those hours and the values written beside them.
    ASSERT_EQ(hours.size(), kTicks + 1u);
    const std::vector<chart::ChartCurve>& curves = window->View().Chart().Curves();
    ASSERT_EQ(curves.size(), reactor.size());
    for (std::size_t k = 0; k < reactor.size(); ++k) {
        EXPECT_EQ(curves[k].hours, hours);
        EXPECT_EQ(curves[k].values, values[k]) << curves[k].name;
    }
}

}  // namespace
