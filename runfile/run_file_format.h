// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line kinds of a run file and the exact text of every value (shared by writer and reader).
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace runfile {

inline constexpr std::string_view kHeaderLine = "#~~~ZAV-II~~~#";
inline constexpr std::string_view kSeparatorLine = "&--------------------------------------&";
inline constexpr std::string_view kTimeTag = "&IDO&";     // reader form of "&IDO& "
inline constexpr std::string_view kMessageTag = "&MSG&";  // followed directly by the text
inline constexpr std::string_view kEnergyTag = "&SCW& ";
inline constexpr std::string_view kScoreTag = "&SCO& ";
// An exercise's objective in the end block: "&CEL& " + its text + "|1" (met) or "|0" (not met).
inline constexpr std::string_view kObjectiveTag = "&CEL& ";

// One recorded quantity: tag as written ("&Co& ", ending in one blank), field width, decimals.
struct ValueTag {
    std::string_view tag;
    int width;
    int decimals;
};

// The value lines of a tick record, in record order (Co, Bo, Ur, ... HAT, GWS): the record
// columns of the readout table (readout_table.h), for code that knows nothing of the plant.
extern const std::span<const ValueTag> kValueTags;

// Penalty tags as written ("&HWO& " ... "&HEL& "), index = penalty counter 0..13.
extern const std::array<std::string_view, 14> kPenaltyTags;

// Reader form of a tag: the tag as written without its trailing blank ("&Co& " -> "&Co&").
constexpr std::string_view ReaderTag(std::string_view tagAsWritten) {
    if (!tagAsWritten.empty() && tagAsWritten.back() == ' ') tagAsWritten.remove_suffix(1);
    return tagAsWritten;
}

// Fixed point as C's "%*.*f": D decimals, '.' whatever the locale, '-' for negatives (so -0.001
// with 2 decimals is "-0.00"), leading blanks up to W characters, longer when needed.
std::string FormatFixed(double value, int width, int decimals);

// Shortest general form with up to 15 significant digits: 460 -> "460", 230.5 -> "230.5".
std::string FormatGeneral(double value);

}  // namespace runfile
