// SPDX-License-Identifier: GPL-3.0-or-later
// The five information dialogs, driven offscreen with a test catalogue and a temporary folder
// of description files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "about_dlg.h"
#include "catalogue.h"
#include "cp1250.h"
#include "description_dlg.h"
#include "info_screens.h"
#include "login_dlg.h"
#include "primary_dlg.h"
#include "szekkor.h"
#include "while_modal.h"

namespace {

using infotest::WhileModal;

// Every catalogue text the dialogs use reads "[n]", so design and catalogue texts differ.
const std::vector<int> kCatalogueNumbers = {1,   2,   10,  12,  13,  31,  401, 402, 407, 600,
                                            601, 602, 603, 604, 605, 606, 607, 608, 609, 610,
                                            650, 651, 652, 653, 654, 876, 877, 878, 879};

// Each test writes its own catalogue, where text n reads "[n]", and its own folder of description
// files; errors the dialogs report are collected in reports_, so tests can count them and check
// the file they name.
class InfoDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        settings_.descriptionFolder = folder_.path().toStdString();
        settings_.reportError = [this](const QString& message) { reports_ << message; };
        WriteCatalogue({{876, "[876] %1 (%2)"}});  // the unreadable description names its file
    }

    // The catalogue is pointed away from the temporary folder before that folder is removed, so
    // later tests start with the data folder's none.ini.
    void TearDown() override { UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/none.ini"); }

    std::string PathOf(const std::string& name) const {
        return folder_.path().toStdString() + "/" + name;
    }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        // Truncating lets a test write the same name again with new content, as the re-read test
        // does.
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // A file that is listed in the folder but cannot be opened.
    void WriteUnreadable(const std::string& name) const {
        // A symlink to a path inside a folder that does not exist: the name shows in the folder's
        // listing, but opening it fails.
        std::filesystem::create_symlink(PathOf("nowhere/missing.rtf"), PathOf(name));
    }

    void WriteCatalogue(const std::map<int, std::string>& overrides) const {
        std::string ini = "[General]\r\n";
        for (int n : kCatalogueNumbers) {
            char entry[32];
            // The number is padded to four digits, so 12 gives "S0012=[12]" and the key with its
            // equals sign fills the first six characters.
            std::snprintf(entry, sizeof entry, "S%04d=[%d]", n, n);
            const auto it = overrides.find(n);
            // An override keeps those six characters and puts the CP1250 form of its UTF-8 text
            // after them.
            ini += it != overrides.end() ? std::string(entry, 6) + Utf8ToCp1250(it->second) : entry;
            ini += "\r\n";
        }
        WriteFile("ZAV.ini", ini);
        // Loaded at once, so every dialog made or shown afterwards reads this catalogue.
        UseCatalogueFile(PathOf("ZAV.ini"));
    }

    // Declares the CP1250 code page, so the \'xx escapes in a body stand for CP1250 bytes, as the
    // Hungarian expected texts show.
    static std::string Rtf(const std::string& body) {
        return "{\\rtf1\\ansi\\ansicpg1250 " + body + "}";
    }

    // Collects the plain text of boxes 0 to 3 through whichever accessor the caller passes.
    static QStringList BoxTexts(const std::function<QTextEdit*(int)>& box) {
        QStringList texts;
        for (int i = 0; i < 4; ++i) texts << box(i)->toPlainText();
        return texts;
    }

    static QStringList TabTexts(const QTabBar& tabs) {
        QStringList texts;
        for (int i = 0; i < tabs.count(); ++i) texts << tabs.tabText(i);
        return texts;
    }

    QTemporaryDir folder_;
    InfoSettings settings_;
    QStringList reports_;
};

// With no description files the boxes show the texts given them at design: the primary dialog's
// four all read RichEdit1, the steam cycle's read RichEdit1 to RichEdit4. Nothing is reported for
// a file that is simply absent, and every box is read-only.
TEST_F(InfoDialogsTest, WithoutDescriptionFilesTheBoxesKeepTheirDesignTexts) {
    TPrimaryDlg primary(settings_);
    TSzekkor szekkor(settings_);
    EXPECT_EQ(BoxTexts([&](int i) { return primary.RichEdit(i); }),
              QStringList({"RichEdit1", "RichEdit1", "RichEdit1", "RichEdit1"}));
    EXPECT_EQ(BoxTexts([&](int i) { return szekkor.RichEdit(i); }),
              QStringList({"RichEdit1", "RichEdit2", "RichEdit3", "RichEdit4"}));
    EXPECT_TRUE(reports_.isEmpty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(primary.RichEdit(i)->isReadOnly());
        EXPECT_TRUE(szekkor.RichEdit(i)->isReadOnly());
    }
}

