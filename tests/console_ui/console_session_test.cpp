// SPDX-License-Identifier: GPL-3.0-or-later
// A campaign in the real window, offscreen: Start after a resume asks and keeps the campaign's
// snapshot, operator keys reach the console from a trend window, questions default to No, the
// save says so, the clock keeps the menus in place, and the program's arguments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <memory>

#include "catalogue.h"
#include "command_line.h"
#include "main_window.h"
#include "trend_window.h"
#include "trend_windows.h"
#include "window_script.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unopened file yields an empty string, which the callers test against.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConsoleSession : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Each form can have its own settings file, while the data folder, where the snapshots are
    // written, is shared.
    WindowSettings Settings(const QString& settingsName = QStringLiteral("atomsim.ini")) {
        WindowSettings settings;
        settings.dataFolder = Folder();
        settings.settingsFile = dir_.filePath(settingsName);
        settings.tickIntervalMs = 10;
        settings.sound = false;
        // Messages and questions are recorded instead of shown, and each question gets answer_ as
        // it is at the moment it is asked.
        settings.showMessage = [this](const QString&, const QString& text) {
            boxes_.push_back(text.toStdString());
        };
        settings.askYesNo = [this](const QString&, const QString& text) {
            asked_.push_back(text.toStdString());
            return answer_;
        };
        settings.requestEnd = [] {};
        // Picks _zav001.sav if it is listed; otherwise it returns no value.
        settings.chooseSnapshot = [this](const std::vector<console::SnapshotSummary>& listed) {
            for (const console::SnapshotSummary& s : listed)
                if (s.path == Sav()) return std::optional<std::string>(s.path);
            return std::optional<std::string>();
        };
        return settings;
    }
    std::unique_ptr<TForm1> Open(const WindowSettings& settings) {
        auto form = std::make_unique<TForm1>(settings);
        form->FormActivate();
        form->show();
        return form;
    }
    static int Ticks(TForm1& form) {
        const PlantModel& model = form.Core().Model();
        // Ticks are elapsed time over the time step, rounded. For example, 0.75 s at a 0.25 s step
        // gives 3.
        return static_cast<int>(std::lround(model.ElapsedTime / model.Plant.TimeStep));
    }
    // From Button1 (test mode off) or a menu action: n ticks from the run's clock as the loop
    // finds it (Start sets it back to zero), then Stop.
    static void Run(TForm1& form, int n, const char* from = "Button1") {
        Script script;
        int target = -1;
        script
            .Then([&form, &target, n] {
                // target stays -1 until the first check, so the n ticks are counted from the clock
                // as the running loop has it.
                if (target < 0) target = Ticks(form) + n;
                return Ticks(form) >= target;
            })
            .Do([&form] { form.findChild<QAction*>("Stop1")->trigger(); });
        script.Start();
        if (QString(from) == "Button1") {
            form.Core().CheckBox5Click(false);
            // The panel is redrawn after CheckBox5Click(false), so the click meets Button1 in its
            // current state.
            form.DrawPanel();
            QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        } else {
            // Otherwise the named menu action starts or resumes the run.
            form.findChild<QAction*>(from)->trigger();
        }
        // Fails if the script never reached its Stop step.
        EXPECT_TRUE(script.Wait());
    }
    std::string Folder() const { return dir_.path().toStdString() + "/"; }
    std::string Sav(const char* base = "_zav001") const { return Folder() + base + ".sav"; }

    QTemporaryDir dir_;
    std::vector<std::string> boxes_;
    std::vector<std::string> asked_;
    bool answer_ = true;
};

