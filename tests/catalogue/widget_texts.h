// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text a window shows or offers: captions, titles, hints, menu items, tab texts and the
// contents of read-only text boxes, of the window and of every widget and action inside it.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <vector>

namespace language_test {

struct ShownText {
    QString where;  // objectName and what of it
    QString text;
};

inline void AddText(std::vector<ShownText>& texts, const QObject& owner, const char* what,
                    const QString& text) {
    if (!text.trimmed().isEmpty())
        texts.push_back({owner.objectName() + QLatin1Char(' ') + QLatin1String(what), text});
}

inline void AddWidgetTexts(std::vector<ShownText>& texts, const QWidget& widget) {
    // A page's title is never shown; a window's and a child window's are.
    if (widget.isWindow() || widget.inherits("QMdiSubWindow"))
        AddText(texts, widget, "title", widget.windowTitle());
    AddText(texts, widget, "hint", widget.toolTip());
    AddText(texts, widget, "status", widget.statusTip());
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        AddText(texts, widget, "text", label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        AddText(texts, widget, "text", button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        AddText(texts, widget, "group", group->title());
    if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        AddText(texts, widget, "menu", menu->title());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        AddText(texts, widget, "placeholder", edit->placeholderText());
    if (const auto* box = qobject_cast<const QTextEdit*>(&widget))
        AddText(texts, widget, "contents", box->toPlainText());
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget))
        for (int i = 0; i < tabs->count(); ++i) AddText(texts, widget, "tab", tabs->tabText(i));
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget))
        for (int i = 0; i < tabs->count(); ++i) AddText(texts, widget, "tab", tabs->tabText(i));
}

// True when object lies inside a dialog of its own below root: that dialog is walked by itself.
inline bool InOtherDialog(const QObject* object, const QWidget& root) {
    for (; object != nullptr && object != &root; object = object->parent())
        if (qobject_cast<const QDialog*>(object) != nullptr) return true;
    return false;
}

inline std::vector<ShownText> TextsOf(const QWidget& root) {
    std::vector<ShownText> texts;
    AddWidgetTexts(texts, root);
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (!InOtherDialog(widget, root)) AddWidgetTexts(texts, *widget);
    for (const QAction* action : root.findChildren<QAction*>()) {
        // Unnamed actions are Qt's own (a child window's system menu): Qt's translation's part.
        if (action->isSeparator() || action->objectName().isEmpty() || InOtherDialog(action, root))
            continue;
        AddText(texts, *action, "item", action->text());
        AddText(texts, *action, "hint",
                action->toolTip() == action->text().remove(QLatin1Char('&')) ? QString()
                                                                             : action->toolTip());
        AddText(texts, *action, "status", action->statusTip());
    }
    return texts;
}

// The texts among texts for which wrong() says yes, one per line, for a failure message.
inline std::string Offending(const std::vector<ShownText>& texts,
                             const std::function<bool(const std::string&)>& wrong) {
    std::string list;
    for (const ShownText& shown : texts) {
        const std::string text = shown.text.toStdString();
        if (wrong(text)) list += shown.where.toStdString() + ": " + text + "\n";
    }
    return list;
}

}  // namespace language_test
