// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, resuming and the speed menu in the console window, offscreen, with boxes and the
// resume dialog answered by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <memory>
#include <vector>

#include "catalogue.h"
#include "main_window.h"
#include "snapshot_dialog.h"
#include "speed_menu.h"
#include "speed_setting.h"
#include "tick_sound.h"
#include "window_script.h"

namespace {

// A window in a temporary data folder with its own settings file.
class SnapshotWindow : public ::testing::Test {
  protected:
    // Tests for saving, resuming and the speed menu on a TForm1 in a temporary data folder.
    // Settings builds the window settings, collects message box texts into boxes_ and routes the
    // resume choice through choose_. Each list offered is recorded in listed_, and choose_ picks
    // the first entry by default. Run starts a recorded run from Start or from a menu item, lets a
    // Script stop it after n ticks, and waits. Separate free tests cover the speed setting file,
    // snapshot rows, the choice dialog and the tick sound length check.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    WindowSettings Settings(const QString& settingsName = QStringLiteral("atomsim.ini")) {
        WindowSettings settings;
        settings.dataFolder = folder_.toStdString() + "/";
        settings.settingsFile = dir_.filePath(settingsName);
        settings.tickIntervalMs = 10;
        settings.sound = false;
        settings.showMessage = [this](const QString&, const QString& text) {
            boxes_.push_back(text.toStdString());
        };
        settings.askYesNo = [](const QString&, const QString&) { return true; };
        settings.requestEnd = [] {};
        settings.chooseSnapshot = [this](const std::vector<console::SnapshotSummary>& listed) {
            listed_ = listed;
            return choose_(listed);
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
        // lround turns the elapsed time into whole ticks despite floating-point drift.
        return static_cast<int>(std::lround(model.ElapsedTime / model.Plant.TimeStep));
    }
    // Runs a recorded run (test mode off) for n ticks from Start, or from Continue, then stops.
    static void Run(TForm1& form, int n, const char* from = "Button1") {
        Script script;
        // The target is fixed before the run starts, so it counts n ticks from wherever a resumed
        // run begins.
        const int target = Ticks(form) + n;
        script.Then([&form, target] { return Ticks(form) >= target; }).Do([&form] {
            form.findChild<QAction*>("Stop1")->trigger();
        });
        script.Start();
        if (QString(from) == "Button1") {
            // Test mode is switched off and the panel redrawn before Start, so the run is recorded
            // and produces a run file and snapshots.
            form.Core().CheckBox5Click(false);
            form.DrawPanel();
            QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        } else {
            form.findChild<QAction*>(from)->trigger();
        }
        EXPECT_TRUE(script.Wait());
    }
    std::string Sav(const char* base = "_zav001") const {
        return (folder_ + "/" + base + ".sav").toStdString();
    }

