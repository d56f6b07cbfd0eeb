// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <memory>

#include "command_line.h"
#include "curve_window.h"
#include "frame_test_support.h"
#include "quantity_table.h"
#include "run_table.h"

namespace {

using evaluitest::Fixture;

// Builds a left-button double click at the widget's centre and delivers it at once with sendEvent,
// without going through the event queue. The curve tests use it to trigger a redraw.
void DoubleClick(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Each test gets a fresh frame that is 1000x700, activated and shown.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { frame = evaluitest::ShownFrame(boxes); }
    // The answer goes back to true before the frame is destroyed. That way a test that left it at
    // false cannot change how the frame behaves while it goes away.
    void TearDown() override {
        boxes.answer = true;
        frame.reset();
    }
    QAction* Item(const char* name) const { return frame->findChild<QAction*>(name); }
    QMenu* Menu(const char* name) const { return frame->findChild<QMenu*>(name); }
    // True only when all four quantity menus and the log item Napl1 are enabled. A single disabled
    // one makes it false.
    bool QuantityMenusEnabled() const {
        for (const char* name : {"primerkor", "Szekunderkr1", "Tercierkr1", "Elektromosadatok1"}) {
            if (!Menu(name)->menuAction()->isEnabled()) return false;
        }
        return Item("Napl1")->isEnabled();
    }

    evaluitest::RecordedBoxes boxes;
    std::unique_ptr<TForm1> frame;
};

// With the test catalogue from frame_test_support.h, each text comes out as a T code. The expected
// strings therefore show which catalogue entries make up each caption; "T314 T310", for example,
// is made of two entries.
TEST_F(FrameTest, CaptionsComeFromTheCatalogue) {
    EXPECT_EQ(frame->windowTitle(), "T201");
    EXPECT_EQ(Item("File2")->text(), "T21");
    EXPECT_EQ(Menu("primerkor")->title(), "T301");
    EXPECT_EQ(Item("Primervzforgalom1")->text(), "T314 T310");
    EXPECT_EQ(Item("Hmrskletemelkeds1")->text(), "T303");
    EXPECT_EQ(Item("Terciervzforgalom1")->text(), "T316 T352");
    EXPECT_EQ(Item("Kinyomtats1")->text(), "T3");
    EXPECT_EQ(Item("Filename1")->text(), "T19:");
    EXPECT_FALSE(QuantityMenusEnabled()) << "nothing loaded yet";
}

TEST_F(FrameTest, LoadEnablesTheMenusAndNamesTheStudent) {
    const QString path = Fixture("run.dat");
    ASSERT_TRUE(frame->LoadFile(path));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(QuantityMenusEnabled());
    EXPECT_EQ(frame->windowTitle(), "T201 Kovács Éva");
    EXPECT_EQ(Item("Filename1")->text(), "T19: " + path);
    frame->FormActivate();
    // Loading adds the student's name to the caption, and FormActivate puts the bare caption back.
    EXPECT_EQ(frame->windowTitle(), "T201") << "each activation resets the caption";
}

TEST_F(FrameTest, RefusalsShowTheirTextAndKeepTheMenusOnceEnabled) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    // Each refused load shows one box. Its text starts with the path, a newline and the case's
    // text, under the caption T7. The file name and loaded run are cleared, but the menus stay
    // enabled from the first, successful load.
    const struct {
        const char* fixture;
        QString wantAfterPath;
    } cases[] = {{"missing.dat", "\nT262"}, {"wrong_header.dat", "\nT281"}, {"empty.dat", "\n\n"}};
    for (const auto& c : cases) {
        boxes.shown.clear();
        const QString path = Fixture(c.fixture);
        EXPECT_FALSE(frame->LoadFile(path));
        ASSERT_EQ(boxes.shown.size(), 1u) << c.fixture;
        EXPECT_TRUE(boxes.shown[0].text.startsWith(path + c.wantAfterPath)) << c.fixture;
        EXPECT_EQ(boxes.shown[0].caption, "T7");
        EXPECT_EQ(Item("Filename1")->text(), "T19:");
        EXPECT_FALSE(frame->Run().IsLoaded());
        EXPECT_TRUE(QuantityMenusEnabled()) << "menus stay enabled after a later refusal";
    }
}

TEST_F(FrameTest, FileNameWithAmpersandIsShownAsItIs) {
    const QString path = QString::fromStdString(::testing::TempDir()) + "a&b.dat";
    QFile::copy(Fixture("run.dat"), path);
    ASSERT_TRUE(frame->LoadFile(path));
    // In a QAction's text a single & marks a mnemonic, so the frame doubles it to show the path
    // unchanged.
    EXPECT_EQ(Item("Filename1")->text(), "T19: " + QString(path).replace("&", "&&"));
    QFile::remove(path);
}

