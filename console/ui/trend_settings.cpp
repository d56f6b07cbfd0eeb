// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_settings.h"

#include <QSettings>
#include <QStringList>
#include <memory>
#include <optional>

#include "readout_table.h"
#include "settings_file.h"
#include "trend_presets.h"
#include "trend_quantities.h"

namespace {

// Settings layout: group "trends" holds the array "windows", and each entry holds quantities, span
// and geometry.
const QString kGroup = QStringLiteral("trends");
const QString kWindows = QStringLiteral("windows");
const QString kQuantities = QStringLiteral("quantities");
const QString kSpan = QStringLiteral("span");
const QString kGeometry = QStringLiteral("geometry");

// A readout is kept by its tag without the ampersands ("WW"), which outlives a change of order;
// a balance quantity by its own key ("rhoXenon").
QString ShortTag(std::size_t readout) {
    // Strips the first and last characters of the reader tag: "&WW&" becomes "WW".
    if (console::IsBalanceTrend(readout))
        return QString::fromUtf8(console::BalanceTrendKey(readout));
    const std::string_view tag = runfile::ReaderTag(runfile::kReadouts[readout].tag);
    return QString::fromUtf8(tag.substr(1, tag.size() - 2));
}

// Readout tags are tried first and balance keys after, so a balance key equal to a readout's short
// tag resolves to the readout.
std::optional<std::size_t> ReadoutOfShortTag(const QString& shortTag) {
    for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i)
        if (ShortTag(i) == shortTag) return i;
    return console::BalanceTrendOfKey(shortTag.toStdString());
}

}  // namespace

std::vector<TrendWindowState> LoadTrendWindows(const QString& settingsFile) {
    const auto settings = OpenSettingsFile(settingsFile);
    settings->beginGroup(kGroup);
    std::vector<TrendWindowState> windows;
    const int count = settings->beginReadArray(kWindows);
    // At most 100 windows are read, whatever count the file claims.
    for (int i = 0; i < count && i < 100; ++i) {
        settings->setArrayIndex(i);
        TrendWindowState state;
        // The quantities are a comma-separated list of short tags, each trimmed. Tags that match
        // neither a readout nor a balance key are dropped, so a stale entry just loses that curve.
        for (const QString& tag : settings->value(kQuantities).toString().split(',')) {
            if (const auto readout = ReadoutOfShortTag(tag.trimmed()))
                state.readouts = console::ToggledTrendChoice(state.readouts, *readout, true);
        }
        state.span = console::TrendSpanNamed(settings->value(kSpan).toString().toStdString());
        // A missing geometry reads as a null QRect.
        state.geometry = settings->value(kGeometry).toRect();
        windows.push_back(std::move(state));
    }
    settings->endArray();
    settings->endGroup();
    return windows;
}

void SaveTrendWindows(const QString& settingsFile, const std::vector<TrendWindowState>& windows) {
    const auto settings = OpenSettingsFile(settingsFile);
    // The whole group is removed first, so entries of a longer earlier list do not linger past the
    // new array's size.
    settings->remove(kGroup);
    settings->beginGroup(kGroup);
    settings->beginWriteArray(kWindows, static_cast<int>(windows.size()));
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        settings->setArrayIndex(i);
        QStringList tags;
        // Joined with commas, the counterpart of the split in LoadTrendWindows.
        for (const std::size_t readout : windows[i].readouts) tags << ShortTag(readout);
        settings->setValue(kQuantities, tags.join(','));
        settings->setValue(kSpan, QString::fromUtf8(console::TrendSpanName(windows[i].span)));
        settings->setValue(kGeometry, windows[i].geometry);
    }
    settings->endArray();
    settings->endGroup();
}
