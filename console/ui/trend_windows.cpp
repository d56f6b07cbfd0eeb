// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_windows.h"

#include <QMenu>
#include <algorithm>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "trend_presets.h"
#include "trend_texts.h"
#include "trend_window.h"

TrendWindows::TrendWindows(const console::TrendHistory& history, QString settingsFile,
                           QWidget* owner)
    : QObject(owner), history_(history), settingsFile_(std::move(settingsFile)), owner_(owner) {
    // Saving is debounced. Each Keep restarts this 300 ms single-shot timer, so a drag that sends
    // many moves writes the settings only once, 300 ms after the last move.
    keepTimer_.setSingleShot(true);
    keepTimer_.setInterval(300);
    connect(&keepTimer_, &QTimer::timeout, this,
            [this] { SaveTrendWindows(settingsFile_, States()); });
}

TrendWindows::~TrendWindows() {
    // A save still waiting on the timer would be lost when the timer is destroyed with this
    // object, so it is written here.
    if (keepTimer_.isActive()) SaveTrendWindows(settingsFile_, States());
}

QMenu* TrendWindows::CreateMenu(QWidget* parent) {
    auto* menu = new QMenu(QCatalogueText(console::texts::kTrendMenu), parent);
    menu->setObjectName(QStringLiteral("Trendek1"));
    connect(menu->addAction(QCatalogueText(console::texts::kNewTrendWindow)), &QAction::triggered,
            this, [this] { Open({}); });
    menu->addSeparator();
    for (const console::TrendPreset& preset : console::TrendPresets()) {
        // The preset's readouts are copied into the action's lambda, so each action opens its own
        // preset when triggered.
        const std::vector<std::size_t> readouts = preset.readouts;
        connect(menu->addAction(QCatalogueText(preset.nameKey)), &QAction::triggered, this,
                [this, readouts] {
                    Open({readouts, console::TrendSpan::LastDay, {}});
                });
    }
    return menu;
}

void TrendWindows::OpenKept() {
    // Windows open in the order they were kept, and each one's Open restarts the save timer.
    for (TrendWindowState& state : LoadTrendWindows(settingsFile_)) Open(std::move(state));
}

TrendWindow* TrendWindows::Open(TrendWindowState state) {
    auto* window = new TrendWindow(history_, std::move(state), owner_);
    // Only windows opened after SetReactivityLink get the link.
    if (reactivityLink_) window->SetReactivityLink(reactivityLink_);
    windows_.push_back(window);
    connect(window, &TrendWindow::Changed, this, &TrendWindows::Keep);
    // The window deletes itself after closing, so its pointer leaves the list here. While ending_
    // is set, the shrinking list is not saved.
    connect(window, &TrendWindow::Closed, this, [this, window] {
        windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
        if (!ending_) Keep();
    });
    window->show();
    // Saving after opening puts the new window into the settings.
    Keep();
    return window;
}

void TrendWindows::Redraw() {
    for (TrendWindow* window : windows_) window->Redraw();
}

std::vector<TrendWindowState> TrendWindows::States() const {
    std::vector<TrendWindowState> states;
    for (const TrendWindow* window : windows_) states.push_back(window->State());
    return states;
}

void TrendWindows::KeepOpenAtEnd() {
    // Stops any pending save, writes the open windows now, then sets ending_ so that windows
    // closing with the program cause no later Keep to overwrite that list.
    keepTimer_.stop();
    SaveTrendWindows(settingsFile_, States());
    ending_ = true;
}

void TrendWindows::Keep() {
    if (!ending_) keepTimer_.start();
}