// The catalogue texts are in place as soon as the dialogs are constructed, before any show. Label3
// and Label4 share text 602, the text of the second tab, and all four back buttons read text 10,
// like the primary dialog's OK.
TEST_F(InfoDialogsTest, CreationAppliesTheCatalogueTexts) {
    TPrimaryDlg primary(settings_);
    EXPECT_EQ(primary.windowTitle(), "[650]");
    EXPECT_EQ(primary.findChild<QPushButton*>("OKBtn")->text(), "[10]");
    QStringList sheets;
    for (int i = 0; i < 4; ++i) sheets << primary.PageControl1()->tabText(i);
    EXPECT_EQ(sheets, QStringList({"[651]", "[652]", "[653]", "[654]"}));

    TSzekkor szekkor(settings_);
    EXPECT_EQ(szekkor.windowTitle(), "[600]");
    const std::map<QString, QString> expected = {
        {"Label1", "[603]"}, {"Label2", "[604]"}, {"Label7", "[607]"}, {"Label8", "[608]"},
        {"Label3", "[602]"}, {"Label4", "[602]"}, {"Label5", "[605]"}, {"Label6", "[606]"}};
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(szekkor.findChild<QLabel*>(name)->text(), text) << name.toStdString();
    }
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}) {
        EXPECT_EQ(szekkor.findChild<QPushButton*>(name)->text(), "[10]") << name;
    }
    EXPECT_EQ(TabTexts(*szekkor.TabSet()), QStringList({"[601]", "[602]", "[606]", "[609]"}));
}

// The file name is matched without regard to case, and ZAV_6 fills the steam cycle's second box;
// the other boxes and the whole primary dialog keep their design texts. The RTF bold switches only
// change formatting, so the plain text carries no trace of them.
TEST_F(InfoDialogsTest, OnlyTheTurbineDescriptionPresent) {
    WriteFile("zav_6.RTF", Rtf("A g\\'f5zturbina \\b k\\'e9t\\b0  h\\'e1za."));  // case differs
    TPrimaryDlg primary(settings_);
    TSzekkor szekkor(settings_);
    EXPECT_EQ(BoxTexts([&](int i) { return szekkor.RichEdit(i); }),
              QStringList({"RichEdit1", "A gőzturbina két háza.", "RichEdit3", "RichEdit4"}));
    EXPECT_EQ(szekkor.RichEdit(1)->textCursor().position(), 0);  // shown from its beginning
    EXPECT_EQ(BoxTexts([&](int i) { return primary.RichEdit(i); }),
              QStringList({"RichEdit1", "RichEdit1", "RichEdit1", "RichEdit1"}));
    EXPECT_TRUE(reports_.isEmpty());
}

// A file whose bytes do not open with the RTF header is shown as plain text: ZAV_7 is read as
// CP1250 and its CRLF becomes one line break, and ZAV_3, with a space before {\rtf1, is shown
// literally rather than parsed. ZAV_7 fills the steam cycle's third box and ZAV_3 the primary's
// third.
TEST_F(InfoDialogsTest, FilesThatAreNotRichTextShowAsPlainText) {
    WriteFile("ZAV_7.rtf", "Gener\xe1tor\r\nm\xe1sodik sor");
    WriteFile("ZAV_3.Rtf", " {\\rtf1 not at the start}");
    TSzekkor szekkor(settings_);
    TPrimaryDlg primary(settings_);
    EXPECT_EQ(szekkor.RichEdit(2)->toPlainText(), "Generátor\nmásodik sor");
    EXPECT_EQ(primary.RichEdit(2)->toPlainText(), " {\\rtf1 not at the start}");
}

