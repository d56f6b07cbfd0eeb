// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a damaged run file in the window: it loads, a warning box names the damage, and the
// curve and log windows show only what the file's complete lines hold.
#include <gtest/gtest.h>

#include <QAction>
#include <fstream>

#include "curve_window.h"
#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"

namespace {

QString WriteRunFile(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return QString::fromStdString(path);
}

const std::string kRecords =
    "#~~~ZAV-II~~~#\r\n&SCO& 99999\r\n&--------------------------------------&\r\n"
    "&IDO& 0 DDD 0 HHH\r\n&MSG&Indul\r\n&PV& 2933.33\r\n&SCW& 36\r\n";

// A run cut while its score line was written showed the first digit as the score.
TEST(DamagedFileInTheWindow, CutFileLoadsWithAWarningAndShowsNoCutValue) {
    evaluitest::RecordedBoxes boxes;
    TForm1 frame(boxes.Hooks());
    frame.FormActivate();
    const QString path = WriteRunFile("cut_window.dat", kRecords + "&SCO& 1");
    ASSERT_TRUE(frame.LoadFile(path));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, path + "\nT700");
    EXPECT_EQ(boxes.shown[0].caption, "T6");
    EXPECT_TRUE(frame.findChild<QAction*>("Napl1")->isEnabled());

    frame.LogWindow()->FormActivate();
    const evalcore::LogTable& table = frame.LogWindow()->Table();
    ASSERT_EQ(table.LastFilledRow(), 2) << "the message and the energy row, no score row";
    EXPECT_EQ(table.Cell(1, 1), "Indul");
    EXPECT_EQ(table.Cell(2, 1), "GWh:36");

    TForm2* window = frame.QuantityClick(7);  // Primervzforgalom1, "&PV&"
    EXPECT_EQ(window->Chart().Values(), std::vector<double>{2933.33});
}

TEST(DamagedFileInTheWindow, WholeFileLoadsWithoutABox) {
    evaluitest::RecordedBoxes boxes;
    TForm1 frame(boxes.Hooks());
    frame.FormActivate();
    ASSERT_TRUE(frame.LoadFile(WriteRunFile("whole_window.dat", kRecords + "&SCO& 16\r\n")));
    EXPECT_TRUE(boxes.shown.empty());
    frame.LogWindow()->FormActivate();
    EXPECT_EQ(frame.LogWindow()->Table().Cell(3, 1), "T390:16")
        << "the name line \"&SCO& 99999\" is no score";
}

}  // namespace
