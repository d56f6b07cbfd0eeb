// SPDX-License-Identifier: GPL-3.0-or-later
// The console's panel drawn at the size of its window: controls and fonts scaled from their
// design values, clicks reaching the same controls at every scale, the zoom menu and its setting.
#include "panel_zoom.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <map>

#include "bi_switch.h"
#include "catalogue.h"
#include "info_screens.h"
#include "main_window.h"
#include "szekkor.h"
#include "ui_atomsim_main_window.h"
#include "window_script.h"
#include "zoom_setting.h"

namespace {

// Tests for the console panel drawn at the size of its window. Pure checks cover the scale and
// offset from PanelScale, the switch picture size from TBiSwitch::PictureSize and the zoom setting
// file. The ZoomedConsole fixture then builds a real TForm1 beside a never-shown copy of the
// layout form, which serves as the reference geometry. It resizes the window, clicks through the
// platform window at the scaled places and checks the zoom menu, glyph drawing and high-density
// output. The window size here is 640 x 521, so the panel gets 640 x 497 under a 24-pixel menu
// bar.
const QSize kDesignWindow(640, 521);  // the form's size: the panel's 640 x 497 and the menu bar

// Fit enlarges only once the whole panel fits at a larger step. For 1920 x 1056 the ratios are 3
// and about 2.12, yet 2.0 is expected; the panel is then 1280 x 994, which leaves (320, 31) as
// half the spare room. Shrinking follows the narrower side: 600 / 640 = 0.9375 gives a height of
// about 466, and half of the remaining 31 rounds to 16. Original always keeps factor 1 at the top
// left.
TEST(PanelScale, TheDesignScaleStaysAtTheTopLeftAScaledPanelIsCentred) {
    const QSize design(640, 497);
    const struct {
        QSize area;
        ZoomMode mode;
        double factor;
        QPoint offset;
    } cases[] = {
        {{640, 497}, ZoomMode::Fit, 1.0, {0, 0}},
        {{640, 503}, ZoomMode::Fit, 1.0, {0, 0}},  // a lower menu bar than designed
        {{790, 600}, ZoomMode::Fit, 1.0, {0, 0}},  // not yet a quarter larger
        {{1920, 1056}, ZoomMode::Fit, 2.0, {320, 31}},
        {{600, 497}, ZoomMode::Fit, 0.9375, {0, 16}},
        {{640, 497}, ZoomMode::Original, 1.0, {0, 0}},
        {{1920, 1056}, ZoomMode::Original, 1.0, {0, 0}},
        {{300, 200}, ZoomMode::Original, 1.0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.width());
        const FormScale scale = PanelScale(c.mode, design, c.area);
        EXPECT_DOUBLE_EQ(scale.factor, c.factor);
        EXPECT_EQ(scale.offset, c.offset);
    }
}

// The 18 x 24 frame keeps its 3:4 shape and is limited by the tighter side. For 40 x 48 the height
// allows 2x, so the result is 36 x 48. For 9 x 24 the width allows 0.5x, so the result is 9 x 12.
// An empty widget gives an empty picture.
TEST(SwitchPicture, AsLargeAsFitsKeepingProportions) {
    const QSize frame(18, 24);
    const struct {
        QSize widget;
        QSize picture;
    } cases[] = {{{18, 24}, {18, 24}},
                 {{36, 48}, {36, 48}},
                 {{40, 48}, {36, 48}},
                 {{9, 24}, {9, 12}},
                 {{0, 0}, {0, 0}}};
    for (const auto& c : cases) {
        EXPECT_EQ(TBiSwitch::PictureSize(frame, c.widget), c.picture) << c.widget.width();
    }
}

// Only an exact Original entry switches from the default. A missing file and an unreadable value
// such as "huge" both load as Fit.
TEST(ZoomSetting, FitUnlessOriginalWasKept) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("atomsim.ini"));
    EXPECT_EQ(LoadZoomMode(file), ZoomMode::Fit);  // nothing kept yet
    SaveZoomMode(file, ZoomMode::Original);
    EXPECT_EQ(LoadZoomMode(file), ZoomMode::Original);
    SaveZoomMode(file, ZoomMode::Fit);
    EXPECT_EQ(LoadZoomMode(file), ZoomMode::Fit);

    // The file is rewritten by hand so that the panel section holds a value LoadZoomMode cannot
    // recognise.
    QFile odd(file);
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.write("[panel]\nzoom=huge\n");
    odd.close();
    EXPECT_EQ(LoadZoomMode(file), ZoomMode::Fit);
}

