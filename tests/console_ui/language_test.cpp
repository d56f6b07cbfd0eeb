// SPDX-License-Identifier: GPL-3.0-or-later
// The console in either language: every caption, hint and menu item of the window and its
// dialogs comes from the catalogue of the language chosen; the language menu keeps a choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "../catalogue/hungarian_text.h"
#include "../catalogue/widget_texts.h"
#include "about_dlg.h"
#include "catalogue.h"
#include "description_dlg.h"
#include "info_screens.h"
#include "language_setting.h"
#include "login_dlg.h"
#include "main_window.h"
#include "primary_dlg.h"
#include "szekkor.h"

namespace {

using language_test::LooksEnglish;
using language_test::LooksHungarian;
using language_test::Offending;
using language_test::ShownText;

// Runs with the shipped catalogue and descriptions of a language; Hungarian again afterwards.
class ConsoleLanguage : public ::testing::Test {
  protected:
    void TearDown() override { UseLanguage(Language::Hungarian); }

    void Open(Language language) {
        UseLanguage(language);
        ASSERT_TRUE(dir_.isValid());
        settings_.dataFolder = dir_.path().toStdString() + "/";
        settings_.settingsFile = dir_.filePath(QStringLiteral("settings.ini"));
        settings_.sound = false;
        settings_.showMessage = [this](const QString& caption, const QString& text) {
            boxes_.push_back({caption, text});
        };
        settings_.askYesNo = [](const QString&, const QString&) { return true; };
        settings_.requestEnd = [] {};
        form_ = std::make_unique<TForm1>(settings_);
        form_->FormActivate();
        info_ = std::make_unique<InfoScreens>(form_.get());
        form_->SetInfoScreens(info_.get());
    }

    // The window and each information dialog as it shows (some set their texts on activation).
    std::vector<ShownText> EveryText() {
        std::vector<ShownText> texts = language_test::TextsOf(*form_);
        info_->About().FormActivate();
        info_->Description().FormActivate();
        info_->Login().FormActivate();
        for (QDialog* dialog : std::initializer_list<QDialog*>{
                 &info_->About(), &info_->Description(), &info_->Login(), &info_->Primary(),
                 &info_->Szekkor()}) {
            dialog->show();
            QCoreApplication::processEvents();
            const std::vector<ShownText> more = language_test::TextsOf(*dialog);
            texts.insert(texts.end(), more.begin(), more.end());
            dialog->hide();
        }
        return texts;
    }

    QTemporaryDir dir_;
    WindowSettings settings_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<InfoScreens> info_;
    std::vector<std::pair<QString, QString>> boxes_;
};

TEST_F(ConsoleLanguage, EnglishLeavesNoHungarianText) {
    Open(Language::English);
    const std::vector<ShownText> texts = EveryText();
    EXPECT_GT(texts.size(), 200u);
    EXPECT_EQ(Offending(texts, [](const std::string& text) { return LooksHungarian(text); }), "");
}

TEST_F(ConsoleLanguage, HungarianLeavesNoEnglishText) {
    Open(Language::Hungarian);
    const std::vector<ShownText> texts = EveryText();
    EXPECT_GT(texts.size(), 200u);
    // The language menu names each language in its own words.
    EXPECT_EQ(Offending(texts,
                        [](const std::string& text) {
                            return LooksEnglish(text) && text != CatalogueText(862);
                        }),
              "");
}

TEST_F(ConsoleLanguage, LanguageMenuKeepsTheChoiceForTheNextStart) {
    Open(Language::Hungarian);
    auto* menu = form_->findChild<QMenu*>(QStringLiteral("Nyelv1"));
    auto* hungarian = form_->findChild<QAction*>(QStringLiteral("Magyar1"));
    auto* english = form_->findChild<QAction*>(QStringLiteral("English1"));
    ASSERT_TRUE(menu && hungarian && english);
    EXPECT_EQ(menu->title().toStdString(), CatalogueText(860));
    EXPECT_TRUE(hungarian->isChecked());
    const QList<QAction*> bar = form_->menuBar()->actions();
    EXPECT_EQ(bar.indexOf(menu->menuAction()) + 1,  // before the zoom menu and the help menu
              bar.indexOf(form_->findChild<QMenu*>(QStringLiteral("Nagyitas1"))->menuAction()));

    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(LoadLanguageSetting(settings_.settingsFile), QStringLiteral("en"));
    EXPECT_EQ(CurrentLanguage(), Language::Hungarian);  // takes effect at the next start only
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].second.toStdString(), CatalogueText(863));
    EXPECT_EQ(StartInChosenLanguage(settings_.settingsFile), Language::English);

    hungarian->trigger();
    EXPECT_EQ(StartInChosenLanguage(settings_.settingsFile), Language::Hungarian);
}

}  // namespace

namespace {

// Fault: "hours" touched the minutes field in English. Each unit of the time step fits between
// its field and the next, in both languages and at the design size and a larger one.
TEST_F(ConsoleLanguage, TimeStepUnitsFitBetweenTheFields) {
    for (const Language language : {Language::Hungarian, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "Hungarian");
        Open(language);
        form_->show();
        for (const QSize size : {QSize(640, 521), QSize(1920, 1080)}) {
            form_->resize(size);
            QCoreApplication::processEvents();
            const struct {
                const char* unit;
                const char* next;  // the field after it; none after the last shown unit
            } units[] = {{"Label56", "Edit2"}, {"Label57", "Edit3"}, {"Label66", nullptr}};
            for (const auto& u : units) {
                SCOPED_TRACE(u.unit);
                auto* label = form_->findChild<QLabel*>(u.unit);
                ASSERT_NE(label, nullptr);
                const int textRight =
                    label->x() + label->fontMetrics().horizontalAdvance(label->text());
                EXPECT_LE(textRight, label->geometry().right() + 1);
                const int limit = u.next != nullptr ? form_->findChild<QWidget*>(u.next)->x()
                                                    : label->parentWidget()->width();
                EXPECT_LT(textRight, limit) << label->text().toStdString();
            }
        }
        info_.reset();
        form_.reset();
    }
}

}  // namespace