TEST_F(FrameTest, EachQuantityOpensOneWindowUntilItIsClosed) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    // Triggering an item opens that quantity's window and disables the item. The sub-windows are
    // then expected in the same order as kQuantities.
    for (const evalcore::Quantity& quantity : evalcore::kQuantities) {
        const std::string name(quantity.itemName);
        QAction* item = Item(name.c_str());
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        EXPECT_FALSE(item->isEnabled()) << name;
    }
    const QList<QMdiSubWindow*> children = frame->MdiArea()->subWindowList();
    ASSERT_EQ(children.size(), evalcore::kQuantityCount);
    for (int i = 0; i < evalcore::kQuantityCount; ++i) {
        const evalcore::Quantity& quantity = evalcore::kQuantities[i];
        auto* window = qobject_cast<TForm2*>(children[i]->widget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Chart().CurveTag(), quantity.tag);
        EXPECT_EQ(window->windowTitle().toStdString(),
                  evalcore::QuantityTitle(quantity, "Kovács Éva"));
        EXPECT_TRUE(children[i]->windowFlags() & Qt::FramelessWindowHint);
    }
    EXPECT_EQ(frame->findChild<QAction*>("Primervzforgalom1")->isEnabled(), false);
    // Window 7 belongs to Primervzforgalom1. The item comes back only after the deferred delete of
    // the closed window has been processed, which is why the posted DeferredDelete events are sent
    // first.
    children[7]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Item("Primervzforgalom1")->isEnabled()) << "closing enables the item again";
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), evalcore::kQuantityCount - 1);
}

TEST_F(FrameTest, CurveWindowShowsThePictureTheCommandLineDraws) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    TForm2* window = frame->QuantityClick(0);  // Kontrollrud1
    ASSERT_EQ(window->size(), evalcore::kCurveWindowSize);

    evalcore::CommandLine command;
    command.mode = evalcore::CommandLine::Mode::Png;
    command.tag = "Co";
    command.file = Fixture("run.dat").toStdString();
    command.outPath = ::testing::TempDir() + "window.png";
    std::ostringstream err;
    ASSERT_EQ(evalcore::WriteCurvePicture(command, err), 0) << err.str();
    // The PNG that the command line writes for the "Co" curve of the same file must match the
    // window's picture pixel for pixel. Both are compared in RGB32, so the saved file's pixel
    // format does not matter.
    EXPECT_EQ(QImage(QString::fromStdString(command.outPath)).convertToFormat(QImage::Format_RGB32),
              window->Picture());
}

TEST_F(FrameTest, OpeningAWindowScalesOnceAndEachRedrawRescales) {
    // Reactivity 0 and 2.9: the first picture has step 0.5 (0..3 in 6 intervals); the redraw
    // starts from 0..3 and takes step 1.
    const QString path = QString::fromStdString(::testing::TempDir()) + "rr.dat";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two ticks six hours apart, with reactivity 0 and then 2.9.
    file.write(
        "#~~~ZAV-II~~~#\r\nNev\r\n&IDO& 0 DDD 0 HHH\r\n&RR& 0.0000\r\n"
        "&IDO& 0 DDD 6 HHH\r\n&RR& 2.9000\r\n");
    file.close();
    ASSERT_TRUE(frame->LoadFile(path));
    TForm2* window = frame->QuantityClick(2);  // Reaktivits1
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(window->Chart().ValueAxis().Step, 0.5);
    EXPECT_EQ(window->Chart().ValueAxis().Count, 6);
    // A double click redraws the window, and each redraw rescales starting from the current axis.
    DoubleClick(window);
    EXPECT_DOUBLE_EQ(window->Chart().ValueAxis().Step, 1);
    EXPECT_EQ(window->Chart().ValueAxis().Count, 3);
    QFile::remove(path);
}

TEST_F(FrameTest, ChosenFontShowsAtTheNextRedrawUntilTheNextActivation) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    TForm2* window = frame->QuantityClick(6);  // Hteljestmny1
    const QImage before = window->Picture();
    // Setting the font does not redraw. The double click shows the new font, and after
    // FormActivate the default font returns, so the next redraw matches the first picture again.
    frame->SetChartFont(QFont("DejaVu Serif", 14));
    EXPECT_EQ(window->Picture(), before) << "no redraw yet";
    DoubleClick(window);
    EXPECT_NE(window->Picture(), before);
    frame->FormActivate();
    EXPECT_EQ(frame->ChartFont(), evalcore::DefaultChartFont());
    DoubleClick(window);
    EXPECT_EQ(window->Picture(), before);
}