    QTemporaryDir dir_;
    // This relies on dir_ being declared first, so the temporary folder exists before its path is
    // read. Cases may later point folder_ at a subfolder.
    QString folder_ = dir_.path();  // the data folder
    std::vector<std::string> boxes_;
    std::vector<console::SnapshotSummary> listed_;
    std::function<std::optional<std::string>(const std::vector<console::SnapshotSummary>&)>
        choose_ = [](const auto& listed) { return listed.front().path; };
};

bool Enabled(TForm1& form, const char* action) {
    // The action must exist, because its lookup result is used directly.
    return form.findChild<QAction*>(action)->isEnabled();
}

TEST_F(SnapshotWindow, SaveAndResumeAreOfferedAsTheRunStateAllows) {
    std::unique_ptr<TForm1> form = Open(Settings());
    EXPECT_FALSE(Enabled(*form, "Mentes1")) << "nothing to save before a run";
    EXPECT_TRUE(Enabled(*form, "Folytatas1"));
    bool savedWhileRunning = false;
    Script script;
    script.Then([&] { return Ticks(*form) >= 1; })
        .Do([&] {
            EXPECT_TRUE(Enabled(*form, "Mentes1"));
            EXPECT_FALSE(Enabled(*form, "Folytatas1")) << "resuming while a run is active";
            // The snapshot is removed first, so its existence afterwards proves that this save,
            // made between two ticks, wrote it.
            QFile::remove(QString::fromStdString(Sav()));
            form->findChild<QAction*>("Mentes1")->trigger();  // between two ticks
            savedWhileRunning = QFile::exists(QString::fromStdString(Sav()));
        })
        .Do([&] { form->findChild<QAction*>("Stop1")->trigger(); });
    script.Start();
    form->Core().CheckBox5Click(false);
    QTest::mouseClick(form->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(script.Wait());
    EXPECT_TRUE(savedWhileRunning);
    EXPECT_TRUE(Enabled(*form, "Mentes1"));
    EXPECT_TRUE(Enabled(*form, "Folytatas1"));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SnapshotWindow, EveryRecordedTickIsSavedBesideTheRunFile) {
    std::unique_ptr<TForm1> form = Open(Settings());
    Run(*form, 3);
    const std::vector<console::SnapshotSummary> listed =
        console::ListSnapshots(folder_.toStdString() + "/");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, Sav());
    // Saved after the refresh that follows Stop: the clock as the panel shows it.
    EXPECT_EQ("Idő: " + listed[0].simulatedTime + " ", form->Core().Panel().Id1Caption);
    EXPECT_TRUE(boxes_.empty());
}

// Fault: a session that never ran left a header-only run file that the evaluator lists as a
// broken-off run.
TEST_F(SnapshotWindow, ClosingAWindowThatNeverRanLeavesNoRunFile) {
    for (const bool ran : {false, true}) {
        SCOPED_TRACE(ran ? "ran" : "never ran");
        std::unique_ptr<TForm1> form = Open(Settings());
        const std::string runFile = form->Core().RunFileName();
        // The run file already exists as soon as the window opens. Closing then keeps it only if a
        // run happened.
        ASSERT_TRUE(QFile::exists(QString::fromStdString(runFile)));
        if (ran) Run(*form, 1);
        EXPECT_TRUE(form->close());
        EXPECT_EQ(QFile::exists(QString::fromStdString(runFile)), ran);
    }
}

TEST_F(SnapshotWindow, AFailedSaveIsReportedInABox) {
    std::unique_ptr<TForm1> form = Open(Settings());
    Run(*form, 1);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Sav())));
    // A directory with the snapshot's name makes the save fail. The box must start with catalogue
    // text 823, a space and the path; rfind at position 0 tests only the prefix.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("_zav001.sav")));  // in the way
    form->findChild<QAction*>("Mentes1")->trigger();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].rfind(CatalogueText(823) + " " + Sav(), 0), 0u) << boxes_[0];
}

TEST_F(SnapshotWindow, ResumeShowsTheSavedPanelAndItsSpeedThenContinueRunsOn) {
    console::PanelModel saved;  // saved after the refresh that follows Stop
    int savedTicks = 0;
    {
        std::unique_ptr<TForm1> first = Open(Settings(QStringLiteral("first.ini")));
        // The first window runs at the Sebesseg05 speed and is destroyed at the end of the block.
        // The second window has its own settings file, so only the snapshot can carry that speed
        // over.
        first->findChild<QAction*>("Sebesseg05")->trigger();
        Run(*first, 3);
        saved = first->Core().Panel();
        savedTicks = Ticks(*first);
    }
    std::unique_ptr<TForm1> second = Open(Settings(QStringLiteral("second.ini")));
    EXPECT_TRUE(second->findChild<QAction*>("Sebesseg2")->isChecked());

    second->findChild<QAction*>("Folytatas1")->trigger();
    ASSERT_EQ(listed_.size(), 1u);
    EXPECT_EQ(SnapshotRows(listed_)[0].file.toStdString(), "_zav001.sav");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_EQ(second->findChild<QAction*>("Id1")->text().toStdString(), saved.Id1Caption);
    EXPECT_EQ(second->findChild<QLabel*>("Lcontrol")->text().toStdString(), saved.ReadoutText[0]);
    // Resuming restores the tick count, so Continue must add exactly two more ticks.
    EXPECT_EQ(Ticks(*second), savedTicks);
    EXPECT_TRUE(Enabled(*second, "Folytasd1"));
    EXPECT_TRUE(second->findChild<QAction*>("Sebesseg05")->isChecked()) << "the saved speed";
    EXPECT_FALSE(second->findChild<QAction*>("Sebesseg2")->isChecked());

    Run(*second, 2, "Folytasd1");
    EXPECT_EQ(Ticks(*second), savedTicks + 2);
    // The resumed run records into a .dat file with the snapshot's base name.
    EXPECT_EQ(second->Core().RunFileName(), folder_.toStdString() + "/_zav001.dat");
}