// Fault: after a resume the big Start button began a cold run at one click, and its automatic
// save turned the "3 days" snapshot into one of the new run within a tick.
TEST_F(ConsoleSession, StartAfterAResumeAsksAndTheCampaignsSnapshotIsKept) {
    {
        // The first form is destroyed at the end of this block, before the second one opens.
        // ReadWhole below confirms that a snapshot was left on disk.
        std::unique_ptr<TForm1> first = Open(Settings(QStringLiteral("first.ini")));
        Run(*first, 3);
    }
    // Its bytes are kept to show later that nothing rewrote the file.
    const std::string campaign = ReadWhole(Sav());
    ASSERT_FALSE(campaign.empty());

    std::unique_ptr<TForm1> second = Open(Settings(QStringLiteral("second.ini")));
    // Folytatas1 resumes the run, and the chooser picks _zav001.sav.
    second->findChild<QAction*>("Folytatas1")->trigger();
    const int campaignTicks = Ticks(*second);
    // At least the 3 ticks of the first run were restored.
    ASSERT_GE(campaignTicks, 3);
    auto* start = second->findChild<QPushButton*>("Button1");
    ASSERT_TRUE(start->isVisible());

    // No (the default): nothing happens.
    answer_ = false;
    // With No, there is one question, the clock stays put, resuming is still enabled, and the file
    // is unchanged byte for byte.
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], CatalogueText(1200));
    EXPECT_EQ(Ticks(*second), campaignTicks);
    EXPECT_TRUE(second->findChild<QAction*>("Folytasd1")->isEnabled());
    EXPECT_EQ(ReadWhole(Sav()), campaign);

    // Yes: a new run, whose automatic saves go into a snapshot of its own.
    answer_ = true;
    // Run clicks Button1 again, and this time the question is answered Yes.
    Run(*second, 2);
    EXPECT_EQ(asked_.size(), 2u);
    EXPECT_EQ(ReadWhole(Sav()), campaign) << "the campaign's snapshot was overwritten";
    // The new run's automatic save goes under the next name, _zav001_2.sav, and the core holds
    // that path.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Sav("_zav001_2"))));
    EXPECT_EQ(second->Core().SnapshotPath(), Sav("_zav001_2"));
    // The message is built only on failure, so front() is reached only when a box was recorded.
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(ConsoleSession, StartAfterStopAsksToo) {
    std::unique_ptr<TForm1> form = Open(Settings());
    Run(*form, 1);
    EXPECT_TRUE(asked_.empty()) << "the first Start leaves nothing behind";
    const int ticks = Ticks(*form);
    answer_ = false;
    // After a stop, Uj1 asks the same question, and No leaves the clock where it was.
    form->findChild<QAction*>("Uj1")->trigger();
    EXPECT_EQ(asked_, std::vector<std::string>{CatalogueText(1200)});
    EXPECT_EQ(Ticks(*form), ticks);
}

// Fault: with a trend window focused, Home twice did nothing; the panel then hid the window.
TEST_F(ConsoleSession, OperatorKeysActFromAFocusedTrendWindowWhichStaysAToolWindowOfTheConsole) {
    std::unique_ptr<TForm1> form = Open(Settings());
    TrendWindow* trend = form->Trends().Open({});
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->parentWidget(), form.get());
    EXPECT_EQ(trend->windowType(), Qt::Tool) << "stays above the panel";

    bool pumpOn = false;
    bool boxUntouched = false;
    Script script;
    // After the first tick, with the trend box focused, F1 must switch pump 0 on and Space must
    // leave the box as it was. Both results are captured in the step and checked after Wait.
    script.Then([&] { return Ticks(*form) >= 1; })
        .Do([&] {
            QCheckBox* box = trend->Box(0);
            trend->activateWindow();
            box->setFocus();
            const bool checked = box->isChecked();
            QTest::keyClick(box, Qt::Key_F1);
            QTest::keyClick(box, Qt::Key_Space);  // consumed while running, as on the panel
            pumpOn = form->Core().Model().Plant.Pumps[0].On;
            boxUntouched = box->isChecked() == checked;
        })
        .Do([&] { form->findChild<QAction*>("Stop1")->trigger(); });
    script.Start();
    QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(script.Wait());
    EXPECT_TRUE(pumpOn) << "F1 from the trend window did not reach the console";
    EXPECT_TRUE(boxUntouched);

    // Stopped: the trend window's own controls take their keys again.
    QCheckBox* box = trend->Box(5);
    box->setFocus();
    const bool checked = box->isChecked();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_NE(box->isChecked(), checked);
}

