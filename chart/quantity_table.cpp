// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantity_table.h"

#include "catalogue.h"
#include "readout_table.h"

namespace chart {

namespace {

// Copies the menu entry's fields and the readout's keys, with its tag passed through ReaderTag.
constexpr Quantity QuantityOf(const runfile::Readout& r) {
    const runfile::MenuEntry& e = r.menuEntry;
    return {e.itemName,  e.designCaption, r.captionKeys, r.titleKeys, runfile::ReaderTag(r.tag),
            e.reference, e.menu,          e.unitKey};
}

// The readouts ordered by menu, then by place in it.
constexpr std::array<Quantity, runfile::kReadouts.size()> InMenuOrder() {
    std::array<Quantity, runfile::kReadouts.size()> quantities{};
    std::size_t next = 0;
    // Each readout takes one slot at most, at its own menu and place; a readout in none of these
    // four menus, or placed outside 1 .. kReadouts.size(), gets none, leaving default Quantity
    // slots at the end.
    for (const QuantityMenu menu : {QuantityMenu::Primary, QuantityMenu::Secondary,
                                    QuantityMenu::Tertiary, QuantityMenu::Electric}) {
        for (int place = 1; place <= static_cast<int>(runfile::kReadouts.size()); ++place) {
            for (const runfile::Readout& readout : runfile::kReadouts)
                if (readout.menuEntry.menu == menu && readout.menuEntry.place == place)
                    quantities[next++] = QuantityOf(readout);
        }
    }
    return quantities;
}

}  // namespace

// Built at compile time from runfile::kReadouts.
constexpr std::array<Quantity, runfile::kReadouts.size()> kQuantities = InMenuOrder();

std::string JoinedCatalogueTexts(const std::array<int, 2>& keys) {
    std::string text;
    for (int key : keys) {
        // Key 0 stands for no text and is skipped; the texts that remain are joined with a single
        // blank.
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
    // Two blanks always separate the title from the name, even when the title is empty.
    return JoinedCatalogueTexts(quantity.titleKeys) + "  " + std::string(studentName);
}

std::string_view ShortTag(const Quantity& quantity) {
    // Drops the tag's first and last characters, so a tag of n characters gives the n - 2 between
    // them; the tag must be at least two characters long.
    return quantity.tag.substr(1, quantity.tag.size() - 2);
}

// Linear search in menu order: the first match wins, and null comes back when nothing matches.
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
    // Unit key 0 means no unit and gives an empty string.
    return quantity.unitKey == 0 ? std::string() : CatalogueText(quantity.unitKey);
}

}  // namespace chart
