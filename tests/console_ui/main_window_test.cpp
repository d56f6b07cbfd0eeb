// SPDX-License-Identifier: GPL-3.0-or-later
// The console window driven like a student drives it: offscreen, with a short tick interval and
// message boxes answered by the test.
#include "main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <vector>

#include "about_dlg.h"
#include "bi_switch.h"
#include "catalogue.h"
#include "description_dlg.h"
#include "info_screens.h"
#include "login_dlg.h"
#include "primary_dlg.h"
#include "szekkor.h"
#include "window_script.h"

namespace {

// Each test gets a window that is already activated and shown, with its run file in a fresh
// temporary folder. Its message boxes are collected into boxes_ and not shown, and every yes/no
// question is answered yes.
class ConsoleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dataDir_.isValid());
        settings_.dataFolder = dataDir_.path().toStdString() + "/";
        // With 10 ms between ticks, a few ticks pass quickly, so the tests can wait for them
        // through a Script.
        settings_.tickIntervalMs = 10;
        settings_.sound = false;
        settings_.showMessage = [this](const QString&, const QString& text) {
            boxes_.push_back(text);
        };
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        form_ = std::make_unique<TForm1>(settings_);
        // Activation runs here before the window is shown, so the window is already past its first
        // activation when a test begins.
        form_->FormActivate();  // no dialogs yet: an empty identifier, run file in dataDir_
        form_->show();
        // Mouse and key events sent by QTest need a window that has been exposed, so the fixture
        // stops here if it never was.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    template <typename T>
    T* Control(const char* name) {
        // A missing control is reported under its name but not stopped on, so the test goes on and
        // fails at the null pointer.
        T* control = form_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    PlantModel& Model() { return form_->Core().Model(); }
    int TicksSoFar() {
        // Elapsed time divided by the time step gives the number of ticks. It is rounded to the
        // nearest integer, so that 2.9999 counts as 3 ticks and not 2.
        return static_cast<int>(std::lround(Model().ElapsedTime / Model().Plant.TimeStep));
    }
    // A step that waits for n further ticks from the moment it is first tried.
    std::function<bool()> Ticks(int n) {
        // The target is shared because std::function copies the lambda. -1 means not yet tried; at
        // the first try the target is set to the current count plus n. So a step first tried at
        // tick 5 with n = 3 passes from tick 8 on.
        auto target = std::make_shared<int>(-1);
        return [this, n, target] {
            if (*target < 0) *target = TicksSoFar() + n;
            return TicksSoFar() >= *target;
        };
    }
    std::function<void()> Stop() {
        return [this] { Control<QAction>("Stop1")->trigger(); };
    }
    // Starts a run with Button1 and performs the script while it ticks; the script must
    // end by stopping the run.
    void RunWithButton1(Script& script) {
        // The script is started before the click that starts the run, and Wait reports whether
        // every step was done.
        script.Start();
        QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
        EXPECT_TRUE(script.Wait());
    }

    QTemporaryDir dataDir_;
    WindowSettings settings_;
    std::unique_ptr<TForm1> form_;
    std::vector<QString> boxes_;
};

TEST_F(ConsoleWindow, RunningLayoutShowsBeforeTheFirstTick) {
    // With an interval this long no tick comes before the stop. The zero elapsed time at the end
    // proves the checks saw the running layout before any tick.
    settings_.tickIntervalMs = 1'000'000;
    TForm1 form(settings_);
    form.FormActivate();
    form.show();
    Script run;
    run.Do([&] {
           EXPECT_FALSE(form.findChild<QPushButton*>("Button1")->isVisible());
           EXPECT_TRUE(form.findChild<QAction*>("Stop1")->isEnabled());
           EXPECT_FALSE(form.findChild<QAction*>("Vege1")->isEnabled());
           EXPECT_TRUE(form.findChild<QWidget*>("Panel7")->isVisible());
           EXPECT_FALSE(form.findChild<QWidget*>("Panel6")->isVisible());
           EXPECT_FALSE(form.findChild<QLineEdit*>("Edit2")->isEnabled());
           EXPECT_TRUE(form.findChild<TBiSwitch*>("BiSwitch7")->isEnabled());
       })
        .Do([&] { form.Core().Stop1Click(); });
    run.Start();
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(run.Wait());
    EXPECT_EQ(form.Core().Model().ElapsedTime, 0);
}