// Fault: Enter answered "Igen" to "not shut down safely... finish anyway?".
TEST(ConsoleQuestions, EnterAndEscAnswerNo) {
    QTemporaryDir dataDir;
    WindowSettings settings;
    settings.dataFolder = dataDir.path().toStdString() + "/";
    settings.sound = false;
    // showMessage and askYesNo are left unset, and the test expects QuestionBox to show a real
    // QMessageBox.
    settings.tickIntervalMs = 10;
    settings.requestEnd = [] {};
    TForm1 form(settings);
    form.FormActivate();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Esc");
        QString defaultButton;
        bool answered = false;
        // A zero timer runs this inside the box's own modal loop, after QuestionBox has shown the
        // box. It records the default button and then presses the key.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (box->defaultButton() != nullptr) defaultButton = box->defaultButton()->text();
            QTest::keyClick(box, key);
            answered = true;
        });
        // Both keys must give false, and the default button must carry catalogue text 865.
        EXPECT_FALSE(form.QuestionBox(CatalogueText(6), CatalogueText(17)));
        EXPECT_TRUE(answered);
        EXPECT_EQ(defaultButton.toStdString(), CatalogueText(865));
    }
}

// Fault: "Mentés" gave no sign that it had saved.
TEST_F(ConsoleSession, SavingFromTheMenuSaysSoWithTheTime) {
    std::unique_ptr<TForm1> form = Open(Settings());
    auto* notice = form->findChild<QLabel*>("MentesJelzes");
    ASSERT_NE(notice, nullptr);
    // The notice is empty at first and stays empty after the run's automatic saves.
    EXPECT_TRUE(notice->text().isEmpty());
    Run(*form, 1);
    EXPECT_TRUE(notice->text().isEmpty()) << "automatic saves say nothing";
    form->findChild<QAction*>("Mentes1")->trigger();
    const QString text = notice->text();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(CatalogueText(1201) + " _zav001.sav, ")))
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d$")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(notice->isVisible());
    // The label is wide enough for its whole text, so none of it is cut.
    EXPECT_GE(notice->width(), notice->fontMetrics().horizontalAdvance(text));
}

// Fault: the menus after the clock moved sideways while its text grew. The clock is now at the
// right end of the menu bar.
TEST_F(ConsoleSession, TheMenusStayInPlaceWhileTheTimeGrows) {
    std::unique_ptr<TForm1> form = Open(Settings());
    // A wide window gives the menu bar room for every menu plus the clock.
    form->resize(1600, 900);
    QMenuBar* bar = form->menuBar();
    QAction* help = form->findChild<QMenu*>("Sg1")->menuAction();
    auto* clock = form->findChild<QLabel*>("Id1Label");
    ASSERT_NE(clock, nullptr);
    // Where the Sg1 menu sits while the clock's text is still short.
    const int before = bar->actionGeometry(help).x();
    Run(*form, 1);
    const QString shortTime = clock->text();
    // Sets the clock to 250 days and 12 hours. Resuming through Folytasd1 instead of Button1 lets
    // the run go on from this time, so the clock text grows.
    form->Core().Model().ElapsedTime = 250 * 86400.0 + 12 * 3600.0;
    Run(*form, 1, "Folytasd1");
    EXPECT_GT(clock->text().size(), shortTime.size());
    // The label shows the same text as the Id1 action.
    EXPECT_EQ(clock->text(), form->findChild<QAction*>("Id1")->text());
    EXPECT_EQ(bar->actionGeometry(help).x(), before);
    EXPECT_GE(clock->width(), clock->fontMetrics().horizontalAdvance(clock->text()));
    EXPECT_TRUE(clock->isVisible());
    // The clock sits to the right of the Sg1 menu.
    EXPECT_GT(clock->mapTo(form.get(), QPoint()).x(), bar->actionGeometry(help).right());
}

