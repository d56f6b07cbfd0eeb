// SPDX-License-Identifier: GPL-3.0-or-later
// The information dialogs opened at the console's scale, their description texts scaled with
// them, and the about box naming a data folder of the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <fstream>
#include <functional>

#include "about_dlg.h"
#include "catalogue.h"
#include "cp1250.h"
#include "description_file.h"
#include "info_screens.h"
#include "szekkor.h"
#include "text_scale.h"
#include "while_modal.h"

namespace {

using infotest::WhileModal;

// Each test gets a fresh temporary description folder and a catalogue holding only text S0743,
// written in CP1250 and loaded before the test body runs; any error the dialogs report fails the
// test, since none of these tests expects one.
class DialogScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        settings_.descriptionFolder = folder_.path().toStdString();
        settings_.reportError = [](const QString& message) {
            ADD_FAILURE() << message.toStdString();
        };
        WriteFile("ZAV.ini",
                  "[General]\r\nS0743=" + Utf8ToCp1250("A futásfájlok mappája:") + "\r\n");
        UseCatalogueFile(folder_.path().toStdString() + "/ZAV.ini");
    }
    // Points the catalogue at the data folder's none.ini again, so later tests do not read entries
    // from a folder that is deleted with the fixture.
    void TearDown() override { UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/none.ini"); }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(folder_.path().toStdString() + "/" + name, std::ios::binary);
        out << bytes;
    }

    // Point size of the first character of the box's text.
    static double FirstPointSize(const QTextEdit& box) {
        // Reads the character format of the first fragment of the first block, which carries the
        // font size the RTF set.
        return box.document()->begin().begin().fragment().charFormat().fontPointSize();
    }

    QTemporaryDir folder_;
    InfoSettings settings_;
};

// Fault guarded: the description is read again at every opening; a box drawn at a scale showed
// the fresh text at the design size.
TEST_F(DialogScaleTest, TextScaleHoldsForTextsLoadedLater) {
    // RTF font sizes are in half points, so \fs20 loads as 10 points; the left indent loads as a
    // margin of 20, and both are the design values that the scaling below multiplies.
    WriteFile("ZAV_0.rtf", "{\\rtf1\\ansi\\fs20\\li300 tiz pont\\par}");
    QTextEdit box;
    ASSERT_EQ(LoadDescription(box, "ZAV_0.rtf", settings_), DescriptionLoad::Shown);
    EXPECT_DOUBLE_EQ(FirstPointSize(box), 10.0);
    EXPECT_DOUBLE_EQ(box.document()->begin().blockFormat().leftMargin(), 20.0);

    // Scaling by 2 doubles the font size and the margin alike and leaves the text as it was.
    SetTextScale(box, 2.0);
    EXPECT_DOUBLE_EQ(TextScaleOf(box), 2.0);
    EXPECT_DOUBLE_EQ(FirstPointSize(box), 20.0);
    EXPECT_DOUBLE_EQ(box.document()->begin().blockFormat().leftMargin(), 40.0);
    EXPECT_EQ(box.toPlainText(), "tiz pont");

    // Loading the file again replaces the document, yet the new text arrives at the box's current
    // scale of 2 and not at its 10-point design size.
    ASSERT_EQ(LoadDescription(box, "ZAV_0.rtf", settings_), DescriptionLoad::Shown);
    EXPECT_DOUBLE_EQ(FirstPointSize(box), 20.0);

    SetTextScale(box, 1.5);  // from the present scale, not from twice it
    EXPECT_DOUBLE_EQ(FirstPointSize(box), 15.0);
    // Back at 1 the font and margin are exactly the design values, so nothing builds up over
    // repeated changes.
    SetTextScale(box, 1.0);
    EXPECT_DOUBLE_EQ(FirstPointSize(box), 10.0);
    EXPECT_DOUBLE_EQ(box.document()->begin().blockFormat().leftMargin(), 20.0);
}