TEST_F(ConsoleWindow, StartTicksStopAndContinue) {
    Script run;
    run.Then(Ticks(3)).Do(Stop());
    RunWithButton1(run);

    EXPECT_TRUE(Control<QPushButton>("Button1")->isVisible());
    EXPECT_FALSE(Control<QAction>("Stop1")->isEnabled());
    EXPECT_TRUE(Control<QAction>("Folytasd1")->isEnabled());
    EXPECT_TRUE(Control<QAction>("Uj1")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("Panel6")->isVisible());
    EXPECT_FALSE(Control<QWidget>("Panel7")->isVisible());
    EXPECT_TRUE(Control<QLineEdit>("Edit2")->isEnabled());
    // This is at least 3, not exactly 3, because more ticks may pass before the stop takes effect.
    EXPECT_GE(TicksSoFar(), 3);
    // The panel shows the core's texts: the clock in the menu and on top of Memo1.
    const QString clock = Control<QAction>("Id1")->text();
    EXPECT_TRUE(clock.startsWith(QString::fromStdString(CatalogueText(109))))
        << clock.toStdString();
    EXPECT_FALSE(Control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    EXPECT_EQ(Control<QLabel>("Lcontrol")->text().toStdString(),
              form_->Core().Panel().ReadoutText[0]);

    // The count at the stop is the base for the resumed run: Folytasd1 must go on from here and
    // not restart the clock.
    const int ticksAtStop = TicksSoFar();
    Script resumed;
    resumed.Then(Ticks(2)).Do(Stop());
    resumed.Start();
    Control<QAction>("Folytasd1")->trigger();
    EXPECT_TRUE(resumed.Wait());
    EXPECT_GE(TicksSoFar(), ticksAtStop + 2);
    // An ordinary start, stop and resume shows no message box.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ConsoleWindow, KeysActOnlyWhileRunningAndNeverReachControlsThen) {
    // The probe is a child of Panel5, so it lies inside the window and can take focus.
    auto* probe = new QLineEdit(Control<QWidget>("Panel5"));  // any focusable control
    probe->setGeometry(10, 170, 100, 10);
    probe->show();
    Script run;
    run.Then(Ticks(1))
        .Do([&] {
            probe->setFocus();
            // While the run ticks, all of these keys go to the console and not to the probe. The
            // letter X leaves the probe empty, and Alt+F4 is sent to the window itself.
            QTest::keyClick(probe, Qt::Key_X);
            QTest::keyClick(probe, Qt::Key_F1);
            QTest::keyClick(probe, Qt::Key_F3, Qt::ShiftModifier);
            QTest::keyClick(form_.get(), Qt::Key_F4, Qt::AltModifier);
        })
        .Do(Stop());
    RunWithButton1(run);
    EXPECT_TRUE(probe->text().isEmpty());
    // The pump states expected after the keys above are checked both in the model and on switches
    // BiSwitch1 to BiSwitch6.
    const bool expectedPumps[6] = {true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Model().Plant.Pumps[i].On, expectedPumps[i]) << "pump " << i + 1;
        EXPECT_EQ(
            Control<TBiSwitch>(qPrintable(QStringLiteral("BiSwitch%1").arg(i + 1)))->isChecked(),
            expectedPumps[i])
            << "switch " << i + 1;
    }

    // Stopped: keys go to the focused control and the plant stays as it is.
    probe->setFocus();
    // After the stop the same kind of key reaches the control: Y types "y". F2 leaves pump 2 off.
    QTest::keyClick(probe, Qt::Key_Y);
    QTest::keyClick(probe, Qt::Key_F2);
    EXPECT_EQ(probe->text(), "y");
    EXPECT_FALSE(Model().Plant.Pumps[1].On);
}

