// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_presets.h"

#include <algorithm>

#include "trend_quantities.h"
#include "trend_texts.h"

namespace console {

// One shared list, built on the first call and returned by reference to every caller; each preset
// lists the readout indices that ReadoutIndex gives for its names, in legend order.
const std::vector<TrendPreset>& TrendPresets() {
    using runfile::ReadoutIndex;
    static const std::vector<TrendPreset> kPresets = {
        {texts::kPresetReactor,
         {ReadoutIndex("WW"), ReadoutIndex("RR"), ReadoutIndex("Xe"), ReadoutIndex("Co")}},
        {texts::kPresetPrimary,
         {ReadoutIndex("T1"), ReadoutIndex("T2"), ReadoutIndex("PV"), ReadoutIndex("PG")}},
        {texts::kPresetSecondary,
         {ReadoutIndex("T4"), ReadoutIndex("SV1"), ReadoutIndex("SV2"), ReadoutIndex("Q2")}},
        {texts::kPresetElectric,
         {ReadoutIndex("G1"), ReadoutIndex("G2"), ReadoutIndex("EL"), ReadoutIndex("HAT")}},
    };
    return kPresets;
}

// The choice comes in by value, so the caller's vector is left alone and the toggled copy is
// returned.
std::vector<std::size_t> ToggledTrendChoice(std::vector<std::size_t> chosen, std::size_t readout,
                                            bool checked) {
    const auto at = std::find(chosen.begin(), chosen.end(), readout);
    // Unchecking removes the first place the readout stands, and leaves a list without it
    // unchanged.
    if (!checked) {
        if (at != chosen.end()) chosen.erase(at);
    } else if (at == chosen.end() && chosen.size() < kMostTrendQuantities &&
               readout < kTrendQuantityCount) {
        chosen.push_back(readout);
    }
    return chosen;
}

}  // namespace console
