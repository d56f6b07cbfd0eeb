// SPDX-License-Identifier: GPL-3.0-or-later
// The window menu's items for curve windows: closing the current one, and minimising it to an
// icon that "Ikonok rendezése" can arrange.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "curve_window.h"
#include "frame_test_support.h"
#include "main_window.h"
#include "quantity_table.h"

namespace {

using evaluitest::Fixture;

// Each test gets a shown frame with run.dat loaded; Item finds a window-menu action by its object
// name.
class CurveWindowMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = evaluitest::ShownFrame(boxes);
        ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    }
    QAction* Item(const char* name) const { return frame->findChild<QAction*>(name); }
    // Opens the curve window of quantity index and makes it the current one.
    QMdiSubWindow* Open(int index) {
        // QuantityClick returns the curve window, whose parent is its MDI subwindow; that
        // subwindow is made active so the menu items act on it.
        auto* child = qobject_cast<QMdiSubWindow*>(frame->QuantityClick(index)->parentWidget());
        frame->MdiArea()->setActiveSubWindow(child);
        return child;
    }

    evaluitest::RecordedBoxes boxes;
    std::unique_ptr<TForm1> frame;
};

TEST_F(CurveWindowMenuTest, CloseItemClosesTheCurrentWindowAndFreesItsQuantity) {
    QMdiSubWindow* first = Open(0);
    Open(6);
    Item("Ablakbezrsa1")->trigger();
    // The closed window is deleted later, so posted deferred deletes are delivered before the list
    // is read. Quantity 6's item is enabled again, while quantity 0 still has its window open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{first});
    EXPECT_TRUE(Item("Hteljestmny1")->isEnabled()) << "its quantity can be opened again";
    EXPECT_FALSE(Item("Kontrollrud1")->isEnabled());
}

TEST_F(CurveWindowMenuTest, CloseItemShowsCtrlF4AndTakesIt) {
    EXPECT_EQ(Item("Ablakbezrsa1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(Item("Ablakbezrsa1")->text(), "T800");
    Open(0);
    frame->activateWindow();
    // Up to 50 rounds of 10 ms wait for the frame to become active, as the key click needs it; a
    // platform that never activates skips the test.
    for (int i = 0; i < 50 && !frame->isActiveWindow(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!frame->isActiveWindow()) GTEST_SKIP() << "platform without window activation";
    QTest::keyClick(frame.get(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
}

// A frameless curve window minimised shrank to nothing: it vanished, and there was no icon to
// arrange or to restore.
TEST_F(CurveWindowMenuTest, MinimisedWindowIsAnIconWithACaptionNotNothing) {
    QMdiSubWindow* child = Open(0);
    // Kept to check that restoring returns the window to exactly where and how large it was.
    const QRect normal = child->geometry();
    EXPECT_EQ(Item("Ablakkicsinytse1")->text(), "T801");
    Item("Ablakkicsinytse1")->trigger();
    ASSERT_TRUE(child->isMinimized());
    EXPECT_TRUE(child->isVisible());
    // Minimising drops the frameless hint so the icon has a caption bar; showNormal puts the hint
    // back.
    EXPECT_FALSE(child->windowFlags() & Qt::FramelessWindowHint) << "a caption bar to show";
    EXPECT_GT(child->width(), 0);
    EXPECT_GT(child->height(), 0);

    child->showNormal();
    EXPECT_FALSE(child->isMinimized());
    EXPECT_TRUE(child->isVisible());
    EXPECT_TRUE(child->windowFlags() & Qt::FramelessWindowHint) << "frameless again";
    EXPECT_EQ(child->geometry(), normal);
}

TEST_F(CurveWindowMenuTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom) {
    QMdiSubWindow* first = Open(0);
    QMdiSubWindow* second = Open(6);
    QMdiSubWindow* shown = Open(7);
    const QRect shownGeometry = shown->geometry();
    for (QMdiSubWindow* child : {first, second}) {
        frame->MdiArea()->setActiveSubWindow(child);
        Item("Ablakkicsinytse1")->trigger();
    }
    // The two icons are scattered first, so the arrangement has to move them: left to right along
    // the viewport's bottom, first at x 0 and second just after first's width.
    first->move(300, 100);
    second->move(10, 10);
    Item("Ikonokrendezse1")->trigger();
    const int bottom = frame->MdiArea()->viewport()->height();
    EXPECT_EQ(first->geometry(), QRect(QPoint(0, bottom - first->height()), first->size()));
    EXPECT_EQ(second->geometry(),
              QRect(QPoint(first->width(), bottom - second->height()), second->size()));
    EXPECT_EQ(shown->geometry(), shownGeometry) << "windows not minimised stay where they are";
}

// New curve windows open one below the other instead of all on one spot.
TEST(CurveWindowPlacement, NewWindowsAreCascaded) {
    evaluitest::RecordedBoxes boxes;
    auto frame = evaluitest::ShownFrame(boxes);
    ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("run.dat")));
    frame->QuantityClick(0);
    frame->QuantityClick(1);
    const QList<QMdiSubWindow*> children = frame->MdiArea()->subWindowList();
    ASSERT_EQ(children.size(), 2);
    EXPECT_NE(children[0]->pos(), children[1]->pos());
    // Each new window opens 24 pixels right of and below the one before.
    EXPECT_EQ(children[1]->pos() - children[0]->pos(), QPoint(24, 24));
}

}  // namespace
