// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Hungarian: the translation that both programs load at start.
#include "qt_translation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

// Builds a throwaway question box at each call, so the button text comes from whatever translators
// are installed at that moment; the mnemonic ampersand is removed, so "&Yes" compares as "Yes".
QString ButtonText(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, "c", "t", QMessageBox::Yes | QMessageBox::No);
    return box.button(which)->text().remove('&');
}

TEST(QtTranslation, MessageBoxButtonsReadHungarian) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Without the Hungarian file in Qt's translation folder there is nothing to load, so the test
    // is skipped instead of failing.
    if (!QFile::exists(folder + "/qt_hu.qm")) GTEST_SKIP() << "qt6-translations-l10n missing";
    QTranslator translator;
    const bool installed = InstallQtTranslation(translator, Language::Hungarian);
    const QString yes = ButtonText(QMessageBox::Yes);
    const QString no = ButtonText(QMessageBox::No);
    QCoreApplication::removeTranslator(&translator);  // the other tests expect Qt's English
    // Asserted only after the translator is removed, so an early return on failure cannot leave
    // Hungarian in place for the tests that follow.
    ASSERT_TRUE(installed);
    EXPECT_EQ(yes, "Igen");
    EXPECT_EQ(no, "Nem");
}

TEST(QtTranslation, MissingTranslationLeavesQtsEnglish) {
    QTranslator translator;
    EXPECT_FALSE(InstallQtTranslation(translator, Language::Hungarian,
                                      QDir::tempPath() + "/no-such-folder"));
    EXPECT_FALSE(InstallQtTranslation(translator, Language::English));  // Qt's own language
    // Neither refusal installs anything, so the box still reads Qt's English.
    EXPECT_EQ(ButtonText(QMessageBox::Yes), "Yes");
}

}  // namespace