class ZoomedConsole : public ::testing::Test {
  protected:
    // As atomsim starts (console_ui.large_glyph_setting runs these tests with a larger glyph cache
    // in the environment): before the first text is drawn.
    static void SetUpTestSuite() { LimitGlyphCache(); }
    // Message and question callbacks are silenced or answered yes, so a run never waits on a box.
    // The window must be exposed before any geometry or click test, because resizing and childAt
    // rely on a laid-out window.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        settings_.dataFolder = dir_.path().toStdString() + "/";
        settings_.settingsFile = dir_.filePath(QStringLiteral("atomsim.ini"));
        settings_.tickIntervalMs = 10;
        settings_.sound = false;
        settings_.showMessage = [](const QString&, const QString&) {};
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        form_ = std::make_unique<TForm1>(settings_);
        form_->FormActivate();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        // The design: the form as its layout file has it, never shown.
        design_.setupUi(&designWindow_);
    }

    QWidget* Central() const { return form_->centralWidget(); }

    template <typename T = QWidget>
    T* Control(const char* name) const {
        T* control = form_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The control's geometry in the design, in its parent's coordinates and in the panel's.
    QRect Design(const char* name) const {
        // The name has to exist in the design form, because the lookup result is used directly.
        return designWindow_.findChild<QWidget*>(name)->geometry();
    }
    QRect DesignInPanel(const char* name) const {
        const QWidget* control = designWindow_.findChild<QWidget*>(name);
        // Coordinates are relative to the design's central widget, so points can be fed to Scaled,
        // which maps panel coordinates.
        return QRect(control->mapTo(design_.centralwidget, QPoint(0, 0)), control->size());
    }

    // processEvents lets the resize and the panel rescaling run before checks. The assertion pins
    // the panel area to the window minus the menu bar, which every scale computation here assumes.
    void ResizeWindow(QSize size) {
        form_->resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(Central()->size(),
                  QSize(size.width(), size.height() - form_->menuBar()->height()));
    }

    // The point of the panel where the design point lands at the present scale.
    QPoint Scaled(QPoint design) const {
        // The Fit scale is always recomputed from the current panel size. At 1920 x 1080 the area
        // is 1920 x 1056, giving factor 2 and offset (320, 31), so design point (10, 20) lands at
        // (340, 71).
        const FormScale scale = PanelScale(ZoomMode::Fit, QSize(640, 497), Central()->size());
        return scale.offset + QPoint(static_cast<int>(std::lround(design.x() * scale.factor)),
                                     static_cast<int>(std::lround(design.y() * scale.factor)));
    }

    // A left click the way the platform delivers it: at a point of the window, reaching whatever
    // control lies there. Expects that control to be target.
    void ClickThroughTheWindow(QWidget* target, QPoint panelPoint) {
        // The childAt check first proves that nothing else covers the point. The click then goes
        // to the window handle rather than to the control, so the event reaches the control only
        // through the window's own hit testing, as a real click would.
        EXPECT_EQ(Central()->childAt(panelPoint), target)
            << target->objectName().toStdString() << " is not at the click";
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          Central()->mapTo(form_.get(), panelPoint));
    }
    void ClickThroughTheWindow(QWidget* target) {
        // The overload clicks the control's own centre, mapped into panel coordinates.
        ClickThroughTheWindow(target, target->mapTo(Central(), target->rect().center()));
    }

    QTemporaryDir dir_;
    WindowSettings settings_;
    std::unique_ptr<TForm1> form_;
    // The design window is built once per test from the same generated form and never shown, so
    // its geometries stay at design values.
    QMainWindow designWindow_;
    Ui::Form1 design_;
};