// Activates window and lets the platform deliver the activation.
bool Activate(QWidget* window) {
    // Waits for at most 50 rounds of 10 ms event processing. On a platform that never activates
    // windows, this returns false and does not hang.
    window->activateWindow();
    for (int i = 0; i < 50 && !window->isActiveWindow(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return window->isActiveWindow();
}

TEST_F(FrameTest, ReturningFromTheFramesOwnDialogIsNoNewActivation) {
    if (!Activate(frame.get())) GTEST_SKIP() << "platform without window activation";
    const QFont chosen("DejaVu Serif", 14);
    frame->SetChartFont(chosen);
    // The box is the frame's own child. Returning to the frame after the box counts as no new
    // activation, so the chosen font is kept. Activating a separate widget and then the frame
    // resets the font.
    QMessageBox box(QMessageBox::Information, "x", "y", QMessageBox::Ok, frame.get());
    box.show();
    ASSERT_TRUE(Activate(&box));
    box.hide();
    ASSERT_TRUE(Activate(frame.get()));
    EXPECT_EQ(frame->ChartFont(), chosen) << "the font dialog's choice survives its closing";

    QWidget other;
    other.show();
    ASSERT_TRUE(Activate(&other));
    ASSERT_TRUE(Activate(frame.get()));
    EXPECT_EQ(frame->ChartFont(), evalcore::DefaultChartFont()) << "a real activation resets it";
}

TEST_F(FrameTest, WithoutALoadedFileTheCurveWindowShowsNoData) {
    TForm2* window = frame->QuantityClick(0);
    // Without a loaded run, the window opens with a chart that has no points.
    EXPECT_EQ(window->Chart().PointCount(), 0);
}

TEST_F(FrameTest, PrintItemEnabledOnlyWithAChildThatIsNotMinimised) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    QAction* print = Item("Kinyomtats1");
    // Nyomtats1Click sets whether Kinyomtats1 is enabled. It is enabled only while at least one
    // child window is not minimised: none, one of two, and both minimised are the three cases.
    frame->Nyomtats1Click();
    EXPECT_FALSE(print->isEnabled()) << "no child window";

    frame->QuantityClick(0);
    frame->QuantityClick(1);
    QList<QMdiSubWindow*> children = frame->MdiArea()->subWindowList();
    children[0]->showMinimized();
    frame->Nyomtats1Click();
    EXPECT_TRUE(print->isEnabled()) << "one of two minimised";

    children[1]->showMinimized();
    frame->Nyomtats1Click();
    EXPECT_FALSE(print->isEnabled()) << "all minimised";
}

TEST_F(FrameTest, CurvesPrintToTheChosenPdfFile) {
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    frame->QuantityClick(0);
    const QString pdf = QString::fromStdString(::testing::TempDir()) + "curves.pdf";
    QFile::remove(pdf);
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
    frame->Printer()->setOutputFileName(pdf);
    // Starting in portrait shows that Nyomtat1Click switches the printer to landscape for curves.
    frame->Printer()->setPageOrientation(QPageLayout::Portrait);  // as a log printout leaves it
    frame->Nyomtat1Click();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_EQ(frame->Printer()->pageLayout().orientation(), QPageLayout::Landscape);
}

// Answers the next modal file dialog with path; counts the dialogs answered.
void AnswerNextFileDialog(const QString& path, const std::shared_ptr<int>& answered) {
    // The zero-delay timer fires once the modal dialog's event loop is running. If the active
    // modal widget is not a file dialog, the lambda does nothing and the count stays the same, so
    // the caller's check fails. The captured shared_ptr keeps the counter alive for as long as the
    // lambda lives.
    QTimer::singleShot(0, [path, answered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        ++*answered;
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, reached through QDialog
    });
}

TEST_F(FrameTest, WithoutAPrinterEveryPrintoutAsksForItsPdfFile) {
    // With a printer installed, no PDF file dialog appears, so this case cannot be tested.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    ASSERT_TRUE(frame->LoadFile(Fixture("run.dat")));
    frame->QuantityClick(0);
    const QString first = QString::fromStdString(::testing::TempDir()) + "first.pdf";
    const QString second = QString::fromStdString(::testing::TempDir()) + "second.pdf";
    QFile::remove(first);
    QFile::remove(second);
    const auto answered = std::make_shared<int>(0);
    AnswerNextFileDialog(first, answered);
    frame->Nyomtat1Click();
    ASSERT_EQ(*answered, 1);
    ASSERT_TRUE(QFile::exists(first));
    AnswerNextFileDialog(second, answered);
    frame->Nyomtat1Click();
    // A second dialog shows that the first printout's file name is not reused.
    EXPECT_EQ(*answered, 2) << "the second printout must not overwrite the first unasked";
    EXPECT_TRUE(QFile::exists(second));
}

TEST_F(FrameTest, ExitQuestionDecides) {
    // With the answer "no", closing shows the exit question (T11 under T8) and the frame stays
    // open. The answer "yes" then lets the frame close.
    boxes.answer = false;
    frame->close();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "T11");
    EXPECT_EQ(boxes.shown[0].caption, "T8");
    EXPECT_TRUE(frame->isVisible()) << "\"No\" keeps the program";
    boxes.answer = true;
    frame->close();
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace
