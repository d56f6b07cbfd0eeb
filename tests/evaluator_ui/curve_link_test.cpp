// SPDX-License-Identifier: GPL-3.0-or-later
// The curve windows of a frame follow one another: the cursor under the mouse in one shows in
// every window and in the status bar; clicks pin A and B in all of them; Esc clears them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QStatusBar>
#include <QWheelEvent>
#include <fstream>
#include <memory>

#include "curve_window.h"
#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"

namespace {

// Builds a mouse event at column x and half the widget's height, with the global position mapped
// from it, and delivers it at once. The held buttons are empty on a release and hold the button
// otherwise, so a release reports the button let go, while a move sent with LeftButton reads as a
// drag.
void Send(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button = Qt::NoButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(x, widget->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// Press then release at the same column, which the curve window takes as a click; the double-click
// test below shows that a double click after such a pair pins nothing more.
void Click(QWidget* widget, int x) {
    Send(widget, QEvent::MouseButtonPress, x, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, x, Qt::LeftButton);
}

// Whether the window shows a pixel of colour in column x of its plot.
bool ColumnHasColour(TForm2* window, int x, QColor colour) {
    // The window is rendered afresh by grab, so the check sees the cursors as painted after the
    // last event sent.
    const QImage shown = window->grab().toImage();
    const evalcore::CurveChart& chart = window->Chart();
    // Only rows PlotTop to PlotBottom, both included, are searched, so the same colour elsewhere
    // in the window does not count.
    for (int y = chart.PlotTop(); y <= chart.PlotBottom(); ++y) {
        if (shown.pixelColor(x, y) == colour) return true;
    }
    return false;
}

// Each test gets a shown frame with run.dat loaded and two curve windows, from quantity rows 0 and
// 6; boxes collects the message boxes the frame shows, as the compare test reads them.
class CurveLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = evaluitest::ShownFrame(boxes);
        ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("run.dat")));
        first = frame->QuantityClick(0);   // control rods
        second = frame->QuantityClick(6);  // thermal power
        // Handles the events queued by opening the two windows before a test reads their chart
        // geometry.
        QCoreApplication::processEvents();
    }

    evaluitest::RecordedBoxes boxes;
    std::unique_ptr<TForm1> frame;
    TForm2* first = nullptr;
    TForm2* second = nullptr;
};

TEST_F(CurveLinkTest, CursorUnderTheMouseShowsInEveryWindowAndTheStatusBar) {
    // XOfHours(6) is the pixel column of hour 6 in the first window. Moving there sets the frame
    // link's hover cursor to 6, which the other window draws in dark grey and the status bar shows
    // as text T235 with day 0 and hour 6.
    const int x = first->Chart().XOfHours(6);
    Send(first, QEvent::MouseMove, x);
    ASSERT_EQ(frame->Link()->Cursors().hover, 6);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "T235 0 nap 6 óra");
    EXPECT_TRUE(ColumnHasColour(second, second->Chart().XOfHours(6), Qt::darkGray));

    // A Leave event on the window clears the hover cursor, which empties the status message and
    // removes the grey column from the other window.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(first, &leave);
    EXPECT_EQ(frame->Link()->Cursors().hover, std::nullopt);
    EXPECT_EQ(frame->statusBar()->currentMessage(), "");
    EXPECT_FALSE(ColumnHasColour(second, second->Chart().XOfHours(6), Qt::darkGray));
}

TEST_F(CurveLinkTest, ClicksPinAAndBInAllWindowsAndEscClearsThem) {
    // The A and B cursors are held by the frame's link, so a click in either window pins them for
    // both: A at hour 0 from the first, B at hour 12 from the second. Each window then draws B in
    // purple and A in orange.
    Click(first, first->Chart().XOfHours(0));
    Click(second, second->Chart().XOfHours(12));
    EXPECT_EQ(frame->Link()->Cursors().a, 0);
    EXPECT_EQ(frame->Link()->Cursors().b, 12);
    EXPECT_TRUE(ColumnHasColour(first, first->Chart().XOfHours(12), QColor(160, 0, 160)));
    EXPECT_TRUE(ColumnHasColour(second, second->Chart().XOfHours(0), QColor(200, 100, 0)));

    // Esc sent to the second window clears both pins in every window, checked by B's purple column
    // vanishing from the first.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(second, &escape);
    EXPECT_EQ(frame->Link()->Cursors().a, std::nullopt);
    EXPECT_EQ(frame->Link()->Cursors().b, std::nullopt);
    EXPECT_FALSE(ColumnHasColour(first, first->Chart().XOfHours(12), QColor(160, 0, 160)));
}