// Each dialog loads its files in order and stops at the first that cannot be opened, reporting it
// once: ZAV_5 is shown, ZAV_6 is reported and ZAV_7 is never read. The report names the file as it
// is spelled in the folder.
TEST_F(InfoDialogsTest, UnreadableFileIsReportedAndEndsTheLoading) {
    WriteFile("ZAV_5.rtf", Rtf("first"));
    WriteUnreadable("ZAV_6.rtf");
    WriteFile("ZAV_7.rtf", Rtf("never read"));
    WriteFile("ZAV_1.Rtf", Rtf("vessel"));
    WriteUnreadable("ZAV_2.Rtf");
    WriteFile("ZAV_3.Rtf", Rtf("never read"));

    TSzekkor szekkor(settings_);
    ASSERT_EQ(reports_.size(), 1);
    EXPECT_TRUE(reports_[0].contains("ZAV_6.rtf")) << reports_[0].toStdString();
    EXPECT_EQ(BoxTexts([&](int i) { return szekkor.RichEdit(i); }),
              QStringList({"first", "RichEdit2", "RichEdit3", "RichEdit4"}));
    // The tab texts are not replaced; the design tabs still turn the pages.
    EXPECT_EQ(TabTexts(*szekkor.TabSet()),
              QStringList({"Gőzfejlesztő", "Gőzturbina", "Generátor ", "Gépterem"}));
    // Choosing a tab turns the notebook, so the pages still work with the design tab texts.
    szekkor.TabSet()->setCurrentIndex(3);
    EXPECT_EQ(szekkor.Notebook()->currentIndex(), 3);

    // The primary dialog loads on its own: ZAV_1 is shown, ZAV_2 adds a second report spelled
    // ZAV_2.Rtf with its case, and ZAV_3 is skipped.
    TPrimaryDlg primary(settings_);
    ASSERT_EQ(reports_.size(), 2);
    EXPECT_TRUE(reports_[1].contains("ZAV_2.Rtf")) << reports_[1].toStdString();
    EXPECT_EQ(BoxTexts([&](int i) { return primary.RichEdit(i); }),
              QStringList({"vessel", "RichEdit1", "RichEdit1", "RichEdit1"}));
}

// OpenSteamCycleAt turns to the asked page at every opening, wherever the student left the dialog
// the time before; the {2, 3} case asks for page 2 again after a turn to 3. WhileModal runs the
// checks while the modal dialog is open, and the tab click shows the two controls stay linked.
TEST_F(InfoDialogsTest, SteamCycleOpensAtTheChosenPage) {
    InfoScreens screens(nullptr, settings_);
    TSzekkor& dialog = screens.Szekkor();
    // Each opening: the page asked for; in between the student turns to another page.
    const struct {
        int page;
        int studentTurnsTo;
    } openings[] = {{2, 0}, {2, 3}, {0, 1}, {1, 1}, {3, 2}};
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.page);
        WhileModal([&] { screens.OpenSteamCycleAt(opening.page); },
                   [&](QWidget& shown) {
                       EXPECT_EQ(&shown, &dialog);
                       EXPECT_EQ(dialog.Notebook()->currentIndex(), opening.page);
                       EXPECT_EQ(dialog.TabSet()->currentIndex(), opening.page);
                       QTest::mouseClick(dialog.TabSet(), Qt::LeftButton, {},
                                         dialog.TabSet()->tabRect(opening.studentTurnsTo).center());
                       EXPECT_EQ(dialog.Notebook()->currentIndex(), opening.studentTurnsTo);
                   });
    }
    // The notebook turned by code moves the tab as well.
    dialog.Notebook()->setCurrentIndex(1);
    EXPECT_EQ(dialog.TabSet()->currentIndex(), 1);
}

// Each page has its own back button: page 0 BitBtn1, page 1 BitBtn3, page 2 BitBtn4, page 3
// BitBtn2. The single-shot timer fires inside the modal loop that OpenSteamCycleAt runs, clicks
// that page's button and records whether the dialog closed; if it did not, the timer closes it so
// the loop ends and the test fails instead of hanging.
TEST_F(InfoDialogsTest, EveryBackButtonClosesTheSteamCycleDialog) {
    InfoScreens screens(nullptr, settings_);
    for (int page = 0; page < 4; ++page) {
        const char* names[] = {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn2"};
        bool closedByButton = false;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(screens.Szekkor().findChild<QPushButton*>(names[page]),
                              Qt::LeftButton);
            closedByButton = !screens.Szekkor().isVisible();
            if (!closedByButton) screens.Szekkor().close();
        });
        screens.OpenSteamCycleAt(page);
        EXPECT_TRUE(closedByButton) << names[page];
    }
}

// Sheets are asked for out of order, so each opening has to move away from the sheet left before.
TEST_F(InfoDialogsTest, PrimaryOpensAtTheChosenSheet) {
    InfoScreens screens(nullptr, settings_);
    for (int sheet : {3, 0, 2, 1}) {
        WhileModal([&] { screens.OpenPrimaryAt(sheet); },
                   [&](QWidget& shown) {
                       EXPECT_EQ(&shown, &screens.Primary());
                       EXPECT_EQ(screens.Primary().PageControl1()->currentIndex(), sheet);
                   });
    }
}

