// SPDX-License-Identifier: GPL-3.0-or-later
// A SIGKILL of the console window in the middle of a recorded run, then Resume in a new window:
// the plant goes on from the last completed tick, and the run file holds every tick record once,
// the very records one uninterrupted run makes, apart from the line that marks the resume.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalogue.h"
#include "cp1250.h"
#include "main_window.h"
#include "window_script.h"

// Passed to posix_spawn so the child window runs with this process's environment.
extern char** environ;

namespace {

// Ticks run after the resume, and added to the reference run's length so both runs end at the same
// tick.
constexpr int kResumedTicks = 3;

// Settings for the in-process windows: 10 ms ticks and no sound. Message boxes are collected into
// boxes instead of shown, and every yes/no question is answered yes. chooseSnapshot picks the
// snapshot only when exactly one is listed, otherwise none.
WindowSettings Quiet(const QString& folder, std::vector<std::string>& boxes) {
    WindowSettings settings;
    settings.dataFolder = folder.toStdString() + "/";
    settings.settingsFile = folder + "/atomsim.ini";
    settings.tickIntervalMs = 10;
    settings.sound = false;
    settings.showMessage = [&boxes](const QString&, const QString& text) {
        boxes.push_back(text.toStdString());
    };
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    settings.chooseSnapshot = [](const std::vector<console::SnapshotSummary>& listed) {
        return listed.size() == 1 ? std::optional(listed[0].path) : std::nullopt;
    };
    return settings;
}

// Completed ticks are elapsed time over the time step, rounded, so accumulated floating-point
// error cannot make 3.9999 count as 3.
int Ticks(TForm1& form) {
    const PlantModel& model = form.Core().Model();
    return static_cast<int>(std::lround(model.ElapsedTime / model.Plant.TimeStep));
}

// Runs n ticks from the given control (Button1: a new recorded run), stops, then ends the
// console through its end procedure.
void RunAndEnd(TForm1& form, int n, const char* from) {
    Script script;
    // The target counts from the form's current ticks: a window resumed at 4 with n = 3 stops at
    // 7.
    const int target = Ticks(form) + n;
    script.Then([&form, target] { return Ticks(form) >= target; }).Do([&form] {
        form.findChild<QAction*>("Stop1")->trigger();
    });
    script.Start();
    // Test mode is switched off before the click so the new run writes its run file.
    if (std::string(from) == "Button1") {
        form.Core().CheckBox5Click(false);
        form.DrawPanel();
        QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    } else {
        form.findChild<QAction*>(from)->trigger();
    }
    ASSERT_TRUE(script.Wait());
    form.findChild<QAction*>("Vege1")->trigger();
}

// readLine keeps each line's end, so CR LF stays in every string and compares with the note built
// below.
std::vector<std::string> Lines(const QString& path) {
    QFile file(path);
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    while (!file.atEnd()) lines.push_back(file.readLine().toStdString());
    return lines;
}

// Starts the child window; kills it once FOLDER/ready appears unless it kills itself.
int KillChild(const QString& folder, const char* mode, int count) {
    // These strings must outlive posix_spawn, which takes pointers into them.
    const std::string dir = folder.toStdString();
    const std::string number = std::to_string(count);
    char* const args[] = {const_cast<char*>(WINDOW_CRASH_CHILD), const_cast<char*>(dir.c_str()),
                          const_cast<char*>(mode), const_cast<char*>(number.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, WINDOW_CRASH_CHILD, nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    // Polls every 2 ms. In sound mode the child kills itself and this waitpid reaps it. In between
    // mode the child is killed once ready appears. Either way status holds how the child ended.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (QFile::exists(folder + "/ready")) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        ::usleep(2000);
    }
    return status;
}

TEST(WindowCrash, ResumeAfterAKillRecordsNoTickTwiceAndNoneMissing) {
    const struct {
        const char* mode;
        int count;
        int completedTicks;
    } cases[] = {{"between", 4, 4}, {"sound", 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString killed = dir.filePath(QStringLiteral("killed"));
        const QString whole = dir.filePath(QStringLiteral("whole"));
        ASSERT_TRUE(QDir().mkpath(killed) && QDir().mkpath(whole));
        const int status = KillChild(killed, c.mode, c.count);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        std::vector<std::string> boxes;
        {
            TForm1 resumed(Quiet(killed, boxes));
            resumed.FormActivate();
            resumed.show();
            resumed.findChild<QAction*>("Folytatas1")->trigger();
            ASSERT_TRUE(boxes.empty()) << boxes.front();
            EXPECT_EQ(Ticks(resumed), c.completedTicks);
            EXPECT_EQ(resumed.Core().RunFileName(), (killed + "/_zav001.dat").toStdString());
            RunAndEnd(resumed, kResumedTicks, "Folytasd1");
        }
        {
            TForm1 reference(Quiet(whole, boxes));
            reference.FormActivate();
            reference.show();
            RunAndEnd(reference, c.completedTicks + kResumedTicks, "Button1");
        }
        EXPECT_FALSE(QFile::exists(killed + "/_zav002.dat")) << "the unused fresh run file stays";
        std::vector<std::string> lines = Lines(killed + "/_zav001.dat");
        // Resume adds one message line naming the snapshot. Once it is removed, the file must
        // equal the uninterrupted run's, which also shows no half-written record was left behind.
        const std::string note = "&MSG&" + Utf8ToCp1250(CatalogueText(820)) + " _zav001.sav\r\n";
        const auto noted = std::find(lines.begin(), lines.end(), note);
        ASSERT_NE(noted, lines.end());
        lines.erase(noted);
        const std::vector<std::string> reference = Lines(whole + "/_zav001.dat");
        EXPECT_EQ(lines, reference);
        const auto records = std::count(reference.begin(), reference.end(),
                                        "&--------------------------------------&\r\n");
        // For example, between mode: 4 + 3 tick records plus Start's refresh give 8 separators.
        EXPECT_EQ(records, c.completedTicks + kResumedTicks + 1);  // and Start's last refresh
    }
}

}  // namespace
