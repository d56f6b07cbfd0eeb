// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's check boxes and time-step fields as the student sees them: the boxes looked like
// plain labels when unticked, and none of them looked different when disabled during a run.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include "check_box_style.h"
#include "main_window.h"
#include "window_script.h"

namespace {

class CheckBoxLook : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // A fresh temporary folder, so the form writes nothing outside it.
        settings_.dataFolder = dir_.path().toStdString() + "/";
        // A 10 ms tick lets a run reach its first tick quickly.
        settings_.tickIntervalMs = 10;
        settings_.sound = false;
        // Dialogs are answered silently, so nothing blocks the test's event loop.
        settings_.showMessage = [](const QString&, const QString&) {};
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        form_ = std::make_unique<TForm1>(settings_);
        form_->FormActivate();
        form_->show();
        // Pixels read from a grab only mean something once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    template <typename T = QWidget>
    T* Control(const char* name) const {
        T* control = form_->findChild<T*>(name);
        // A missing control is reported by its name, and the caller then gets null.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The control as drawn on its panel, with a margin of the panel around it.
    QImage Drawn(QWidget* control) const {
        QCoreApplication::processEvents();  // a changed state restyles the control when posted
        QWidget* panel = form_->centralWidget();
        // The rectangle is in panel coordinates and 2 pixels larger on each side. A 100×20 control
        // at (10,10) grabs 104×24 from (8,8).
        const QRect area(control->mapTo(panel, QPoint(-2, -2)), control->size() + QSize(4, 4));
        return panel->grab(area).toImage();
    }
    // A point of the control in an image made by Drawn().
    static QPoint InDrawn(QPoint point, const QImage& image) {
        // Shifts by the 2-pixel margin and scales to device pixels, since grab() images are in
        // device pixels. At ratio 2, control point (3,5) becomes pixel (10,14).
        return (point + QPoint(2, 2)) * image.devicePixelRatio();
    }
    static QRect Indicator(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The indicator rectangle in the box's own coordinates, as its style lays it out.
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    }

    QTemporaryDir dir_;
    WindowSettings settings_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(CheckBoxLook, UntickedBoxesDrawAFrameAndDisabledOnesAreGreyed) {
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"}) {
        auto* box = Control<QCheckBox>(name);
        const QRect indicator = Indicator(box);
        // At least 8 pixels wide, so that the left edge and the centre are different pixels.
        ASSERT_GE(indicator.width(), 8) << name;
        const QPoint frame(indicator.left(), indicator.center().y());
        // The pixel just left of the frame must not have the frame colour, so a box drawn without
        // a frame, which looks like a plain label, fails.
        const QPoint outside(indicator.left() - 1, indicator.center().y());
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(name) + (enabled ? " enabled" : " disabled"));
            // Each state is checked against its own expected frame and fill colours.
            const CheckBoxStyle::Colours colours = CheckBoxStyle::ColoursOf(enabled);
            box->setEnabled(enabled);
            box->setChecked(false);
            const QImage unticked = Drawn(box);
            EXPECT_EQ(unticked.pixelColor(InDrawn(frame, unticked)), colours.frame);
            EXPECT_NE(unticked.pixelColor(InDrawn(outside, unticked)), colours.frame);
            EXPECT_EQ(unticked.pixelColor(InDrawn(indicator.center(), unticked)), colours.fill);
            box->setChecked(true);
            const QImage ticked = Drawn(box);
            EXPECT_EQ(ticked.pixelColor(InDrawn(frame, ticked)), colours.frame);
            // Ticking must change the drawing while keeping the frame.
            EXPECT_NE(ticked, unticked);
        }
        // Whatever the colours, one box's enabled and disabled drawings must differ.
        box->setEnabled(false);
        const QImage disabled = Drawn(box);
        box->setEnabled(true);
        EXPECT_NE(Drawn(box), disabled) << name;
    }
}

TEST_F(CheckBoxLook, TestBoxAndTimeStepFieldsLookedTheSameDisabledDuringARun) {
    const char* const names[] = {"CheckBox5", "Edit1", "Edit2", "Edit3"};
    std::vector<QImage> stopped, running, stoppedAgain;
    // Reference drawings taken while the form is stopped.
    for (const char* name : names) stopped.push_back(Drawn(Control(name)));
    Script run;
    // Once the clock has moved, the run is under way: each control must be disabled and is drawn
    // then, and Stop comes in a later step.
    run.Then([this] { return form_->Core().Model().ElapsedTime > 0; })
        .Do([&] {
            for (const char* name : names) {
                EXPECT_FALSE(Control(name)->isEnabled()) << name;
                running.push_back(Drawn(Control(name)));
            }
        })
        .Do([this] { Control<QAction>("Stop1")->trigger(); });
    run.Start();
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(run.Wait());
    for (const char* name : names) stoppedAgain.push_back(Drawn(Control(name)));

    ASSERT_EQ(running.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        // Disabled during the run must look different, and after Stop each control must look
        // exactly as it did before.
        EXPECT_NE(running[i], stopped[i]);
        EXPECT_EQ(stoppedAgain[i], stopped[i]);
    }
    const QRect indicator = Indicator(Control<QCheckBox>("CheckBox5"));
    const QPoint frame(indicator.left(), indicator.center().y());
    // While running, the test box's frame uses the disabled frame colour.
    EXPECT_EQ(running[0].pixelColor(InDrawn(frame, running[0])),
              CheckBoxStyle::ColoursOf(false).frame);
    // The field's inside greys as well, not only its text.
    const QPoint inside(Control("Edit2")->width() / 4, Control("Edit2")->height() / 2);
    // The same point is compared before the run and during it.
    EXPECT_NE(running[2].pixelColor(InDrawn(inside, running[2])),
              stopped[2].pixelColor(InDrawn(inside, stopped[2])));
}

}  // namespace
