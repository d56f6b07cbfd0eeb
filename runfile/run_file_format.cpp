// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_format.h"

#include <algorithm>

#include "number_text.h"
#include "readout_table.h"

namespace runfile {

namespace {

// Copies tag, width and decimals from each readout row, so the record columns keep the table's
// order and count.
constexpr std::array<ValueTag, kReadouts.size()> RecordColumns() {
    std::array<ValueTag, kReadouts.size()> tags{};
    for (std::size_t i = 0; i < kReadouts.size(); ++i)
        tags[i] = {kReadouts[i].tag, kReadouts[i].width, kReadouts[i].decimals};
    return tags;
}

constexpr std::array<ValueTag, kReadouts.size()> kRecordColumns = RecordColumns();

}  // namespace

// The span views the static array above, so it stays valid for the whole program.
const std::span<const ValueTag> kValueTags = kRecordColumns;

// The position in this array is the penalty counter's number.
const std::array<std::string_view, 14> kPenaltyTags = {
    "&HWO& ", "&HXE& ", "&HT1& ", "&HT2& ", "&HDT& ", "&HPG& ", "&HT3& ",
    "&HT4& ", "&HQ2& ", "&HT6& ", "&HQ3& ", "&HG1& ", "&HG2& ", "&HEL& ",
};

std::string FormatFixed(double value, int width, int decimals) {
    // As printf converts in the C locale, whatever locale the process runs in.
    decimals = std::clamp(decimals, 0, 30);
    const std::string text = numbertext::Fixed(value, decimals);
    // Pads only when the text is shorter than the width: width 5 turns "3.14" into " 3.14", and
    // longer text is never cut.
    const std::size_t padding =
        width > static_cast<int>(text.size()) ? static_cast<std::size_t>(width) - text.size() : 0;
    std::string out(padding, ' ');
    out += text;
    return out;
}

std::string FormatGeneral(double value) {
    // Up to 15 significant digits, so stored limits print back without noise digits.
    return numbertext::General(value, 15);
}

}  // namespace runfile