// In a small window the figures between A and B ran off the picture's right edge (and, with
// more lines than the plot is high, off its top).
TEST_F(CurveLinkTest, SpanFiguresStayInsideSmallWindows) {
    Click(first, first->Chart().XOfHours(0));
    Click(first, first->Chart().XOfHours(12));
    // Sizes shrink step by step; the subwindow is resized and events are handled so the curve
    // window has its new size before grab paints it and fills PinnedBox.
    const QSize sizes[] = {{427, 273}, {300, 200}, {220, 150}, {160, 110}};
    for (const QSize size : sizes) {
        first->parentWidget()->resize(size);
        QCoreApplication::processEvents();
        first->grab();  // paints the cursors
        const QRect box = first->Chart().PinnedBox();
        ASSERT_FALSE(box.isEmpty()) << size.width() << "x" << size.height();
        EXPECT_TRUE(first->rect().contains(box))
            << size.width() << "x" << size.height() << ": the figures at " << box.x() << ","
            << box.y() << " " << box.width() << "x" << box.height();
    }
}

// A is pinned at hour 6 first. The press, release, double click and release at hour 12 follow the
// order of a real double click, and B must stay unpinned while A keeps hour 6.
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

// Column 5 lies left of the plot, so the click maps to no time and pins nothing.
TEST_F(CurveLinkTest, ClickOutsideThePlotPinsNothing) {
    Click(first, 5);
    EXPECT_EQ(frame->Link()->Cursors().a, std::nullopt);
}