TEST_F(ConsoleWindow, HeldSpinArrowRepeatsUntilReleased) {
    QToolButton* down = Control<QToolButton>("SBgozf1Down");
    double valueAtRelease = 0;
    Script run;
    run.Then(Ticks(1))
        .Do([&] {
            Model().Plant.Turbines[0].Value = 205;
            // One short click from 205 must land on exactly 200.
            QTest::mouseClick(down, Qt::LeftButton);  // a short click: one step, on release
            EXPECT_EQ(Model().Plant.Turbines[0].Value, 200);
            QTest::mousePress(down, Qt::LeftButton);
        })
        .Then([start = std::make_shared<QElapsedTimer>()] {
            if (!start->isValid()) start->start();
            return start->elapsed() >= 1000;
        })
        .Do([&] {
            QTest::mouseRelease(down, Qt::LeftButton);
            valueAtRelease = Model().Plant.Turbines[0].Value;
        })
        .Then(Ticks(3))
        .Do(Stop());
    RunWithButton1(run);
    // One step per repeat (400 ms after the press, then every 100 ms) and one at the release.
    EXPECT_LE(valueAtRelease, 200 - 3 * 5);
    // The value is unchanged over the three ticks after the release, which shows the repeating
    // stopped.
    EXPECT_EQ(Model().Plant.Turbines[0].Value, valueAtRelease);
    // The readout shows the value with two decimals, padded, so it is trimmed before the
    // comparison.
    EXPECT_EQ(Control<QLabel>("LSGozt1")->text().trimmed(),
              QString::number(valueAtRelease, 'f', 2));
}

TEST_F(ConsoleWindow, RefusedArrowHeldDownShowsOneBoxOnly) {
    QToolButton* rodsOut = Control<QToolButton>("SpcontrolUp");
    Script run;
    run.Then(Ticks(1))
        .Do([&] {
            // All pumps off and zero primary flow make every rods-out step refused. Holding the
            // arrow for 800 ms would repeat several times, yet only one box may appear.
            for (auto& pump : Model().Plant.Pumps) pump.On = false;
            Model().Plant.PrimaryFlow = 0;  // rods out is refused without circulation
            QTest::mousePress(rodsOut, Qt::LeftButton);
        })
        .Then([start = std::make_shared<QElapsedTimer>()] {
            if (!start->isValid()) start->start();
            return start->elapsed() >= 800;
        })
        .Do([&] { QTest::mouseRelease(rodsOut, Qt::LeftButton); })
        .Do(Stop());
    RunWithButton1(run);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_.front().toStdString(), CatalogueText(63));
}

TEST_F(ConsoleWindow, SwitchesFollowThePlantAndTheMouse) {
    TBiSwitch* pump2 = Control<TBiSwitch>("BiSwitch2");
    TBiSwitch* pump5 = Control<TBiSwitch>("BiSwitch5");
    TBiSwitch* generator1 = Control<TBiSwitch>("BiSwitch7");
    EXPECT_FALSE(generator1->isEnabled());
    Script run;
    run.Then(Ticks(1))
        .Do([&] {
            EXPECT_TRUE(generator1->isEnabled());
            QTest::mousePress(pump2, Qt::LeftButton);
            // A release away from the switch must not toggle it, and the switch picture returns to
            // Up.
            QTest::mouseRelease(pump2, Qt::LeftButton, {}, QPoint(-20, -20));  // released elsewhere
            EXPECT_FALSE(Model().Plant.Pumps[1].On);
            EXPECT_EQ(pump2->CurrentPicture(), TBiSwitch::Up);
            QTest::mouseClick(pump2, Qt::LeftButton);
            EXPECT_TRUE(Model().Plant.Pumps[1].On);
            // Pump 5 is switched in the model alone, so the next tick has to carry the change to
            // BiSwitch5.
            Model().Plant.Pumps[4].On = true;  // the plant switches a pump by itself
        })
        .Then(Ticks(1))
        .Do([&] {
            EXPECT_TRUE(pump5->isChecked());
            EXPECT_EQ(pump5->CurrentPicture(), TBiSwitch::Down);
            QTest::mouseClick(pump2, Qt::LeftButton);
            EXPECT_FALSE(Model().Plant.Pumps[1].On);
            EXPECT_EQ(pump2->CurrentPicture(), TBiSwitch::Up);
        })
        .Do(Stop());
    RunWithButton1(run);
    // The generator switch is enabled only while running; after the stop it is disabled again and
    // shows its Disabled picture.
    EXPECT_FALSE(generator1->isEnabled());
    EXPECT_EQ(generator1->CurrentPicture(), TBiSwitch::Disabled);
}

