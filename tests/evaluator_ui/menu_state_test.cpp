// SPDX-License-Identifier: GPL-3.0-or-later
// UpdateMenus: the enabled state of every menu item of the frame, step by step through a
// session, and the form's quantity items against the quantity table.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "curve_window.h"
#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"
#include "quantity_table.h"
#include "run_table.h"

namespace {

using evaluitest::Fixture;

// Every item of the menu bar and of its menus by name (a menu by its own name), with its
// enabled state.
std::map<QString, bool> EnabledStates(const QMenuBar* bar) {
    // Entries are keyed by object name, so two items sharing a name collapse into one entry; the
    // size check in the first test relies on every name being distinct.
    std::map<QString, bool> states;
    // The walk is held in a std::function rather than a plain lambda so that it can call itself
    // for submenus.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
            // Separators are skipped so that they add no entry under their usually empty object
            // name.
            if (action->isSeparator()) continue;
            if (const QMenu* menu = action->menu()) {
                // A submenu is recorded under the QMenu's own object name, but with the enabled
                // state of the action that holds it in the parent, and then its own items are
                // walked.
                states[menu->objectName()] = action->isEnabled();
                walk(menu->actions());
            } else {
                states[action->objectName()] = action->isEnabled();
            }
        }
    };
    walk(bar->actions());
    return states;
}

// Names of the disabled items.
std::set<QString> Disabled(const QMenuBar* bar) {
    std::set<QString> names;
    // The map from EnabledStates is sorted by name, so the resulting set lists every disabled item
    // or menu exactly once.
    for (const auto& [name, enabled] : EnabledStates(bar)) {
        if (!enabled) names.insert(name);
    }
    return names;
}

// Matches each MDI child's curve tag against the quantity's tag in kQuantities, and returns
// nullptr when no open window shows that quantity.
QMdiSubWindow* ChildOf(TForm1& frame, int quantity) {
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
        const auto* window = qobject_cast<TForm2*>(child->widget());
        if (window->Chart().CurveTag() == evalcore::kQuantities[quantity].tag) return child;
    }
    return nullptr;
}

// Looks the action up by object name anywhere under the frame, and triggering it runs its
// connected handlers before returning.
void Trigger(TForm1& frame, const char* item) {
    frame.findChild<QAction*>(item)->trigger();
}

// A closed subwindow can still be listed by the MDI area until its deferred deletion runs, so
// flushing those events keeps ChildOf and the menu states from seeing it.
void DeleteClosed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// These are indices into evalcore::kQuantities, used both as the QuantityClick argument and by
// ChildOf.
constexpr int kControlRod = 0;  // Kontrollrud1
constexpr int kHeatPower = 6;   // Hteljestmny1