TEST_F(ZoomedConsole, AtTheDesignSizeEveryControlIsWhereTheLayoutPutsIt) {
    // Every named control of the design is compared. Unnamed widgets and Qt's internal qt_
    // children are skipped, and a control absent from the console only records the failure from
    // Control.
    auto expectDesign = [this] {
        EXPECT_EQ(form_->PanelFactor(), 1.0);
        EXPECT_EQ(Central()->styleSheet(), design_.centralwidget->styleSheet());
        for (const QWidget* designed : design_.centralwidget->findChildren<QWidget*>()) {
            if (designed->objectName().isEmpty() || designed->objectName().startsWith("qt_"))
                continue;
            const QWidget* shown = Control(qPrintable(designed->objectName()));
            if (shown == nullptr) continue;
            EXPECT_EQ(shown->geometry(), designed->geometry())
                << designed->objectName().toStdString();
        }
        EXPECT_EQ(Control("Button1")->font().pixelSize(), 14);
        EXPECT_EQ(Control("Lcontrol")->font().pixelSize(), 14);
        EXPECT_EQ(Control("CheckBox5")->styleSheet(), QString());
    };
    ASSERT_EQ(form_->size(), kDesignWindow);
    expectDesign();
    ResizeWindow(QSize(1920, 1080));
    EXPECT_EQ(form_->PanelFactor(), 2.0);
    // Returning from factor 2 to the design size must restore exact geometries, fonts and style
    // sheets, with no rounding left over from the enlargement.
    ResizeWindow(kDesignWindow);  // and back: exactly the design again
    expectDesign();
}

TEST_F(ZoomedConsole, AtFullHdControlsAndFontsAreTwiceTheirDesign) {
    ResizeWindow(QSize(1920, 1080));
    ASSERT_EQ(form_->PanelFactor(), 2.0);
    for (const char* name : {"Button1", "BitBtn7", "Lcontrol", "LSGozt1", "Label2", "LEDuran",
                             "BiSwitch1", "SpcontrolUp", "Memo1", "Edit1"}) {
        SCOPED_TRACE(name);
        const QRect design = Design(name);
        const QRect shown = Control(name)->geometry();
        // A tolerance of one pixel allows for rounding of odd design coordinates at factor 2.
        EXPECT_NEAR(shown.x(), 2 * design.x(), 1);
        EXPECT_NEAR(shown.y(), 2 * design.y(), 1);
        EXPECT_NEAR(shown.width(), 2 * design.width(), 1);
        EXPECT_NEAR(shown.height(), 2 * design.height(), 1);
    }
    EXPECT_EQ(Control("Button1")->font().pixelSize(), 28);   // 14 designed
    EXPECT_EQ(Control("Lcontrol")->font().pixelSize(), 28);  // 14
    EXPECT_EQ(Control("Label2")->font().pixelSize(), 24);    // 12
    EXPECT_EQ(Control("Label21")->font().pixelSize(), 20);   // 10, a key legend
    // Borders and the check indicator are sized in style sheets, so they are checked through the
    // sheet text. The tick is twice the style's own indicator width.
    EXPECT_TRUE(Control<QLineEdit>("LEDuran")->styleSheet().contains("border: 2px"));
    const int tick = Control("CheckBox5")->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    EXPECT_TRUE(
        Control("CheckBox5")->styleSheet().contains(QStringLiteral("width: %1px").arg(2 * tick)));

    // Centred on the blue background.
    const QRect panels = Control("Panel1")->geometry().united(Control("Panel4")->geometry());
    // The panel's left margin must match its right margin within 15 pixels.
    EXPECT_NEAR(panels.left(), Central()->width() - 1 - panels.right(), 2 * 7 + 1);
    // The panel's top-left corner must sit exactly at the Fit offset that Scaled computes.
    EXPECT_EQ(Control("Panel1")->pos(), Scaled(QPoint(0, 0)));
}