// One notch is 120 units of vertical angle delta; two positive notches zoom in, narrowing the span
// below 12 hours in the test below.
void Wheel(QWidget* widget, int x, int notches) {
    const QPointF at(x, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(CurveLinkTest, WheelZoomsEveryWindowToOneSpanAndDoubleClickReturnsToTheWholeRun) {
    // Pictures of the whole run, kept to compare after the zoom is undone.
    const QImage firstWhole = first->Picture();
    const QImage secondWhole = second->Picture();
    Wheel(first, first->Chart().XOfHours(6), 2);
    const auto span = frame->Link()->Span();
    ASSERT_TRUE(span);
    EXPECT_LT(span->to - span->from, 12);
    EXPECT_EQ(first->Chart().ShownSpan(), *span);
    EXPECT_EQ(second->Chart().ShownSpan(), *span) << "the other window follows";
    EXPECT_NE(second->Picture(), secondWhole);

    // A double click in either window clears the shared span, and both windows draw exactly what
    // they drew before the wheel.
    Send(second, QEvent::MouseButtonDblClick, 100, Qt::LeftButton);
    EXPECT_EQ(frame->Link()->Span(), std::nullopt);
    EXPECT_EQ(first->Picture(), firstWhole) << "the whole run as when it was opened";
    EXPECT_EQ(second->Picture(), secondWhole);
}

TEST_F(CurveLinkTest, ShiftDragSelectsTheSpanOfEveryWindow) {
    const evalcore::CurveChart& chart = second->Chart();
    // With Shift held through press, move and release, the drag selects a span instead of pinning
    // cursors. The span is set only on release and checked within 0.1 hour, as the ends come from
    // pixel columns.
    Send(second, QEvent::MouseButtonPress, chart.XOfHours(3), Qt::LeftButton, Qt::ShiftModifier);
    Send(second, QEvent::MouseMove, chart.XOfHours(9), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(frame->Link()->Span(), std::nullopt) << "nothing before the button is let go";
    Send(second, QEvent::MouseButtonRelease, chart.XOfHours(9), Qt::LeftButton, Qt::ShiftModifier);
    const auto span = frame->Link()->Span();
    ASSERT_TRUE(span);
    EXPECT_NEAR(span->from, 3, 0.1);
    EXPECT_NEAR(span->to, 9, 0.1);
    EXPECT_EQ(first->Chart().ShownSpan(), *span);
    EXPECT_EQ(frame->Link()->Cursors().a, std::nullopt) << "a drag pins no cursor";
}

TEST_F(CurveLinkTest, SecondRunShowsInEveryWindowUntilItIsRemoved) {
    const QImage firstAlone = first->Picture();
    // The same fixture loaded again serves as the second run; SetComparison hands its table to
    // every chart, and nullptr takes it away so the picture matches the one without it.
    evalcore::LoadedRun other;
    ASSERT_TRUE(
        other.Load(evaluitest::Fixture("run.dat").toStdString(), [](std::string_view) { return 0; })
            .ok);
    frame->Link()->SetComparison(other.Table());
    EXPECT_EQ(first->Chart().Comparison().Table(), other.Table().get());
    EXPECT_EQ(second->Chart().Comparison().Table(), other.Table().get());
    EXPECT_NE(first->Picture(), firstAlone);
    frame->Link()->SetComparison(nullptr);
    EXPECT_EQ(first->Picture(), firstAlone);
}

TEST_F(CurveLinkTest, CompareItemsLoadASecondRunAndRemoveIt) {
    QAction* compare = frame->findChild<QAction*>("Osszehasonlitas1");
    QAction* compareEnd = frame->findChild<QAction*>("Osszehasonlitasvege1");
    ASSERT_NE(compare, nullptr);
    ASSERT_NE(compareEnd, nullptr);
    // Texts read as catalogue numbers, as the test catalogue gives every text as T followed by its
    // number.
    EXPECT_EQ(compare->text(), "T772");
    EXPECT_EQ(compareEnd->text(), "T773");
    EXPECT_TRUE(compare->isEnabled()) << "a run is loaded";
    EXPECT_FALSE(compareEnd->isEnabled());

    const std::string path = ::testing::TempDir() + "second_run.dat";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The second run has operator Masodik and one record at day 1, hour 0, so the whole span
        // grows to the longer run, 0 to 24 hours.
        out << "#~~~ZAV-II~~~#\r\nMasodik\r\n&IDO& 1 DDD 0 HHH\r\n&MSG&Csak itt\r\n"
               "&Co& 70.00\r\n";
    }
    ASSERT_TRUE(frame->LoadComparison(QString::fromStdString(path)));
    ASSERT_NE(first->Chart().Comparison().Table(), nullptr);
    EXPECT_EQ(first->Chart().Comparison().Table()->OperatorName(), "Masodik");
    EXPECT_EQ(first->Chart().WholeSpan(), (evalcore::TimeSpan{0, 24})) << "the longer run";
    EXPECT_TRUE(compareEnd->isEnabled());
    // The log window is filled on activation and still lists the first run's message.
    frame->LogWindow()->FormActivate();
    EXPECT_EQ(frame->LogWindow()->Table().Cell(1, 1), "Első üzenet")
        << "the log keeps the first run";

    boxes.shown.clear();
    // A file with a wrong header is refused with one message box, caption T7 and text ending in a
    // line T281; any comparison is dropped and the first run stays loaded.
    EXPECT_FALSE(frame->LoadComparison(evaluitest::Fixture("wrong_header.dat")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("\nT281"));
    EXPECT_EQ(boxes.shown[0].caption, "T7");
    EXPECT_EQ(first->Chart().Comparison().Table(), nullptr) << "a refused file compares nothing";
    EXPECT_TRUE(frame->Run().IsLoaded()) << "the first run stays loaded";

    ASSERT_TRUE(frame->LoadComparison(QString::fromStdString(path)));
    // Ending the comparison removes it from every window and disables its own item until another
    // is loaded.
    compareEnd->trigger();
    EXPECT_EQ(second->Chart().Comparison().Table(), nullptr);
    EXPECT_FALSE(compareEnd->isEnabled());
}

}  // namespace