// The about box's design size is pinned first so the doubled checks mean something; while the
// modal box is open, its size, its OK button and its 19-pixel title font are all twice the design.
TEST_F(DialogScaleTest, DialogsOpenAtTheConsolesScaleAndBackAtOne) {
    InfoScreens screens(nullptr, settings_);
    const QSize design = screens.About().size();
    const QRect okDesign = screens.About().OKBtn()->geometry();
    ASSERT_EQ(design, QSize(298, 185));

    screens.SetScale(2.0);
    WhileModal([&] { screens.ShowAbout(); },
               [&](QWidget& about) {
                   EXPECT_EQ(about.size(), 2 * design);
                   EXPECT_EQ(screens.About().OKBtn()->size(), 2 * okDesign.size());
                   EXPECT_EQ(screens.About().Label(1)->font().pixelSize(), 38);  // 19 designed
               });
    // Reopening at 1 gives back the exact design geometry and font size, not a rounded copy of the
    // scaled ones.
    screens.SetScale(1.0);
    WhileModal([&] { screens.ShowAbout(); },
               [&](QWidget& about) {
                   EXPECT_EQ(about.size(), design);
                   EXPECT_EQ(screens.About().OKBtn()->geometry(), okDesign);
                   EXPECT_EQ(screens.About().Label(1)->font().pixelSize(), 19);
               });
}

// At scale 4 the steam cycle dialog would outgrow the screen, so it opens limited to the available
// area; its text scale then follows the height it actually got over the design height, not the
// asked 4, and it is never narrower than designed.
TEST_F(DialogScaleTest, ALargeDialogStaysWithinTheScreen) {
    InfoScreens screens(nullptr, settings_);
    const QSize design = screens.Szekkor().size();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    screens.SetScale(4.0);
    WhileModal([&] { screens.OpenSteamCycleAt(2); },
               [&](QWidget& shown) {
                   EXPECT_LE(shown.width(), screen.width());
                   EXPECT_LE(shown.height(), screen.height());
                   const double factor = static_cast<double>(shown.height()) / design.height();
                   EXPECT_GE(shown.width(), design.width());
                   EXPECT_NEAR(TextScaleOf(*screens.Szekkor().RichEdit(2)), factor, 0.01);
               });
}

// Without ShowDataFolder there is no folder label and the box keeps its design size; with it, the
// label reads catalogue text S0743, a line break and the folder, and the box grows so the OK
// button sits below the label and inside the box.
TEST_F(DialogScaleTest, AboutNamesTheDataFolderOnlyWhenAsked) {
    TAboutDlg plain;
    EXPECT_EQ(plain.DataFolderLabel(), nullptr);
    EXPECT_EQ(plain.size(), QSize(298, 185));

    const QString folder = QStringLiteral("/home/kovacs.anna/.local/share/atomsim/ZAV/");
    TAboutDlg about;
    about.ShowDataFolder(folder);
    about.show();
    QLabel* line = about.DataFolderLabel();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("A futásfájlok mappája:\n") + folder);
    EXPECT_EQ(line->toolTip(), folder);
    EXPECT_GT(about.height(), 185);
    EXPECT_GE(about.OKBtn()->y(), line->geometry().bottom());
    EXPECT_LE(about.OKBtn()->geometry().bottom(), about.height());

    // A folder path over 200 characters long is shortened for the label, keeping its beginning and
    // its end, while the tooltip still holds the whole path.
    const QString deep = QStringLiteral("/srv/") + QString(200, QLatin1Char('x')) + "/ZAV/";
    TAboutDlg longer;
    longer.ShowDataFolder(deep);
    longer.show();
    const QString shown = longer.DataFolderLabel()->text().section(QLatin1Char('\n'), 1);
    EXPECT_TRUE(shown.startsWith("/srv/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/ZAV/")) << shown.toStdString();
    EXPECT_LT(shown.size(), deep.size());
    EXPECT_EQ(longer.DataFolderLabel()->toolTip(), deep);
}

}  // namespace
