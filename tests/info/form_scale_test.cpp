// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of drawing a form at another scale, and a widget tree scaled and brought back.
#include "form_scale.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "form_scaler.h"

namespace {

// Design size of the panel that FitScale fits into each area below.
const QSize kPanel(640, 497);  // the console's panel at its design size

// From 1 upward the factor is the largest quarter step at which the panel fits; below 1 it is the
// exact fit, and the offset centres the scaled panel. For 1920 x 1056 the width allows 3 and the
// height 1056 / 497, about 2.12, so 2.0; the panel becomes 1280 x 994 and the offset (640 / 2, 62
// / 2) = (320, 31). A tiny area clamps to the smallest factor and the offset goes negative, so the
// panel overhangs it evenly.
TEST(FitScale, LargestQuarterStepAboveTheDesignExactBelowCentred) {
    const struct {
        const char* what;
        QSize area;
        double factor;
        QPoint offset;
    } cases[] = {
        {"the design size", {640, 497}, 1.0, {0, 0}},
        {"1920 x 1080 less a 24-pixel menu bar", {1920, 1056}, 2.0, {320, 31}},
        {"exactly twice", {1280, 994}, 2.0, {0, 0}},
        {"a pixel short of twice", {1279, 994}, 1.75, {80, 62}},
        {"3840 x 2160 less the menu bar", {3840, 2136}, 4.25, {560, 12}},
        {"wide: the height decides", {3000, 497}, 1.0, {1180, 0}},
        {"half the width: exact below the design", {320, 497}, 0.5, {0, 124}},
        {"a little smaller", {600, 497}, 0.9375, {0, 16}},
        {"tiny: the smallest factor", {40, 30}, kMinFormFactor, {-60, -47}},
        {"huge: the largest factor", {100000, 100000}, kMaxFormFactor, {47440, 48012}},
        {"no area yet: as designed", {0, 0}, 1.0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Offsets are rounded: at 4.25 the scaled height is 2112.25, leaving 23.75 of the 2136,
        // and half of that becomes 12.
        const FormScale scale = FitScale(kPanel, c.area);
        EXPECT_DOUBLE_EQ(scale.factor, c.factor);
        EXPECT_EQ(scale.offset, c.offset);
    }
}

TEST(ScaledGeometry, EdgesRoundedLengthsNeverVanish) {
    const struct {
        QRect design;
        double factor;
        QRect scaled;
    } cases[] = {
        {{92, 22, 48, 18}, 1.0, {92, 22, 48, 18}},
        {{92, 22, 48, 18}, 2.0, {184, 44, 96, 36}},
        {{140, 22, 68, 18}, 2.125, {298, 47, 144, 38}},
        // Neighbours stay neighbours: the right edge of one is the left edge of the next.
        {{0, 0, 3, 3}, 1.5, {0, 0, 5, 5}},
        {{3, 3, 3, 3}, 1.5, {5, 5, 4, 4}},
        {{10, 10, 1, 1}, 0.25, {3, 3, 1, 1}},
        {{10, 10, 0, 0}, 2.0, {20, 20, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaledRect(c.design, c.factor), c.scaled) << c.factor;
    }
    const struct {
        int pixels;
        double factor;
        int scaled;
    } lengths[] = {{14, 1.0, 14}, {14, 2.0, 28}, {13, 1.25, 16}, {16, 4.25, 68},
                   {1, 0.25, 1},  {0, 2.0, 0},   {12, 0.5, 6}};
    // Single lengths round to the nearest pixel, 13 at 1.25 is 16.25 and becomes 16, and never
    // fall below one unless they were zero.
    for (const auto& c : lengths) {
        EXPECT_EQ(ScaledPixels(c.pixels, c.factor), c.scaled) << c.pixels << " at " << c.factor;
    }
}

// Only numbers followed by px change; colours, quoted family names and the 12px inside the
// selector name Label12px are left alone, and at factor 1 the sheet comes back character for
// character.
TEST(ScaledStyleSheet, PixelLengthsOnly) {
    const QString sheet = QStringLiteral(
        "#centralwidget { background-color: #0000ff; }\n"
        "#centralwidget QWidget { font-family: \"Arial\"; font-size: 16px; }\n"
        "QFrame[kind=\"panel\"] { border-width: 1px; border-color: #202020 #e0e0e0; }\n"
        "QLabel#Label12px { font-size: 12px; }");
    EXPECT_EQ(ScaledStyleSheet(sheet, 1.0), sheet);
    EXPECT_EQ(ScaledStyleSheet(sheet, 2.0),
              QStringLiteral(
                  "#centralwidget { background-color: #0000ff; }\n"
                  "#centralwidget QWidget { font-family: \"Arial\"; font-size: 32px; }\n"
                  "QFrame[kind=\"panel\"] { border-width: 2px; border-color: #202020 #e0e0e0; }\n"
                  "QLabel#Label12px { font-size: 24px; }"));
}

// The dialog takes the panel's factor unless that does not fit the screen: at 3, 461 x 3 = 1383
// exceeds 1032, so the factor becomes 1032 / 461, about 2.24. The screen never pushes the factor
// below 1, and an empty screen size leaves the panel's factor as it is.
TEST(DialogFactor, SameAsThePanelButNeverLargerThanTheScreen) {
    const QSize szekkor(640, 461);
    const struct {
        const char* what;
        double panel;
        QSize screen;
        double factor;
    } cases[] = {
        {"fits twice", 2.0, {1904, 1032}, 2.0},
        {"three times is too tall", 3.0, {1904, 1032}, 1032.0 / 461.0},
        {"the design size", 1.0, {800, 600}, 1.0},
        {"smaller panel, smaller dialog", 0.5, {800, 600}, 0.5},
        {"a screen smaller than the design: not shrunk for it", 2.0, {500, 400}, 1.0},
        {"no screen known", 2.0, {}, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(DialogFactor(c.panel, szekkor, c.screen), c.factor);
    }
}

// A dialog of fixed size holding a framed label with a font of its own, a tab widget with a
// page, and a layout.
struct SmallForm {
    // The form holds one widget of each placement the tests tell apart: a direct child of the
    // root, a grandchild inside a frame, a page placed by a tab widget, and a label placed by a
    // layout.
    SmallForm() {
        dialog.setFixedSize(200, 100);
        frame = new QFrame(&dialog);
        frame->setObjectName("Frame");
        frame->setGeometry(10, 10, 80, 40);
        label = new QLabel(QStringLiteral("x"), frame);
        label->setObjectName("Label");
        label->setGeometry(2, 3, 40, 10);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        tabs = new QTabWidget(&dialog);
        tabs->setObjectName("Tabs");
        tabs->setGeometry(100, 10, 90, 80);
        page = new QWidget;
        page->setObjectName("Page");
        tabs->addTab(page, QStringLiteral("page"));
        picture = new QLabel(page);
        picture->setObjectName("Picture");
        picture->setGeometry(5, 5, 20, 20);
        laidOut = new QWidget(&dialog);
        laidOut->setObjectName("LaidOut");
        laidOut->setGeometry(10, 60, 80, 30);
        // Created without a parent; adding it to the layout makes it a child of laidOut.
        inLayout = new QLabel(QStringLiteral("y"));
        inLayout->setObjectName("InLayout");
        (new QVBoxLayout(laidOut))->addWidget(inLayout);
    }
    QDialog dialog;
    QFrame* frame;
    QLabel* label;
    QTabWidget* tabs;
    QWidget* page;
    QLabel* picture;
    QWidget* laidOut;
    QLabel* inLayout;
};

// At 2 with offset (5, 7) the fixed size doubles with its minimum and maximum; the frame, a direct
// child of the root, goes from (10, 10) to (20 + 5, 20 + 7), while the label inside it just
// doubles to (4, 6). Pixel fonts double, 12 to 24, and the dialog's point size doubles and reaches
// the laid-out label by inheritance.
TEST(FormScaler, ScalesFromTheDesignAndComesBackToItExactly) {
    SmallForm form;
    const QFont dialogFont = form.dialog.font();
    const QRect pageGeometry = form.page->geometry();
    FormScaler scaler(form.dialog);
    EXPECT_EQ(scaler.DesignSize(), QSize(200, 100));

    scaler.Apply(2.0, QPoint(5, 7));
    EXPECT_EQ(form.dialog.size(), QSize(400, 200));
    EXPECT_EQ(form.dialog.minimumSize(), QSize(400, 200));
    EXPECT_EQ(form.dialog.maximumSize(), QSize(400, 200));
    EXPECT_EQ(form.frame->geometry(), QRect(25, 27, 160, 80));  // the root's child: offset too
    EXPECT_EQ(form.label->geometry(), QRect(4, 6, 80, 20));
    EXPECT_EQ(form.label->font().pixelSize(), 24);
    EXPECT_EQ(form.tabs->geometry(), QRect(205, 27, 180, 160));
    EXPECT_EQ(form.picture->geometry(), QRect(10, 10, 40, 40));  // placed on a page
    EXPECT_DOUBLE_EQ(form.dialog.font().pointSizeF(), 2 * dialogFont.pointSizeF());
    EXPECT_DOUBLE_EQ(form.inLayout->font().pointSizeF(), 2 * dialogFont.pointSizeF());

    scaler.Apply(1.5);  // always from the design, never from the last scale
    EXPECT_EQ(form.frame->geometry(), QRect(15, 15, 120, 60));
    EXPECT_EQ(form.label->font().pixelSize(), 18);

    // At 1 every geometry and font is the design one again, and the dialog's font equals the one
    // saved before any scaling.
    scaler.Apply(1.0);
    EXPECT_EQ(form.dialog.size(), QSize(200, 100));
    EXPECT_EQ(form.frame->geometry(), QRect(10, 10, 80, 40));
    EXPECT_EQ(form.label->geometry(), QRect(2, 3, 40, 10));
    EXPECT_EQ(form.label->font().pixelSize(), 12);
    EXPECT_EQ(form.picture->geometry(), QRect(5, 5, 20, 20));
    EXPECT_EQ(form.dialog.font(), dialogFont);
    EXPECT_FALSE(form.dialog.testAttribute(Qt::WA_SetFont));  // inherits again
    // The scaler never moved the page; its geometry is still the one the tab widget gave it.
    EXPECT_EQ(form.page->geometry(), pageGeometry);
}

// A widget under a layout keeps even a hand-set geometry through scaling, while its container
// laidOut doubles from (10, 60, 80, 30) with no offset added.
TEST(FormScaler, LeavesWhatALayoutPlacesAlone) {
    SmallForm form;
    FormScaler scaler(form.dialog);
    form.inLayout->setGeometry(1, 2, 3, 4);  // the layout's business, not the scaler's
    scaler.Apply(2.0);
    EXPECT_EQ(form.inLayout->geometry(), QRect(1, 2, 3, 4));
    EXPECT_EQ(form.laidOut->geometry(), QRect(20, 120, 160, 60));
}

}  // namespace
