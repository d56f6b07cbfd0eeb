// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Nyelv / Language" menu both windowed programs show: one checkable item per language, the
// one spoken ticked. A choice is kept in the settings and takes effect at the next start.
#include <QString>
#include <functional>

#include "language.h"

class QAction;
class QMenu;
class QMenuBar;

// Catalogue texts of the menu and of its notice.
inline constexpr int kTextLanguageMenu = 860;
inline constexpr int kTextLanguageNextStart = 863;

// Keeps language in settingsFile (empty: the user's own settings) and returns the notice to show:
// the choice takes effect at the next program start.
QString ChooseLanguageForNextStart(const QString& settingsFile, Language language);

// Shows a notice: caption and text.
using NoticeBox = std::function<void(const QString& caption, const QString& text)>;

// Inserts the menu (objectName "Nyelv1"; one item per row of kLanguages) into bar before `before`
// (appended when null). Choosing an item calls ChooseLanguageForNextStart and shows its notice.
QMenu* AddLanguageMenu(QMenuBar& bar, QAction* before, const QString& settingsFile,
                       NoticeBox notice);