TEST_F(SnapshotWindow, AResumeThatDoesNotHappenChangesNothing) {
    struct Case {
        const char* what;
        bool saveFirst;
        std::function<std::optional<std::string>(const std::vector<console::SnapshotSummary>&)>
            choose;
        int expectedBox;  // catalogue text the box starts with; 0: no box
    };
    // The file is changed after listing by appending a second plant section, so loading the chosen
    // file is refused.
    const auto garble = [](const auto& listed) -> std::optional<std::string> {
        QFile file(QString::fromStdString(listed.front().path));
        if (!file.open(QIODevice::Append)) return std::nullopt;
        file.write("[plant]\n");  // a section given twice: refused
        return listed.front().path;
    };
    const Case cases[] = {
        {"no snapshot in the folder", false, nullptr, 848},
        {"the dialog cancelled", true, [](const auto&) { return std::nullopt; }, 0},
        {"changed after listing", true, garble, 822},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder named after it, so snapshots from an earlier case are
        // never listed.
        folder_ = dir_.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder_));
        if (c.saveFirst) Run(*Open(Settings()), 1);
        boxes_.clear();
        listed_.clear();
        // choose_ is replaced only when a case supplies one. The first case keeps the default,
        // which is never called because nothing is listed.
        if (c.choose) choose_ = c.choose;
        std::unique_ptr<TForm1> form = Open(Settings());
        form->findChild<QAction*>("Folytatas1")->trigger();
        EXPECT_EQ(listed_.empty(), !c.saveFirst);
        if (c.expectedBox == 0) {
            EXPECT_TRUE(boxes_.empty());
        } else {
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].rfind(CatalogueText(c.expectedBox), 0), 0u) << boxes_[0];
        }
        // A failed or cancelled resume must leave the model at time zero, Continue disabled and
        // Start still offered.
        EXPECT_EQ(form->Core().Model().ElapsedTime, 0);
        EXPECT_FALSE(Enabled(*form, "Folytasd1"));
        EXPECT_TRUE(form->findChild<QPushButton*>("Button1")->isVisible());
    }
}

TEST_F(SnapshotWindow, TheChosenSpeedIsKeptForTheNextStart) {
    const WindowSettings settings = Settings();
    {
        std::unique_ptr<TForm1> form = Open(settings);
        // Without a saved setting the interval is 2000 ms, the Sebesseg2 item.
        EXPECT_EQ(form->Core().TickIntervalMs(), 2000);
        EXPECT_TRUE(form->findChild<QAction*>("Sebesseg2")->isChecked());
        form->findChild<QAction*>("Sebesseg025")->trigger();
        EXPECT_EQ(form->Core().TickIntervalMs(), 250);
        int checked = 0;
        // Exactly one speed item may be checked, so choosing one must uncheck the others.
        for (const console::TickSpeed& choice : console::kTickSpeeds)
            checked +=
                form->findChild<QAction*>(QString(choice.menuItem.data()))->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
    }
    std::unique_ptr<TForm1> next = Open(settings);
    EXPECT_EQ(next->Core().TickIntervalMs(), 250);
    EXPECT_TRUE(next->findChild<QAction*>("Sebesseg025")->isChecked());
    EXPECT_EQ(next->findChild<QMenu*>("Sebesseg")->title().toStdString(), CatalogueText(835));
}

TEST(SpeedSetting, OnlyAnOfferedIntervalIsTakenFromTheSettings) {
    QTemporaryDir dir;
    const struct {
        const char* kept;
        int expected;
    } cases[] = {{nullptr, 2000}, {"250", 250},   {"5000", 5000}, {"3000", 2000},
                 {"0", 2000},     {"-250", 2000}, {"fast", 2000}};
    int round = 0;
    for (const auto& c : cases) {
        // A file of its own each time: the settings of a file already read are cached.
        const QString file = dir.filePath(QStringLiteral("atomsim%1.ini").arg(++round));
        if (c.kept != nullptr) {
            QFile ini(file);
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(QByteArray("[ticker]\nintervalMs=") + c.kept + "\n");
        }
        EXPECT_EQ(LoadTickIntervalMs(file), c.expected) << (c.kept ? c.kept : "nothing kept");
    }
    const QString file = dir.filePath(QStringLiteral("atomsim.ini"));
    SaveTickIntervalMs(file, 500);
    EXPECT_EQ(LoadTickIntervalMs(file), 500);
}

