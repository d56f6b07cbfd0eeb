// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's trend windows: the "Trendek" menu that opens them, their redraw after each tick,
// and the settings that reopen them at the next start.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "trend_history.h"
#include "trend_settings.h"

class QMenu;
class QWidget;
class TrendWindow;

class TrendWindows : public QObject {
    Q_OBJECT
  public:
    // Windows over history (which must outlive them), kept in settingsFile (see
    // LoadTrendWindows); owner is the console's main window.
    TrendWindows(const console::TrendHistory& history, QString settingsFile, QWidget* owner);
    // A change not yet kept is kept now; the windows still open stay kept as open.
    ~TrendWindows() override;

    // The menu: "Új trendablak", then the presets.
    QMenu* CreateMenu(QWidget* parent);
    // Opens the windows kept in the settings.
    void OpenKept();
    TrendWindow* Open(TrendWindowState state);
    // What a window's link at the reactivity opens (the reactivity balance); set before Open.
    void SetReactivityLink(std::function<void()> open) { reactivityLink_ = std::move(open); }
    // Every window draws the history again if it has changed since.
    void Redraw();
    // The program ends: the windows open now are kept for the next start, and their closing
    // with the program (after the console's window) forgets none of them.
    void KeepOpenAtEnd();

    const std::vector<TrendWindow*>& Windows() const { return windows_; }
    std::vector<TrendWindowState> States() const;

  private:
    void Keep();  // soon after a change: the settings follow the open windows

    const console::TrendHistory& history_;
    QString settingsFile_;
    QWidget* owner_;
    std::vector<TrendWindow*> windows_;
    QTimer keepTimer_;
    bool ending_ = false;
    std::function<void()> reactivityLink_;
};
