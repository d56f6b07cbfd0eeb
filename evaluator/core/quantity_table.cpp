/*
 * Holds the fixed table of 28 quantities and the lookups over it. A row is found by its whole tag
 * or by the tag without its first and last character, and its caption, title and unit are built
 * from the catalogue texts its keys name. Caption and title both go through JoinedCatalogueTexts,
 * so a zero key adds nothing, and the title also gets the student name after two blanks. The
 * lookups scan the table in its order and return a pointer into the constant namespace-scope
 * array, so the pointer stays valid for the whole run.
 */
#include "quantity_table.h"

#include "catalogue.h"

namespace evalcore {

namespace {
using enum QuantityMenu;
}

// clang-format off
const std::array<Quantity, 28> kQuantities = {{
    {"Kontrollrud1", "Kontroll rud", {302, 0}, {302, 0}, "&Co&", 100, Primary, 763},
    {"Brkoncentrci1", "Bór koncentráció", {304, 0}, {304, 0}, "&Bo&", 10, Primary, 0},
    {"Reaktivits1", "Reaktivitás", {311, 0}, {311, 0}, "&RR&", 0, Primary, 0},
    {"Neutronfluxus1", "Neutronfluxus", {313, 0}, {313, 0}, "&FL&", -100000, Primary, 0},
    {"Urnkoncentrci1", "Urán koncentráció", {305, 0}, {305, 0}, "&Ur&", 100, Primary, 763},
    {"Xenontartalom1", "Xenon tartalom", {306, 0}, {306, 0}, "&Xe&", 5330, Primary, 0},
    {"Hteljestmny1", "Hőteljesítmény", {307, 0}, {307, 0}, "&WW&", 1375, Primary, 761},
    {"Primervzforgalom1", "Primer vízforgalom", {314, 310}, {314, 310}, "&PV&", 8800, Primary, 762},
    {"Primervzgztartalma1", "Primervíz gőztartalma", {314, 308}, {314, 308}, "&PG&", 100, Primary, 763},
    {"Primervzbejvhmrsklete1", "Primervíz bejövő hőmérséklete", {314, 323}, {314, 323}, "&T1&", 275, Primary, 760},
    {"Primeervzkimenhmrsklete1", "Primervíz kimenő hőmérséklete", {314, 328}, {314, 328}, "&T2&", 300, Primary, 760},
    {"Hmrskletemelkeds1", "Hőmérséklet emelkedés", {303, 0}, {314, 303}, "&DT&", 30, Primary, 760},
    {"Elvittteljestmny1", "Elvitt teljesítmény", {314, 329}, {314, 329}, "&Q1&", 1375, Primary, 761},
    {"Szekundervzbejvhmrsklete1", "Szekundervíz bejövő hőmérséklete", {315, 323}, {315, 323}, "&T3&", 40, Secondary, 760},
    {"Szekundervzkimenhmrsklete1", "Szekundervíz kimenő hőmérséklete", {315, 328}, {315, 328}, "&T4&", 275, Secondary, 760},
    {"Szekundervzgztartalma1", "Szekundervíz gőztartalma", {315, 308}, {315, 308}, "&SG&", 100, Secondary, 763},
    {"Iturbinavzforgalma1", "I. turbina vízforgalma", {337, 0}, {315, 337}, "&SV1&", 250, Secondary, 762},
    {"IIturbinavzforgalma1", "II. turbina vízforgalma", {339, 0}, {315, 339}, "&SV2&", 250, Secondary, 762},
    {"Elvitth1", "Elvitt hő", {329, 0}, {315, 329}, "&Q2&", 250, Secondary, 761},
    {"Terciervzbejvhmrsklete1", "Tercier víz bejövő hőmérséklete", {316, 323}, {316, 323}, "&T5&", 25, Tertiary, 760},
    {"Terciervzkimenhmrsklete1", "Terciervíz kimenő hőmérséklete", {316, 328}, {316, 328}, "&T6&", 25, Tertiary, 760},
    {"Terciervzforgalom1", "Tercier vízforgalom", {316, 352}, {316, 310}, "&V3&", -10000, Tertiary, 762},
    {"Terciervzltalelvitth1", "Terciervíz által elvitt hő", {316, 329}, {316, 329}, "&Q3&", 1000, Tertiary, 761},
    {"Igenertorteljestmnye1", "I.generátor teljesítménye", {371, 0}, {371, 0}, "&G1&", 240, Electric, 761},
    {"IIgenertorteljestmnye1", "II. generátor teljesítménye", {372, 0}, {372, 0}, "&G2&", 240, Electric, 761},
    {"sszteljestmny1", "Összteljesítmény", {363, 0}, {363, 0}, "&EL&", 480, Electric, 761},
    {"Hatsfok1", "Hatásfok", {364, 0}, {364, 0}, "&HAT&", 30, Electric, 763},
    {"Megtermeltsszenergia1", "Megtermelt összenergia", {340, 0}, {340, 0}, "&GWS&", 3000, Electric, 764},
}};
// clang-format on

std::string JoinedCatalogueTexts(const std::array<int, 2>& keys) {
    std::string text;
    // Skips zero keys and puts a blank only between two texts. {314, 310} gives text 314, a blank
    // and text 310; {302, 0} gives text 302 alone; {0, 0} gives an empty text.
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
    // Two blanks separate the joined texts from the name; an empty name leaves the two blanks at
    // the end.
    return JoinedCatalogueTexts(quantity.titleKeys) + "  " + std::string(studentName);
}

std::string_view ShortTag(const Quantity& quantity) {
    // Drops the first and last character, so "&Co&" gives "Co" and "&SV1&" gives "SV1". Every tag
    // in kQuantities has both enclosing characters.
    return quantity.tag.substr(1, quantity.tag.size() - 2);
}

const Quantity* FindQuantityByShortTag(std::string_view shortTag) {
    // Exact, case-sensitive match in table order; the first matching row is returned, and nullptr
    // when none matches. "co" does not find "&Co&".
    for (const Quantity& quantity : kQuantities) {
        if (ShortTag(quantity) == shortTag) return &quantity;
    }
    return nullptr;
}

const Quantity* FindQuantityByTag(std::string_view tag) {
    // Compares the whole tag with its '&' characters, so "Co" is not found here, only through
    // FindQuantityByShortTag.
    for (const Quantity& quantity : kQuantities) {
        if (quantity.tag == tag) return &quantity;
    }
    return nullptr;
}

std::string QuantityUnit(const Quantity& quantity) {
    // A zero unit key gives an empty text without a catalogue lookup.
    return quantity.unitKey == 0 ? std::string() : CatalogueText(quantity.unitKey);
}

}  // namespace evalcore
