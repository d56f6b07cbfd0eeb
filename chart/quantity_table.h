// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorded quantities a chart can draw, in the evaluator's menu order: the readout table's
// rows (readout_table.h) sorted by menu and place, with the facts a chart needs.
#include <array>
#include <string>
#include <string_view>

#include "readout_table.h"

namespace chart {

using runfile::QuantityMenu;

struct Quantity {
    std::string_view itemName;       // menu item component name, e.g. "Kontrollrud1"
    std::string_view designCaption;  // caption before the catalogue is applied
    std::array<int, 2> captionKeys;  // catalogue numbers of the menu caption; 0 = unused
    std::array<int, 2> titleKeys;    // catalogue numbers that start the curve title; 0 = unused
    std::string_view tag;            // reader form of the run-file tag, e.g. "&Co&"
    double reference;                // level of the red dotted reference line
    QuantityMenu menu;
    int unitKey;  // catalogue number of the unit its values are read in; 0 = none
};

// Every readout once, in menu order (primary, secondary, tertiary, electric; by place in each).
extern const std::array<Quantity, runfile::kReadouts.size()> kQuantities;

// Catalogue texts of the keys joined with one blank.
std::string JoinedCatalogueTexts(const std::array<int, 2>& keys);

// Menu caption of the quantity (from the catalogue).
std::string QuantityCaption(const Quantity& quantity);

// Curve window title: the title keys' texts, two blanks, the student name.
std::string QuantityTitle(const Quantity& quantity, std::string_view studentName);

// The tag as written between the ampersands ("&WW&" -> "WW").
std::string_view ShortTag(const Quantity& quantity);

// The quantity whose short tag is exactly shortTag ("WW", "SV1", "HAT"); nullptr if none.
const Quantity* FindQuantityByShortTag(std::string_view shortTag);

// The quantity that reads tag (reader form, "&WW&"); nullptr if none.
const Quantity* FindQuantityByTag(std::string_view tag);

// The unit of the quantity's values from the catalogue ("MW"); empty for none.
std::string QuantityUnit(const Quantity& quantity);

}  // namespace chart

// The evaluator's names for these, from before they were shared.
namespace evalcore {
using chart::FindQuantityByShortTag;
using chart::FindQuantityByTag;
using chart::JoinedCatalogueTexts;
using chart::kQuantities;
using chart::Quantity;
using chart::QuantityCaption;
using chart::QuantityMenu;
using chart::QuantityTitle;
using chart::QuantityUnit;
using chart::ShortTag;
}  // namespace evalcore