// Only an empty identifier is refused; a single space is accepted and the text comes back
// untrimmed. A refusal keeps the dialog open and gives focus back to the edit box; focus is moved
// to OK beforehand so that check has something to show.
TEST_F(InfoDialogsTest, LoginAcceptsAnyNonEmptyIdentifier) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"", false}, {" ", true}, {"abc", true}, {"  Kovács Éva  ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TLoginDlg login;
        login.show();
        // Waits until the window is active, since focus checks on an inactive window would not
        // hold.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        login.Edit1()->setText(QString::fromUtf8(c.typed));
        login.findChild<QPushButton*>("OKBtn")->setFocus();
        QTest::mouseClick(login.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        EXPECT_EQ(login.isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(login.result(), QDialog::Accepted);
            EXPECT_EQ(login.Identifier(), QString::fromUtf8(c.typed));  // not trimmed
        } else {
            EXPECT_TRUE(login.Edit1()->hasFocus());
        }
    }
}

// Escape, the cancel button and closing the window each reject the dialog and hide it; an OK with
// the box empty is clicked first, so each cancel follows a refusal.
TEST_F(InfoDialogsTest, LoginCancelsWithEscCancelButtonAndCloseBox) {
    const std::function<void(TLoginDlg&)> cancels[] = {
        [](TLoginDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](TLoginDlg& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
        },
        [](TLoginDlg& d) { d.close(); },
    };
    for (const auto& cancel : cancels) {
        TLoginDlg login;
        login.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        QTest::mouseClick(login.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);  // refused
        ASSERT_TRUE(login.isVisible());
        cancel(login);
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(login.result(), QDialog::Rejected);
    }
}

// Return typed in the edit box accepts the dialog with the typed identifier.
TEST_F(InfoDialogsTest, LoginEnterInTheBoxIsOk) {
    TLoginDlg login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    QTest::keyClicks(login.Edit1(), "abc");
    QTest::keyClick(login.Edit1(), Qt::Key_Return);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.Identifier(), "abc");
}

// Before the first show the window title is the design text; showing applies texts 12, 13, 1 and 2
// from the catalogue. After the catalogue is rewritten with another text 12, the next show takes
// it, so the texts are read again at every opening.
TEST_F(InfoDialogsTest, LoginTextsComeFromTheCatalogueAtEveryOpening) {
    TLoginDlg login;
    EXPECT_EQ(login.windowTitle(), "Login dialog");
    login.show();
    EXPECT_EQ(login.windowTitle(), "[12]");
    EXPECT_EQ(login.findChild<QLabel*>("Label1")->text(), "[13]");
    EXPECT_EQ(login.findChild<QPushButton*>("OKBtn")->text(), "[1]");
    EXPECT_EQ(login.findChild<QPushButton*>("CancelBtn")->text(), "[2]");
    login.hide();
    WriteCatalogue({{12, "Azonosítás"}});
    login.show();
    EXPECT_EQ(login.windowTitle(), "Azonosítás");
}

// CentredLeft halves panel minus text with integer division and never returns less than 1: 281 -
// 100 = 181 gives 90, 281 - 280 = 1 gives 0 and so 1, and a text wider than the panel also gives
// 1. An empty text gives 281 / 2 = 140.
TEST(AboutCentring, HalvesTheDifferenceTruncatingAndAtLeastOne) {
    const struct {
        int panel;
        int text;
        int left;
    } cases[] = {{281, 100, 90}, {281, 101, 90}, {281, 279, 1}, {281, 280, 1},
                 {281, 281, 1},  {281, 282, 1},  {281, 400, 1}, {281, 0, 140}};
    for (const auto& c : cases) {
        EXPECT_EQ(CentredLeft(c.panel, c.text), c.left) << c.panel << " " << c.text;
    }
}

