// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator in either language: every caption and menu item of the frame, a curve window and
// the log window comes from the catalogue of the language chosen; the language menu keeps a
// choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "../catalogue/hungarian_text.h"
#include "../catalogue/widget_texts.h"
#include "frame_test_support.h"
#include "language_setting.h"
#include "log_window.h"

namespace {

using language_test::LooksEnglish;
using language_test::LooksHungarian;
using language_test::Offending;
using language_test::ShownText;

// The shipped catalogue of a language in place of the test catalogue for as long as it lives.
struct ShippedCatalogueIn {
    explicit ShippedCatalogueIn(Language language) {
        UseLanguage(language);
        UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/../../assets/" +
                         LocalisedFileName("ZAV.ini", language));
    }
    ~ShippedCatalogueIn() {
        UseLanguage(Language::Hungarian);
        UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/evaluator/catalogue.ini");
    }
};

// The fixture run under a name of neither language: the name is shown in captions.
QString NeutralRun(const QTemporaryDir& dir) {
    QFile fixture(evaluitest::Fixture("run.dat"));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = fixture.readAll().split('\n');
    lines[1] = "Student 42\r";
    const QString path = dir.filePath(QStringLiteral("run.dat"));
    QFile copy(path);
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(lines.join('\n'));
    return path;
}

// The frame with a run loaded, a curve window and the log window open.
std::vector<ShownText> EveryText(evaluitest::RecordedBoxes& boxes) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    TForm1 frame(boxes.Hooks());
    frame.resize(1000, 700);
    frame.FormActivate();
    frame.show();
    EXPECT_TRUE(frame.LoadFile(NeutralRun(dir)));
    frame.QuantityClick(0);
    frame.LogWindow()->show();  // as the log item opens it, without waiting for it
    frame.LogWindow()->FormActivate();
    QCoreApplication::processEvents();
    std::vector<ShownText> texts = language_test::TextsOf(frame);
    const std::vector<ShownText> log = language_test::TextsOf(*frame.LogWindow());
    texts.insert(texts.end(), log.begin(), log.end());
    return texts;
}

// At the default 1000x700 five items hid behind the menu bar's extension button, and the file
// name of a run loaded from a deep folder pushed more after them.
TEST(EvaluatorLanguage, EveryMenuBarItemShowsAtTheDefaultSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder =
        dir.filePath(QStringLiteral("Fizika tanszék/2026 ősz/Atomerőmű gyakorlat/B csoport"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Kovács Éva második próbálkozása.dat");
    ASSERT_TRUE(QFile::copy(evaluitest::Fixture("run.dat"), path));
    for (const Language language : {Language::Hungarian, Language::English}) {
        const ShippedCatalogueIn shipped(language);
        evaluitest::RecordedBoxes boxes;
        TForm1 frame(boxes.Hooks());
        frame.resize(1000, 700);
        frame.FormActivate();
        frame.show();
        for (const bool loaded : {false, true}) {
            if (loaded) {
                ASSERT_TRUE(frame.LoadFile(path));
            }
            QCoreApplication::processEvents();
            const std::string where = std::string(LanguageCode(language)) +
                                      (loaded ? ", a file loaded" : ", nothing loaded");
            const QMenuBar* bar = frame.menuBar();
            const auto* more =
                bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
            EXPECT_TRUE(more == nullptr || !more->isVisible()) << where;
            for (QAction* item : bar->actions()) {
                if (!item->isVisible()) continue;
                const QRect at = bar->actionGeometry(item);
                EXPECT_TRUE(bar->contentsRect().contains(at))
                    << item->text().toStdString() << " hides at " << at.x() << "+" << at.width()
                    << " of " << bar->contentsRect().width() << ", " << where;
            }
            const QAction* fileName = frame.findChild<QAction*>(QStringLiteral("Filename1"));
            if (loaded) {
                EXPECT_TRUE(fileName->text().endsWith(QStringLiteral(".dat")))
                    << "the end of the name stays: " << fileName->text().toStdString();
                EXPECT_EQ(fileName->toolTip().toStdString(), frame.Run().FilenameCaption());
            }
        }
    }
}

TEST(EvaluatorLanguage, EnglishLeavesNoHungarianText) {
    const ShippedCatalogueIn english(Language::English);
    evaluitest::RecordedBoxes boxes;
    const std::vector<ShownText> texts = EveryText(boxes);
    EXPECT_GT(texts.size(), 50u);
    EXPECT_EQ(Offending(texts, [](const std::string& text) { return LooksHungarian(text); }), "");
}

TEST(EvaluatorLanguage, HungarianLeavesNoEnglishText) {
    const ShippedCatalogueIn hungarian(Language::Hungarian);
    evaluitest::RecordedBoxes boxes;
    const std::vector<ShownText> texts = EveryText(boxes);
    EXPECT_GT(texts.size(), 50u);
    // The language menu names each language in its own words.
    EXPECT_EQ(Offending(texts,
                        [](const std::string& text) {
                            return LooksEnglish(text) && text != CatalogueText(862);
                        }),
              "");
}

TEST(EvaluatorLanguage, LanguageMenuKeepsTheChoiceForTheNextStart) {
    const ShippedCatalogueIn hungarian(Language::Hungarian);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("settings.ini"));
    evaluitest::RecordedBoxes boxes;
    TForm1 frame(boxes.Hooks(), nullptr, settings);
    auto* menu = frame.findChild<QMenu*>(QStringLiteral("Nyelv1"));
    auto* english = frame.findChild<QAction*>(QStringLiteral("English1"));
    ASSERT_TRUE(menu && english);
    EXPECT_TRUE(frame.findChild<QAction*>(QStringLiteral("Magyar1"))->isChecked());
    // The last item of the Tovabbiak1 menu, where the bar has room for it.
    const QList<QAction*> more = frame.findChild<QMenu*>(QStringLiteral("Tovabbiak1"))->actions();
    ASSERT_FALSE(more.isEmpty());
    EXPECT_EQ(more.constLast(), menu->menuAction());

    english->trigger();
    EXPECT_EQ(LoadLanguageSetting(settings), QStringLiteral("en"));
    EXPECT_EQ(CurrentLanguage(), Language::Hungarian);  // takes effect at the next start only
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), CatalogueText(863));
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), CatalogueText(860));
}

}  // namespace