TEST(UpdateMenus, EveryEnabledStateThroughASession) {
    evaluitest::RecordedBoxes boxes;
    TForm1 frame(boxes.Hooks());
    frame.resize(1000, 700);
    frame.FormActivate();
    frame.show();
    const QMenuBar* bar = frame.menuBar();
    // A lost entry from a duplicated object name, or a menu the walk misses, changes this total
    // before any state is compared.
    ASSERT_EQ(EnabledStates(bar).size(), 16u + std::size_t{evalcore::kQuantityCount} + 3u + 5u + 2u)
        << "bar (with the Tovabbiak1 menu), quantities, print, windows, languages";

    // These items stay disabled whenever a run is loaded but no curve window is current.
    const std::set<QString> noWindow = {"Kinyomtats1", "Ablakbezrsa1", "Ablakkicsinytse1", "N1",
                                        "Osszehasonlitasvege1"};
    struct Step {
        const char* what;
        std::function<void()> act;
        std::set<QString> disabled;
    };
    // The steps act on the same frame in order, so each expected set depends on everything the
    // earlier steps did.
    const Step steps[] = {
        {"nothing loaded",
         [] {},
         {"primerkor", "Szekunderkr1", "Tercierkr1", "Elektromosadatok1", "Napl1", "Kinyomtats1",
          "Ablakbezrsa1", "Ablakkicsinytse1", "N1", "Osszehasonlitas1", "Osszehasonlitasvege1"}},
        {"a file loaded", [&] { ASSERT_TRUE(frame.LoadFile(Fixture("run.dat"))); }, noWindow},
        {"a second run compared",
         [&] { ASSERT_TRUE(frame.LoadComparison(Fixture("run.dat"))); },
         {"Kinyomtats1", "Ablakbezrsa1", "Ablakkicsinytse1", "N1"}},
        {"the comparison ended", [&] { Trigger(frame, "Osszehasonlitasvege1"); }, noWindow},
        {"two curve windows open",
         [&] {
             // Each quantity with an open window has its own item disabled. Making the heat power
             // window current fixes which window the later minimise acts on.
             frame.QuantityClick(kControlRod);
             frame.QuantityClick(kHeatPower);
             frame.MdiArea()->setActiveSubWindow(ChildOf(frame, kHeatPower));
         },
         {"Kontrollrud1", "Hteljestmny1", "N1", "Osszehasonlitasvege1"}},
        {"the current one minimised",
         [&] { Trigger(frame, "Ablakkicsinytse1"); },
         {"Kontrollrud1", "Hteljestmny1", "Ablakkicsinytse1", "N1", "Osszehasonlitasvege1"}},
        {"both minimised",
         [&] {
             // The control rod window is made current first so that the minimise trigger acts on
             // it. With no window shown normally, Kinyomtats1 is disabled too.
             frame.MdiArea()->setActiveSubWindow(ChildOf(frame, kControlRod));
             Trigger(frame, "Ablakkicsinytse1");
         },
         {"Kontrollrud1", "Hteljestmny1", "Kinyomtats1", "Ablakkicsinytse1", "N1",
          "Osszehasonlitasvege1"}},
        {"one restored",
         [&] {
             ChildOf(frame, kHeatPower)->showNormal();
             frame.MdiArea()->setActiveSubWindow(ChildOf(frame, kHeatPower));
         },
         {"Kontrollrud1", "Hteljestmny1", "N1", "Osszehasonlitasvege1"}},
        {"one closed",
         [&] {
             // After the close, the remaining window is made current so that the expected set
             // reflects one live window.
             ChildOf(frame, kHeatPower)->close();
             DeleteClosed();
             frame.MdiArea()->setActiveSubWindow(ChildOf(frame, kControlRod));
         },
         {"Kontrollrud1", "Kinyomtats1", "Ablakkicsinytse1", "N1", "Osszehasonlitasvege1"}},
        {"no curve window left",
         [&] {
             ChildOf(frame, kControlRod)->close();
             DeleteClosed();
         },
         noWindow},
        {"a later load refused", [&] { EXPECT_FALSE(frame.LoadFile(Fixture("empty.dat"))); },
         noWindow},
    };
    // EXPECT_EQ keeps the loop going after a mismatch, and each failure names its step.
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Disabled(bar), step.disabled) << step.what;
    }

    // The log window is modal: while it is open the frame's menus keep their states.
    std::set<QString> whileOpen;
    bool printable = false;
    // Triggering Napl1 blocks inside the log window's modal loop. This zero-delay timer runs
    // inside that loop, records the states, and accepts the dialog so that Trigger returns.
    QTimer::singleShot(0, [&] {
        whileOpen = Disabled(bar);
        printable = frame.LogWindow()->findChild<QAction*>("Nyomtats1")->isEnabled();
        frame.LogWindow()->accept();
    });
    Trigger(frame, "Napl1");
    EXPECT_EQ(whileOpen, noWindow) << "log window open";
    EXPECT_TRUE(printable) << "the log window's own print item";
    EXPECT_EQ(Disabled(bar), noWindow) << "log window closed again";
}

TEST(UpdateMenus, OpeningTheMenusBringsTheirStatesUpToDate) {
    evaluitest::RecordedBoxes boxes;
    TForm1 frame(boxes.Hooks());
    frame.show();
    frame.findChild<QAction*>("Kinyomtats1")->setEnabled(true);
    frame.findChild<QAction*>("Ablakbezrsa1")->setEnabled(true);
    // Emitting aboutToShow does what opening the menu would. Since nothing is loaded, the states
    // forced to enabled just before are recomputed back to disabled.
    emit frame.findChild<QMenu*>("Nyomtats1")->aboutToShow();
    EXPECT_FALSE(frame.findChild<QAction*>("Kinyomtats1")->isEnabled());
    emit frame.findChild<QMenu*>("Ablakok1")->aboutToShow();
    EXPECT_FALSE(frame.findChild<QAction*>("Ablakbezrsa1")->isEnabled());
}

TEST(MainWindowForm, EveryQuantityIsAnItemOfItsMenuWithItsDesignCaption) {
    TForm1 frame(evaluitest::RecordedBoxes().Hooks());
    const char* menus[] = {"primerkor", "Szekunderkr1", "Tercierkr1", "Elektromosadatok1"};
    std::map<QString, QStringList> items;
    for (const char* menu : menus) {
        for (const QAction* action : frame.findChild<QMenu*>(menu)->actions())
            items[menu].append(action->objectName());
    }
    // Each list is picked by the integer value of quantity.menu, in the same order as menus.
    QStringList want[4];
    for (const evalcore::Quantity& quantity : evalcore::kQuantities) {
        const QString name = QString::fromStdString(std::string(quantity.itemName));
        want[static_cast<int>(quantity.menu)].append(name);
        const QAction* item = frame.findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        EXPECT_EQ(item->text().toStdString(), quantity.designCaption);
    }
    // Whole lists are compared, so the menu's item order must follow the order of kQuantities.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[menus[i]], want[i]) << menus[i];
}

}  // namespace