TEST_F(InfoDialogsTest, AboutCentresItsLinesAndAlignsTheLastWithTheTitle) {
    const struct {
        const char* title;
        bool widerThanPanel;
    } cases[] = {{"Atomerőmű", false},
                 {"Nyomottvizes atomerőmű oktató szimulátora, hosszú cím", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        WriteCatalogue({{402, c.title}, {407, "Utolsó sor"}});
        TAboutDlg about;
        about.show();
        QLabel& title = *about.Label(1);
        EXPECT_EQ(title.text(), QString::fromUtf8(c.title));
        EXPECT_EQ(about.Label(2)->text(), "Utolsó sor");
        const int panel = title.parentWidget()->width();
        const int titleWidth = QFontMetrics(title.font()).horizontalAdvance(title.text());
        EXPECT_EQ(titleWidth > panel, c.widerThanPanel);
        EXPECT_EQ(title.x(), c.widerThanPanel ? 1 : (panel - titleWidth) / 2);
        for (int n : {3, 4, 5}) {
            QLabel& line = *about.Label(n);
            const int width = QFontMetrics(line.font()).horizontalAdvance(line.text());
            EXPECT_EQ(line.x(), CentredLeft(panel, width)) << n;
        }
        EXPECT_EQ(about.Label(2)->x(), title.x());
        EXPECT_EQ(about.windowTitle(), "[401]");
        EXPECT_EQ(about.OKBtn()->text(), "[1]");
    }
}

// The title's font and colour are set by the dialog itself, without a show or a catalogue text
// being needed.
TEST_F(InfoDialogsTest, AboutTitleIsBoldItalicBlue19PixelArial) {
    TAboutDlg about;
    const QFont font = about.Label(1)->font();
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(font.pixelSize(), 19);
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(about.Label(1)->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// Each show reads ZAV_0 again. An RTF file and then a plain CP1250 file replace the text; after
// the file is removed the box keeps the last text without a report; an unreadable file adds
// exactly one report and also leaves the text in place. The title is catalogue text 31.
TEST_F(InfoDialogsTest, DescriptionIsReadAgainAtEveryOpening) {
    TDescriptionDlg description(settings_);
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "RichEdit1");
    description.show();  // no file yet
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "RichEdit1");
    EXPECT_EQ(description.windowTitle(), "[31]");
    description.hide();

    WriteFile("ZAV_0.rtf", Rtf("els\\'f5"));
    description.show();
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "első");
    description.hide();

    WriteFile("ZAV_0.rtf", "m\xe1sodik");
    description.show();
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "második");
    description.hide();

    std::filesystem::remove(PathOf("ZAV_0.rtf"));
    description.show();  // gone: the box keeps what it showed
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "második");
    description.hide();

    WriteUnreadable("ZAV_0.rtf");
    description.show();
    EXPECT_EQ(reports_.size(), 1);
    EXPECT_EQ(description.RichEdit1()->toPlainText(), "második");
}

// Ownership works either way round: deleting the parent first also deletes the screens and their
// dialogs, and deleting the screens first leaves the parent with no dialogs, which the QPointer
// turning null confirms.
TEST_F(InfoDialogsTest, ScreensAndParentMayGoInEitherOrder) {
    {
        auto* parent = new QWidget;
        new InfoScreens(parent, settings_);
        delete parent;  // takes the screens and the dialogs with it
    }
    {
        QWidget parent;
        auto* screens = new InfoScreens(&parent, settings_);
        const QPointer<TSzekkor> dialog = &screens->Szekkor();
        delete screens;
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(parent.findChildren<QDialog*>().isEmpty());
    }
}

// ShowAbout makes the OK button visible again even after it was hidden; each start dialog is
// checked while it is open as a modal window.
TEST_F(InfoDialogsTest, ScreensShowTheStartDialogsInTurn) {
    InfoScreens screens(nullptr, settings_);
    screens.About().OKBtn()->setVisible(false);
    WhileModal([&] { screens.ShowAbout(); },
               [&](QWidget& shown) {
                   EXPECT_EQ(&shown, &screens.About());
                   EXPECT_TRUE(screens.About().OKBtn()->isVisible());
               });
    WhileModal([&] { screens.ShowDescription(); },
               [&](QWidget& shown) { EXPECT_EQ(&shown, &screens.Description()); });

    bool accepted = false;
    // The timer fires inside the modal loop that AskIdentity runs, types an identifier and clicks
    // OK, so AskIdentity returns true with that text.
    QTimer::singleShot(0, [&] {
        screens.Login().Edit1()->setText(QStringLiteral("Kovács"));
        QTest::mouseClick(screens.Login().findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    });
    accepted = screens.AskIdentity();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(screens.Identity(), "Kovács");

    // Closing the login box counts as a cancel, so AskIdentity returns false.
    QTimer::singleShot(0, [&] { screens.Login().close(); });
    EXPECT_FALSE(screens.AskIdentity());
    EXPECT_EQ(screens.Identity(), "Kovács");  // the box text stays readable after a cancel
}

}  // namespace
