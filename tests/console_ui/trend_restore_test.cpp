// SPDX-License-Identifier: GPL-3.0-or-later
// Trend windows open when the console ends normally (Vége or the close box) come back at the
// next start: the console ends from its own event loop in a child process (window_end_child.cpp),
// then a new console window starts on the same settings.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "main_window.h"
#include "trend_presets.h"
#include "trend_settings.h"
#include "trend_window.h"
#include "trend_windows.h"

extern char** environ;

namespace {

// The child's exit status, or -1 when it cannot be started.
int RunEndChild(const QString& folder, const char* mode) {
    const std::string dir = folder.toStdString();
    char* const args[] = {const_cast<char*>(WINDOW_END_CHILD), const_cast<char*>(dir.c_str()),
                          const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, WINDOW_END_CHILD, nullptr, nullptr, args, environ) != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(TrendRestore, WindowsOpenAtANormalEndComeBackAtTheNextStart) {
    const std::vector<std::vector<std::size_t>> expected = {console::TrendPresets()[0].readouts,
                                                            console::TrendPresets()[3].readouts};
    for (const char* mode : {"vege", "closebox"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const int status = RunEndChild(dir.path(), mode);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        WindowSettings settings;
        settings.dataFolder = dir.path().toStdString() + "/";
        settings.settingsFile = dir.filePath(QStringLiteral("atomsim.ini"));
        settings.sound = false;
        settings.showMessage = [](const QString&, const QString&) {};
        settings.askYesNo = [](const QString&, const QString&) { return true; };
        settings.requestEnd = [] {};
        TForm1 form(settings);
        form.FormActivate();
        std::vector<std::vector<std::size_t>> reopened;
        for (const TrendWindow* window : form.Trends().Windows()) {
            EXPECT_TRUE(window->isVisible());
            reopened.push_back(window->State().readouts);
        }
        EXPECT_EQ(reopened, expected);
    }
}

}  // namespace