TEST(SnapshotRows, ShowTheFileNameAndTheSavedTimeInLocalTime) {
    const std::vector<console::SnapshotSummary> listed = {
        {"/data/ZAV/Kov_zav001.sav", "Kovács Anna", "3 nap 18 óra", "2030-01-02T03:04:05Z"},
        {"Tes_zav002.sav", "", "0 nap 0 óra", "not a time"},
    };
    const std::vector<SnapshotRow> rows = SnapshotRows(listed);
    ASSERT_EQ(rows.size(), 2u);
    // Only the file name is shown from a full path.
    EXPECT_EQ(rows[0].file, QStringLiteral("Kov_zav001.sav"));
    EXPECT_EQ(rows[0].operatorName, QStringLiteral("Kovács Anna"));
    EXPECT_EQ(rows[0].simulatedTime, QStringLiteral("3 nap 18 óra"));
    const QDateTime utc(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    // The saved time is converted from UTC to local time and shown in the yyyy.MM.dd. HH:mm
    // format. A time that does not parse is shown unchanged.
    EXPECT_EQ(rows[0].saved, utc.toLocalTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm")));
    EXPECT_EQ(rows[1].file, QStringLiteral("Tes_zav002.sav"));
    EXPECT_EQ(rows[1].saved, QStringLiteral("not a time"));
}

TEST(SnapshotDialog, ReturnsThePathOfTheChosenRowAndNothingWhenCancelled) {
    const std::vector<console::SnapshotSummary> listed = {
        {"/d/A_zav001.sav", "A", "0 nap 6 óra", "2030-01-02T03:04:05Z"},
        {"/d/B_zav001.sav", "B", "1 nap 0 óra", "2030-01-03T03:04:05Z"},
    };
    const struct {
        int row;  // -1: cancelled
        std::optional<std::string> chosen;
    } cases[] = {{0, "/d/A_zav001.sav"}, {1, "/d/B_zav001.sav"}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        QStringList shown;
        // The zero timer runs inside the dialog's modal loop, reads the first column of every row
        // and then accepts a chosen row or cancels.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Mentesek"));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0);  // the operator's column
            // A negative row cancels, and ChooseSnapshot must then return no path.
            if (c.row < 0) return dialog->reject();
            list->setCurrentItem(list->topLevelItem(c.row));
            dialog->accept();
        });
        EXPECT_EQ(ChooseSnapshot(listed, nullptr), c.chosen) << c.row;
        EXPECT_EQ(shown, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }
}

// A mono 16-bit wave of the given length.
void WriteWave(const QString& path, double seconds) {
    // For 0.4 s at 8000 Hz there are 3200 samples, giving 6400 data bytes and a RIFF size of 36 +
    // 6400 = 6436.
    const int rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    QByteArray bytes("RIFF");
    auto le = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    le(36 + samples * 2, 4);
    bytes.append("WAVEfmt ");
    // The fmt chunk is 16 bytes: PCM format 1, one channel, the rate, a byte rate of 16000, a
    // block size of 2 and 16 bits per sample.
    le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
    bytes.append("data");
    le(samples * 2, 4);
    bytes.append(QByteArray(static_cast<int>(samples * 2), '\0'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(TickSound, ASoundLongerThanTheIntervalIsSkipped) {
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("tick.wav"));
    WriteWave(wave, 0.4);
    const struct {
        int intervalMs;
        bool played;
    } cases[] = {{250, false}, {400, true}, {500, true}, {2000, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TickSoundToPlay(wave.toStdString(), c.intervalMs).has_value(), c.played)
            << c.intervalMs << " ms";
    // A missing sound file yields nothing to play, even at the longest interval.
    EXPECT_FALSE(TickSoundToPlay(dir.filePath("missing.wav").toStdString(), 2000));
}

}  // namespace
