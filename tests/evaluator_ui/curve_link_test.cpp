// The curve windows of a frame follow one another: the cursor under the mouse in one shows in
// every window and in the status bar; clicks pin A and B in all of them; Esc clears them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QStatusBar>
#include <memory>

#include "curve_window.h"
#include "frame_test_support.h"
#include "main_window.h"

namespace {

void Send(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button = Qt::NoButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(x, widget->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, int x) {
    Send(widget, QEvent::MouseButtonPress, x, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, x, Qt::LeftButton);
}

// Whether the window shows a pixel of colour in column x of its plot.
bool ColumnHasColour(TForm2* window, int x, QColor colour) {
    const QImage shown = window->grab().toImage();
    const evalcore::CurveChart& chart = window->Chart();
    for (int y = chart.PlotTop(); y <= chart.PlotBottom(); ++y) {
        if (shown.pixelColor(x, y) == colour) return true;
    }
    return false;
}

class CurveLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<TForm1>(boxes.Hooks());
        frame->resize(1000, 700);
        frame->FormActivate();
        frame->show();
        ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("run.dat")));
        first = frame->QuantityClick(0);   // control rods
        second = frame->QuantityClick(6);  // thermal power
        QCoreApplication::processEvents();
    }

    evaluitest::RecordedBoxes boxes;
    std::unique_ptr<TForm1> frame;
    TForm2* first = nullptr;
    TForm2* second = nullptr;
};

TEST_F(CurveLinkTest, CursorUnderTheMouseShowsInEveryWindowAndTheStatusBar) {
    const int x = first->Chart().XOfHours(6);
    Send(first, QEvent::MouseMove, x);
    ASSERT_EQ(frame->Link()->Cursors().hover, 6);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "T235 0 nap 6 óra");
    EXPECT_TRUE(ColumnHasColour(second, second->Chart().XOfHours(6), Qt::darkGray));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(first, &leave);
    EXPECT_EQ(frame->Link()->Cursors().hover, std::nullopt);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
    EXPECT_FALSE(ColumnHasColour(second, second->Chart().XOfHours(6), Qt::darkGray));
}

TEST_F(CurveLinkTest, ClicksPinAAndBInAllWindowsAndEscClearsThem) {
    Click(first, first->Chart().XOfHours(0));
    Click(second, second->Chart().XOfHours(12));
    EXPECT_EQ(frame->Link()->Cursors().a, 0);
    EXPECT_EQ(frame->Link()->Cursors().b, 12);
    EXPECT_TRUE(ColumnHasColour(first, first->Chart().XOfHours(12), QColor(160, 0, 160)));
    EXPECT_TRUE(ColumnHasColour(second, second->Chart().XOfHours(0), QColor(200, 100, 0)));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &escape);
    EXPECT_EQ(frame->Link()->Cursors().a, std::nullopt);
    EXPECT_EQ(frame->Link()->Cursors().b, std::nullopt);
    EXPECT_FALSE(ColumnHasColour(first, first->Chart().XOfHours(12), QColor(160, 0, 160)));
}

TEST_F(CurveLinkTest, DoubleClickPinsNothingAndStillRedraws) {
    Click(first, first->Chart().XOfHours(6));
    const int x = first->Chart().XOfHours(12);
    Send(first, QEvent::MouseButtonPress, x, Qt::LeftButton);
    Send(first, QEvent::MouseButtonRelease, x, Qt::LeftButton);
    Send(first, QEvent::MouseButtonDblClick, x, Qt::LeftButton);
    Send(first, QEvent::MouseButtonRelease, x, Qt::LeftButton);
    EXPECT_EQ(frame->Link()->Cursors().a, 6);
    EXPECT_EQ(frame->Link()->Cursors().b, std::nullopt);
}

TEST_F(CurveLinkTest, ClickOutsideThePlotPinsNothing) {
    Click(first, 5);
    EXPECT_EQ(frame->Link()->Cursors().a, std::nullopt);
}

}  // namespace