TEST_F(ConsoleWindow, LampColoursChangeStrictlyAboveEachThreshold) {
    Script run;
    run.Then(Ticks(1)).Do(Stop());
    // A one-tick run is needed before the checks, because the start-up state sets the limits the
    // lamps are compared against.
    RunWithButton1(run);  // the start-up state sets the alarm limits

    struct Case {
        const char* lamp;
        double TPlantState::*field;
        double value;
        QColor colour;
    };
    const Case cases[] = {
        {"LEDBeHo", &TPlantState::T1, 100, Qt::blue},
        {"LEDBeHo", &TPlantState::T1, 100.01, Qt::green},
        {"LEDBeHo", &TPlantState::T1, 250, Qt::green},
        {"LEDBeHo", &TPlantState::T1, 250.01, Qt::yellow},
        {"LEDBeHo", &TPlantState::T1, 275, Qt::yellow},
        {"LEDBeHo", &TPlantState::T1, 275.01, Qt::red},
        {"LedTKihom", &TPlantState::T6, 30.01, Qt::yellow},
        {"LedTKihom", &TPlantState::T6, 33.5, Qt::red},
    };
    for (const Case& c : cases) {
        // The pointer to member picks the field the case sets, T1 or T6. RefreshPanel has the core
        // recompute the panel before DrawPanel paints it, so the lamp colour follows the new
        // value.
        Model().Plant.*(c.field) = c.value;
        form_->Core().RefreshPanel();
        form_->DrawPanel();
        const QColor shown = Control<QLineEdit>(c.lamp)->palette().color(QPalette::Base);
        EXPECT_EQ(shown, c.colour)
            << c.lamp << " at " << c.value << ": " << shown.name().toStdString();
    }
}

// No showMessage or askYesNo hook is set here, so real message boxes appear. A 5 ms timer polls
// for the modal box and clicks the buttons in the order listed.
TEST(ConsoleWindowBoxes, ClosingAsksWithRealBoxesAndOnlyYesCloses) {
    QTemporaryDir dataDir;
    WindowSettings settings;
    settings.dataFolder = dataDir.path().toStdString() + "/";
    settings.sound = false;
    settings.requestEnd = [] {};
    TForm1 form(settings);
    form.FormActivate();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    std::vector<QString> answers = {QStringLiteral("&Nem"), QStringLiteral("&Igen"),
                                    QStringLiteral("OK")};
    std::vector<QString> texts;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open, or no answers left, the poll just waits for its next turn.
        if (box == nullptr || answers.empty()) return;
        texts.push_back(box->text());
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answers.front()) {
                answers.erase(answers.begin());
                button->click();
                return;
            }
        }
        // When the expected button is missing, the box is rejected, so the modal loop ends and the
        // test does not hang.
        ADD_FAILURE() << "no button " << answers.front().toStdString();
        box->reject();
    });
    answer.start(5);

    form.close();  // the cold plant counts as shut down: only the confirmation is asked
    // The first answer, "&Nem", refuses the close, so the window stays shown. The menu's Vege1
    // then gets "&Igen", and a last box with the score text gets "OK".
    EXPECT_TRUE(form.isVisible());
    form.findChild<QAction*>("Vege1")->trigger();
    answer.stop();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].toStdString(), CatalogueText(11));
    EXPECT_EQ(texts[1].toStdString(), CatalogueText(11));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Összpontszám ="))) << texts[2].toStdString();
}

