// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's data tables (catalogue texts, readout links, key codes) against the form.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include "form_texts.h"
#include "readout_links.h"
#include "ui_atomsim_main_window.h"
#include "virtual_keys.h"

namespace {

struct LoadedForm {
    QMainWindow window;
    Ui::Form1 ui;
    LoadedForm() { ui.setupUi(&window); }
};

QString Fake(int n) {
    return QStringLiteral("T%1").arg(n);
}

}  // namespace

// Fake turns each catalogue number into "T" followed by the number, so every check below shows
// which catalogue entry reached which control: entry 200 becomes "T200" in the window title.
TEST(FormTexts, EveryEntryReachesItsControlCaptionAndHint) {
    LoadedForm form;
    const std::vector<QString> missing = ApplyTexts(form.window, MainWindowTexts(), Fake);
    // Google Test streams the message only when the check fails, so front() is read only when the
    // list has at least one name.
    EXPECT_TRUE(missing.empty()) << "first missing: " << missing.front().toStdString();

    EXPECT_EQ(form.window.windowTitle(), "T200");
    EXPECT_EQ(form.ui.Label30->text(), "T323");  // shared caption text
    EXPECT_EQ(form.ui.Label30->toolTip(), "T530");
    EXPECT_EQ(form.ui.Label20->text(), "0.00");  // hint only: the readout keeps its text
    EXPECT_EQ(form.ui.Label20->toolTip(), "T520");
    EXPECT_EQ(form.ui.Label85->toolTip(), "T389");
    EXPECT_EQ(form.ui.LSGozt2->toolTip(), "T584");
    EXPECT_EQ(form.ui.Label56->text(), "T110");
    EXPECT_EQ(form.ui.Button1->text(), "T42");
    EXPECT_EQ(form.ui.CheckBox3->toolTip(), "T559");
    EXPECT_EQ(form.ui.Uj1->text(), "T9");
    EXPECT_EQ(form.ui.Uj1->toolTip(), "T500");
    EXPECT_EQ(form.ui.N1->title(), "T49");
    EXPECT_EQ(form.ui.Sg1->title(), "T4");
    EXPECT_EQ(form.ui.Id1->text(), "T235");
    EXPECT_EQ(form.ui.Label41->text(), "T341");  // inside the never-seen emergency cooling panel
}

TEST(FormTexts, UnknownControlIsReported) {
    LoadedForm form;
    // Only the name that finds no control comes back; the known label is applied silently, so one
    // bad entry leaves the others working.
    const std::vector<FormText> texts = {{"Label1", 301, 0}, {"NoSuchLabel", 5, 6}};
    const std::vector<QString> missing = ApplyTexts(form.window, texts, Fake);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front(), "NoSuchLabel");
}

TEST(ReadoutLinks, EveryLinkNamesAControlOfTheForm) {
    LoadedForm form;
    for (const ReadoutLink& link : ReadoutLinks()) {
        // The control name is built from its data and size, so it need not end in a null
        // character.
        const QString name = QString::fromUtf8(link.control.data(), link.control.size());
        EXPECT_NE(form.window.findChild<QWidget*>(name), nullptr) << link.control;
    }
}

TEST(ReadoutLinks, ClickGroupsLeadWhereTheirRowLeads) {
    struct Case {
        const char* control;
        std::optional<InfoPage> page;
    };
    // Each control is paired with the page its click should open, and std::nullopt means the click
    // opens nothing. Lamps, legends and panel backgrounds are mixed in so that every member of a
    // group is checked, not just the row's first readout.
    const Case cases[] = {
        {"LSGozt1", kSteamTurbine},   {"Label37", kSteamTurbine}, {"Label69", kMainPump},  // F11
        {"Label70", kMainPump},       {"Panel2", kMachineHall},   {"Panel11", kMachineHall},
        {"Label91", kGenerator},      {"LedGen2", kGenerator},    {"Panel9", kReactorVessel},
        {"Label21", kActiveCore},     {"LEDXenon", kFuel},        {"Label20", kMainPump},
        {"LSKihom", kSteamGenerator}, {"Label36", std::nullopt},  {"LSKitelj", std::nullopt},
        {"Label9", std::nullopt},     {"Label45", std::nullopt},  {"Edit1", std::nullopt},
        {"LEDSKitelj", std::nullopt}, {"Panel5", std::nullopt},
    };
    // LinkedPage works from the control name alone, so no form is loaded for this test.
    for (const Case& c : cases) EXPECT_EQ(LinkedPage(c.control), c.page) << c.control;
}

TEST(VirtualKeys, QtKeysMapToTheCodesTheConsoleBinds) {
    // Letters and digits must come out as their uppercase ASCII codes, so 'A' gives 65 and '7'
    // gives 55. The other keys must give the fixed codes the console binds, such as Escape giving
    // 27 and F1 to F12 running from 112 upward.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
        {Qt::Key_Home, 36},   {Qt::Key_F1, 112},    {Qt::Key_F6, 117},      {Qt::Key_F7, 118},
        {Qt::Key_F10, 121},   {Qt::Key_F11, 122},   {Qt::Key_F12, 123},     {Qt::Key_A, 65},
        {Qt::Key_7, 55},      {Qt::Key_Left, 37},
    };
    for (const auto& [qtKey, code] : cases) EXPECT_EQ(VirtualKeyOf(qtKey), code) << qtKey;
}
