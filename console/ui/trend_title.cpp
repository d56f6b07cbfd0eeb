// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_title.h"

#include <algorithm>

#include "catalogue.h"
#include "trend_curves.h"
#include "trend_presets.h"
#include "trend_texts.h"

namespace {

std::vector<std::size_t> Sorted(std::vector<std::size_t> readouts) {
    std::sort(readouts.begin(), readouts.end());
    return readouts;
}

std::string Titled(const std::string& what) {
    std::string title = CatalogueText(console::texts::kTrendTitleOf);
    const std::size_t mark = title.find("%1");
    if (mark != std::string::npos) title.replace(mark, 2, what);
    return title;
}

}  // namespace

std::string TrendWindowTitle(const std::vector<std::size_t>& readouts) {
    if (readouts.empty()) return CatalogueText(console::texts::kTrendWindowTitle);
    for (const console::TrendPreset& preset : console::TrendPresets())
        if (Sorted(preset.readouts) == Sorted(readouts))
            return Titled(CatalogueText(preset.nameKey));
    std::string names;
    for (const std::size_t readout : readouts)
        names += (names.empty() ? "" : ", ") + console::TrendQuantityName(readout);
    return Titled(names);
}