TEST_F(ZoomedConsole, ClickAtTheScaledPlaceOfAReadoutOpensItsPage) {
    InfoScreens info(form_.get());
    form_->SetInfoScreens(&info);
    // The three sizes give factors above 1, between 1 and 2, and below 1. Each click uses the
    // design point mapped to the current scale.
    for (const QSize window : {QSize(1920, 1080), QSize(1000, 700), QSize(480, 400)}) {
        SCOPED_TRACE(window.width());
        ResizeWindow(window);
        EXPECT_EQ(info.Scale(), form_->PanelFactor());
        const struct {
            const char* control;
            QPoint designPoint;  // in the panel
            const char* opened;
        } clicks[] = {
            {"LSGozt1", DesignInPanel("LSGozt1").center(), "szekkor 1/1"},  // steam turbine
            {"Panel2", DesignInPanel("Panel2").topLeft() + QPoint(3, 70), "szekkor 3/3"},
            {"Luran", DesignInPanel("Luran").center(), "primary 3"},
        };
        for (const auto& c : clicks) {
            SCOPED_TRACE(c.control);
            std::string seen = "none";
            // A zero timer fires inside the modal dialog's own event loop, which the click opens.
            // It records which page is shown, then rejects the dialog so the click can return. If
            // no dialog opens, seen stays "none".
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* szekkor = qobject_cast<TSzekkor*>(modal)) {
                    seen = "szekkor " + std::to_string(szekkor->TabSet()->currentIndex()) + "/" +
                           std::to_string(szekkor->Notebook()->currentIndex());
                } else if (modal != nullptr && modal->objectName() == "TPrimaryDlg") {
                    seen = "primary " +
                           std::to_string(modal->findChild<QTabWidget*>()->currentIndex());
                }
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            });
            // Panel2 is clicked 3 and 70 design pixels inside its corner, so that the click lands
            // on the panel itself.
            ClickThroughTheWindow(Control(c.control), Scaled(c.designPoint));
            QCoreApplication::processEvents();
            EXPECT_EQ(seen, c.opened);
        }
    }
}

TEST_F(ZoomedConsole, SwitchesArrowsAndStartWorkAtEveryScale) {
    for (const QSize window : {QSize(1920, 1080), QSize(900, 760), QSize(500, 420)}) {
        SCOPED_TRACE(window.width());
        ResizeWindow(window);
        auto* pump2 = Control<TBiSwitch>("BiSwitch2");
        auto* down = Control<QToolButton>("SBgozf1Down");
        // The model is fetched after the resize, once per size, and the script checks it only
        // after the first tick so the run is really going.
        PlantModel& model = form_->Core().Model();
        Script run;
        run.Then([&] { return model.ElapsedTime > 0; })
            .Do([&] {
                const bool before = model.Plant.Pumps[1].On;
                ClickThroughTheWindow(pump2);
                EXPECT_NE(model.Plant.Pumps[1].On, before);
                EXPECT_EQ(pump2->isChecked(), model.Plant.Pumps[1].On);
                // The arrow is expected to step the value from 205 to 200.
                model.Plant.Turbines[0].Value = 205;
                ClickThroughTheWindow(down);
                EXPECT_EQ(model.Plant.Turbines[0].Value, 200);
            })
            .Do([&] { Control<QAction>("Stop1")->trigger(); });  // as the menu does
        run.Start();
        // Start is clicked outside the script. Wait then drives the event loop until the stop step
        // has run.
        ClickThroughTheWindow(Control("Button1"));  // Start; the run goes on in the event loop
        EXPECT_TRUE(run.Wait());
    }
}

TEST_F(ZoomedConsole, ZoomMenuChoosesAndTheChoiceIsKept) {
    auto* menu = Control<QMenu>("Nagyitas1");
    auto* fit = Control<QAction>("Ablakhoz1");
    auto* original = Control<QAction>("Eredeti1");
    EXPECT_EQ(menu->title().toStdString(), CatalogueText(740));
    EXPECT_EQ(fit->text().toStdString(), CatalogueText(741));
    EXPECT_EQ(original->text().toStdString(), CatalogueText(742));
    // Each catalogue text must exist, not just match, so an empty lookup cannot pass the equality
    // checks above.
    for (int n : {740, 741, 742}) EXPECT_NE(CatalogueText(n), "None") << n;
    const QList<QAction*> bar = form_->menuBar()->actions();
    // The zoom menu must sit directly before the Sg1 menu in the bar.
    EXPECT_EQ(bar.indexOf(menu->menuAction()) + 1,
              bar.indexOf(Control<QMenu>("Sg1")->menuAction()));
    EXPECT_TRUE(fit->isChecked());
    EXPECT_FALSE(original->isChecked());

    ResizeWindow(QSize(1920, 1080));
    // Choosing Original at a large window must drop back to factor 1 at once, place the panel at
    // the top left and save the choice.
    original->trigger();
    EXPECT_EQ(form_->PanelFactor(), 1.0);
    EXPECT_TRUE(original->isChecked());
    EXPECT_FALSE(fit->isChecked());
    EXPECT_EQ(Control("Panel1")->pos(), QPoint(0, 0));
    EXPECT_EQ(Control("Button1")->geometry(), Design("Button1"));
    EXPECT_EQ(LoadZoomMode(settings_.settingsFile), ZoomMode::Original);

    {
        // A second form built from the same settings file reads the kept choice. It is destroyed
        // at the end of the block, before the Fit check on the first form.
        TForm1 next(settings_);  // the next start keeps the choice
        next.resize(1920, 1080);
        next.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(next.findChild<QAction*>("Eredeti1")->isChecked());
        EXPECT_EQ(next.PanelFactor(), 1.0);
    }

    fit->trigger();
    EXPECT_EQ(form_->PanelFactor(), 2.0);
    EXPECT_EQ(LoadZoomMode(settings_.settingsFile), ZoomMode::Fit);
}