// `atomsim FILE.sav` (a double click in a file manager) resumes the snapshot.
TEST_F(ConsoleSession, ASnapshotGivenToTheProgramIsResumed) {
    int ticks = 0;
    {
        std::unique_ptr<TForm1> first = Open(Settings(QStringLiteral("first.ini")));
        Run(*first, 2);
        // The tick count when the first form closed.
        ticks = Ticks(*first);
    }
    WindowSettings settings = Settings(QStringLiteral("second.ini"));
    // The snapshot is given as the command line would give it, and the second form resumes it as
    // it opens.
    settings.snapshotFile = Sav();
    std::unique_ptr<TForm1> second = Open(settings);
    EXPECT_EQ(Ticks(*second), ticks);
    EXPECT_TRUE(second->findChild<QAction*>("Folytasd1")->isEnabled());
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST(ConsoleCommandLine, FilesOpenByTheirKindAndAnythingUnknownIsAnError) {
    using Action = ConsoleCommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string exercise, snapshot, scenario;
    };
    // A .gyak file or --exercise sets the exercise, and a .sav file, in either case, sets the
    // snapshot. --scenario takes the next argument and ignores a trailing one, and --help stops at
    // its flag. Unknown files, a bare extension, two files, a flag without its argument and
    // unknown options are errors.
    const Case cases[] = {
        {{}, Action::Window, "", "", ""},
        {{"lesson.gyak"}, Action::Window, "lesson.gyak", "", ""},
        {{"/home/a/Kov_zav001.SAV"}, Action::Window, "", "/home/a/Kov_zav001.SAV", ""},
        {{"--exercise", "x.txt"}, Action::Window, "x.txt", "", ""},
        {{"--scenario", "s.txt", "junk"}, Action::Scenario, "", "", "s.txt"},
        {{"--help", "junk"}, Action::Help, "", "", ""},
        {{"-h"}, Action::Help, "", "", ""},
        {{"--version"}, Action::Version, "", "", ""},
        {{"notes.txt"}, Action::Error, "", "", ""},
        {{".gyak"}, Action::Error, "", "", ""},
        {{"a.gyak", "b.sav"}, Action::Error, "", "", ""},
        {{"--exercise", "a.gyak", "b.gyak"}, Action::Error, "", "", ""},
        {{"--bogus"}, Action::Error, "", "", ""},
        {{"-x"}, Action::Error, "", "", ""},
        {{"--scenario"}, Action::Error, "", "", ""},
        {{"--exercise"}, Action::Error, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        const ConsoleCommandLine line = ParseConsoleCommandLine(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.exerciseFile, c.exercise);
        EXPECT_EQ(line.snapshotFile, c.snapshot);
        EXPECT_EQ(line.scenarioFile, c.scenario);
        // Only Error carries an error text.
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
}

}  // namespace

namespace {

// Fault: the score box cut the dots off "Összpontszám" and was too narrow for its title.
TEST(ConsoleBoxes, TheScoreBoxShowsItsAccentsAndHasRoomForItsTitle) {
    QTemporaryDir dataDir;
    WindowSettings settings;
    settings.dataFolder = dataDir.path().toStdString() + "/";
    settings.sound = false;
    settings.requestEnd = [] {};
    TForm1 form(settings);
    form.FormActivate();
    form.show();
    bool seen = false;
    // Runs once ShowMessage's box is the active modal widget, then checks the label's letter
    // height and the box width.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QFontMetrics text(label->font());
        // The letter's top stays inside the line the label draws.
        EXPECT_GE(text.boundingRect(QChar(0x00D6)).top(), -text.ascent())
            << label->font().family().toStdString();
        const QFontMetrics title(box->font());
        // The box must be at least one and a half times as wide as its title, so a 200-pixel title
        // needs 300.
        EXPECT_GE(box->width(), title.horizontalAdvance(box->windowTitle()) * 3 / 2);
        seen = true;
        // Accepting closes the box, so ShowMessage returns.
        box->accept();
    });
    form.ShowMessage(CatalogueText(866), CatalogueText(867) + "1234");
    EXPECT_TRUE(seen);
}

}  // namespace
