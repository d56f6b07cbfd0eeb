// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantity_table.h"

#include "catalogue.h"
#include "readout_table.h"

namespace chart {

namespace {

using enum QuantityMenu;

// A menu quantity: the menu's own facts here, tag and captions from the readout table.
consteval Quantity Item(std::string_view shortTag, std::string_view itemName,
                        std::string_view designCaption, double reference, QuantityMenu menu,
                        int unitKey) {
    const runfile::Readout& r = runfile::kReadouts[runfile::ReadoutIndex(shortTag)];
    return {itemName,  designCaption, r.captionKeys, r.titleKeys, runfile::ReaderTag(r.tag),
            reference, menu,          unitKey};
}

}  // namespace

// clang-format off
constexpr std::array<Quantity, 28> kQuantities = {{
    Item("Co", "Kontrollrud1", "Kontroll rud", 100, Primary, 763),
    Item("Bo", "Brkoncentrci1", "Bór koncentráció", 10, Primary, 0),
    Item("RR", "Reaktivits1", "Reaktivitás", 0, Primary, 0),
    Item("FL", "Neutronfluxus1", "Neutronfluxus", -100000, Primary, 0),
    Item("Ur", "Urnkoncentrci1", "Urán koncentráció", 100, Primary, 763),
    Item("Xe", "Xenontartalom1", "Xenon tartalom", 5330, Primary, 0),
    Item("WW", "Hteljestmny1", "Hőteljesítmény", 1375, Primary, 761),
    Item("PV", "Primervzforgalom1", "Primer vízforgalom", 8800, Primary, 762),
    Item("PG", "Primervzgztartalma1", "Primervíz gőztartalma", 100, Primary, 763),
    Item("T1", "Primervzbejvhmrsklete1", "Primervíz bejövő hőmérséklete", 275, Primary, 760),
    Item("T2", "Primeervzkimenhmrsklete1", "Primervíz kimenő hőmérséklete", 300, Primary, 760),
    Item("DT", "Hmrskletemelkeds1", "Hőmérséklet emelkedés", 30, Primary, 760),
    Item("Q1", "Elvittteljestmny1", "Elvitt teljesítmény", 1375, Primary, 761),
    Item("T3", "Szekundervzbejvhmrsklete1", "Szekundervíz bejövő hőmérséklete", 40, Secondary, 760),
    Item("T4", "Szekundervzkimenhmrsklete1", "Szekundervíz kimenő hőmérséklete", 275, Secondary, 760),
    Item("SG", "Szekundervzgztartalma1", "Szekundervíz gőztartalma", 100, Secondary, 763),
    Item("SV1", "Iturbinavzforgalma1", "I. turbina vízforgalma", 250, Secondary, 762),
    Item("SV2", "IIturbinavzforgalma1", "II. turbina vízforgalma", 250, Secondary, 762),
    Item("Q2", "Elvitth1", "Elvitt hő", 250, Secondary, 761),
    Item("T5", "Terciervzbejvhmrsklete1", "Tercier víz bejövő hőmérséklete", 25, Tertiary, 760),
    Item("T6", "Terciervzkimenhmrsklete1", "Terciervíz kimenő hőmérséklete", 25, Tertiary, 760),
    Item("V3", "Terciervzforgalom1", "Tercier vízforgalom", -10000, Tertiary, 762),
    Item("Q3", "Terciervzltalelvitth1", "Terciervíz által elvitt hő", 1000, Tertiary, 761),
    Item("G1", "Igenertorteljestmnye1", "I.generátor teljesítménye", 240, Electric, 761),
    Item("G2", "IIgenertorteljestmnye1", "II. generátor teljesítménye", 240, Electric, 761),
    Item("EL", "sszteljestmny1", "Összteljesítmény", 480, Electric, 761),
    Item("HAT", "Hatsfok1", "Hatásfok", 30, Electric, 763),
    Item("GWS", "Megtermeltsszenergia1", "Megtermelt összenergia", 3000, Electric, 764),
}};
// clang-format on

namespace {

// Each readout is offered exactly once in the menus.
constexpr bool EveryReadoutOnce() {
    for (const runfile::Readout& readout : runfile::kReadouts) {
        int offered = 0;
        for (const Quantity& quantity : kQuantities)
            if (quantity.tag == runfile::ReaderTag(readout.tag)) ++offered;
        if (offered != 1) return false;
    }
    return true;
}
static_assert(EveryReadoutOnce());

}  // namespace

std::string JoinedCatalogueTexts(const std::array<int, 2>& keys) {
    std::string text;
    for (int key : keys) {
        if (key == 0) continue;
        if (!text.empty()) text += ' ';
        text += CatalogueText(key);
    }
    return text;
}

std::string QuantityCaption(const Quantity& quantity) {
    return JoinedCatalogueTexts(quantity.captionKeys);
}

std::string QuantityTitle(const Quantity& quantity, std::string_view studentName) {
    return JoinedCatalogueTexts(quantity.titleKeys) + "  " + std::string(studentName);
}

std::string_view ShortTag(const Quantity& quantity) {
    return quantity.tag.substr(1, quantity.tag.size() - 2);
}

const Quantity* FindQuantityByShortTag(std::string_view shortTag) {
    for (const Quantity& quantity : kQuantities) {
        if (ShortTag(quantity) == shortTag) return &quantity;
    }
    return nullptr;
}

const Quantity* FindQuantityByTag(std::string_view tag) {
    for (const Quantity& quantity : kQuantities) {
        if (quantity.tag == tag) return &quantity;
    }
    return nullptr;
}

std::string QuantityUnit(const Quantity& quantity) {
    return quantity.unitKey == 0 ? std::string() : CatalogueText(quantity.unitKey);
}

}  // namespace chart