// Pixels of the given colour inside the control, as the window draws it.
int PixelsOfColour(QWidget* control, QColor colour) {
    // grab renders the control as the window draws it. Only exact colour matches count, so
    // antialiased edge pixels are left out.
    const QImage picture = control->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour) ++count;
    return count;
}

// Fault: from a window height of about 2 140 pixels on (a maximised 4K screen) the six panel
// headings and "Teszt" were not drawn at all.
TEST_F(ZoomedConsole, HeadingsAndTheTestBoxAreDrawnOnEveryScreen) {
    const char* const texts[] = {"Label1",  "Label9",    "Label49", "Label62", "Label54",
                                 "Label91", "CheckBox5", "Label21", "Lcontrol"};
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1440),
                             QSize(3840, 2160), QSize(5120, 2880)}) {
        SCOPED_TRACE(size.height());
        ResizeWindow(size);
        for (const char* name : texts) {
            SCOPED_TRACE(name);
            QWidget* control = Control(name);
            // Lcontrol is drawn in white and the other listed controls in cyan.
            const QColor ink = QString(name) == "Lcontrol" ? QColor(Qt::white) : QColor(Qt::cyan);
            const int inkPixels = PixelsOfColour(control, ink);
            // At least a stroke's width along the control's height: the text is there.
            EXPECT_GT(inkPixels, control->height()) << "no text drawn";
        }
    }
}

// Fault: the step arrows stayed at their design size on a large screen.
TEST_F(ZoomedConsole, StepArrowsGrowWithThePanel) {
    // The design icon size is read before any resize, while the factor is still 1.
    auto* arrow = Control<QToolButton>("SpcontrolUp");
    const QSize design = arrow->iconSize();
    ResizeWindow(QSize(3840, 2160));
    const double factor = form_->PanelFactor();
    // At 3840 x 2160 the panel area is 3840 x 2136, whose height ratio of about 4.3 is the limit.
    // The test requires more than 4 so the growth is unmistakable.
    ASSERT_GT(factor, 4.0);
    EXPECT_NEAR(arrow->iconSize().width(), design.width() * factor, 1);
    EXPECT_NEAR(arrow->iconSize().height(), design.height() * factor, 1);
    ResizeWindow(kDesignWindow);
    EXPECT_EQ(arrow->iconSize(), design);
}

// Run by the test console_ui.high_density with QT_SCALE_FACTOR=2: the design size on a screen
// of twice the density is drawn with twice the pixels, not enlarged from a picture.
TEST_F(ZoomedConsole, HighDensityScreenDrawsTheDesignSizeWithTwiceThePixels) {
    // The test runs only when the window's pixel ratio is 2. On other screens it is skipped rather
    // than failed.
    if (form_->devicePixelRatio() != 2.0) GTEST_SKIP() << "not a 200 % screen";
    EXPECT_EQ(form_->size(), kDesignWindow);
    EXPECT_EQ(form_->PanelFactor(), 1.0);
    const QPixmap drawn = Central()->grab();
    EXPECT_EQ(drawn.devicePixelRatio(), 2.0);
    // The grab keeps ratio 2 with twice the logical size. This shows the panel was drawn at device
    // resolution.
    EXPECT_EQ(drawn.size(), 2 * Central()->size());
}

}  // namespace