// Opens the dialogs through clicks on the panel; records which dialog came up at which page.
class ConsoleWindowWithDialogs : public ConsoleWindow {
  protected:
    // The information dialogs are attached only after the base SetUp has activated the window, so
    // that activation showed none of them.
    void SetUp() override {
        ConsoleWindow::SetUp();
        info_ = std::make_unique<InfoScreens>(form_.get());
        form_->SetInfoScreens(info_.get());
    }
    // The dialogs are released here, before the window, which goes only when the fixture is
    // destroyed.
    void TearDown() override { info_.reset(); }

    // Which dialog came up while performing action: "szekkor TAB/PAGE", "primary SHEET",
    // "about", "description" or "none". The dialog is closed again.
    std::string Opened(const std::function<void()>& action) {
        std::string seen = "none";
        // The zero-delay call runs once the dialog's modal loop handles events, or in the
        // processEvents below if no dialog opened. In that case seen stays "none".
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* szekkor = qobject_cast<TSzekkor*>(modal)) {
                seen = "szekkor " + std::to_string(szekkor->TabSet()->currentIndex()) + "/" +
                       std::to_string(szekkor->Notebook()->currentIndex());
            } else if (auto* primary = qobject_cast<TPrimaryDlg*>(modal)) {
                seen = "primary " + std::to_string(primary->PageControl1()->currentIndex());
            } else if (qobject_cast<TAboutDlg*>(modal) != nullptr) {
                seen = "about";
            } else if (qobject_cast<TDescriptionDlg*>(modal) != nullptr) {
                seen = "description";
            }
            // Rejecting the dialog ends its modal loop, so action() returns.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        action();
        QCoreApplication::processEvents();
        return seen;
    }
    // A left click at pos (default: the middle) on the control.
    std::string Opened(const char* control, QPoint pos = {}) {
        QWidget* widget = Control<QWidget>(control);
        return Opened([&] {
            QTest::mouseClick(widget, Qt::LeftButton, {},
                              pos.isNull() ? widget->rect().center() : pos);
        });
    }

    std::unique_ptr<InfoScreens> info_;
};

TEST_F(ConsoleWindowWithDialogs, ReadoutClicksOpenTheirInformationPage) {
    EXPECT_EQ(Opened("Panel2", QPoint(2, 70)), "szekkor 3/3");  // secondary panel background
    EXPECT_EQ(Opened("LSGozt1"), "szekkor 1/1");  // steam turbine, although last shown at 3
    EXPECT_EQ(Opened("Label69"), "primary 1");    // the F11 legend: main circulation pump
    EXPECT_EQ(Opened("Luran"), "primary 3");
    EXPECT_EQ(Opened("Label1"), "primary 0");
    EXPECT_EQ(Opened("LEDuran"), "primary 3");  // a lamp, although disabled, leads with its row
    EXPECT_EQ(Opened("Label36"), "none");       // the secondary power row has no link
    EXPECT_EQ(Opened("Label9"), "none");        // nor the secondary heading, over a linked panel
}

TEST_F(ConsoleWindowWithDialogs, HelpMenuOpensAboutAndDescription) {
    EXPECT_EQ(Opened([this] { Control<QAction>("Nvjegy1")->trigger(); }), "about");
    EXPECT_EQ(Opened([this] { Control<QAction>("Lers1")->trigger(); }), "description");
}

TEST_F(ConsoleWindowWithDialogs, FirstActivationAsksInOrderAndCreatesTheRunFile) {
    // This window has not been activated yet, so its first activation shows about, description and
    // login in turn. The timer answers each one and fills in the name at login.
    TForm1 fresh(settings_);
    InfoScreens info(&fresh);
    fresh.SetInfoScreens(&info);
    std::vector<std::string> order;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<TAboutDlg*>(modal)) {
            order.push_back("about");
            about->OKBtn()->click();
        } else if (auto* description = qobject_cast<TDescriptionDlg*>(modal)) {
            order.push_back("description");
            description->accept();
        } else if (auto* login = qobject_cast<TLoginDlg*>(modal)) {
            order.push_back("login");
            login->Edit1()->setText(QStringLiteral("Kovács Anna"));
            login->findChild<QPushButton*>("OKBtn")->click();
        }
    });
    answer.start(5);
    fresh.FormActivate();
    answer.stop();

    EXPECT_EQ(order, (std::vector<std::string>{"about", "description", "login"}));
    EXPECT_FALSE(fresh.EndRequested());
    // The run file name is the first three characters of the name followed by "_zav001.dat", so
    // "Kovács Anna" gives "Kov_zav001.dat". The file's lines end in CR LF.
    QFile file(dataDir_.filePath(QStringLiteral("Kov_zav001.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no run file";
    EXPECT_EQ(file.readLine(), QByteArray("#~~~ZAV-II~~~#\r\n"));
    EXPECT_EQ(file.readLine(), QByteArray("Kov\xE1"
                                          "cs Anna\r\n"));  // code page 1250
    EXPECT_EQ(fresh.windowTitle(),
              QString::fromStdString(CatalogueText(200)) + QStringLiteral("Kovács Anna"));
    EXPECT_FALSE(fresh.findChild<QAction*>("Uj1")->isEnabled());
    EXPECT_EQ(fresh.findChild<QPushButton*>("Button1")->text(),
              QString::fromStdString(CatalogueText(42)));

    // A second activation shows no dialogs and does not append the name to the title a second
    // time.
    fresh.FormActivate();  // a later activation changes nothing
    EXPECT_EQ(order.size(), 3u);
    EXPECT_TRUE(fresh.windowTitle().endsWith(QStringLiteral("Anna")));
    EXPECT_FALSE(fresh.windowTitle().endsWith(QStringLiteral("AnnaKovács Anna")));
}

// Every few milliseconds: cancel the identity dialog, accept any other open dialog.
void CancelTheIdentityDialog(QTimer& answer) {
    // Accepting every other dialog lets the first activation get through about and description to
    // the login, which is then cancelled.
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<TLoginDlg*>(modal)) {
            login->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->accept();
        }
    });
}

TEST_F(ConsoleWindowWithDialogs, CancelledIdentityEndsTheProgram) {
    TForm1 fresh(settings_);
    InfoScreens info(&fresh);
    fresh.SetInfoScreens(&info);
    QTimer answer;
    CancelTheIdentityDialog(answer);
    answer.start(5);
    fresh.FormActivate();
    answer.stop();
    EXPECT_TRUE(fresh.EndRequested());
}

// The real end request (no hook): the program leaves its event loop without asking the end
// procedure's questions, and the header-only run file stays.
TEST_F(ConsoleWindowWithDialogs, CancelledIdentityLeavesTheEventLoopWithoutTheEndProcedure) {
    QTemporaryDir dataDir;
    WindowSettings settings = settings_;
    settings.dataFolder = dataDir.path().toStdString() + "/";
    // With no requestEnd hook, the window's own end request runs.
    settings.requestEnd = nullptr;
    std::vector<QString> asked;
    settings.askYesNo = [&asked](const QString&, const QString& text) {
        asked.push_back(text);
        // If a question is asked, the loop is ended with code 7, so asking shows up as a wrong
        // exit code and not as a hang.
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });  // the loop would go on
        return false;
    };
    TForm1 fresh(settings);
    InfoScreens info(&fresh);
    fresh.SetInfoScreens(&info);
    QTimer answer;
    CancelTheIdentityDialog(answer);
    answer.start(5);
    fresh.show();  // the first activation follows from the event loop
    const int code = QApplication::exec();
    answer.stop();

    // Code 0 shows the loop was left by the end request and not by the exit in askYesNo.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(asked.empty()) << "asked: " << asked.front().toStdString();
    EXPECT_TRUE(fresh.EndRequested());
    EXPECT_TRUE(fresh.isVisible());  // left without closing the window
    QFile file(dataDir.filePath(QStringLiteral("_zav001.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The run file holds only the header line and an empty name line.
    EXPECT_EQ(file.readAll(), QByteArray("#~~~ZAV-II~~~#\r\n\r\n"));
}

}  // namespace
