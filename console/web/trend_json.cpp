// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "catalogue.h"
#include "reactivity_texts.h"
#include "readout_table.h"
#include "trend_presets.h"
#include "trend_quantities.h"
#include "trend_texts.h"

namespace console {

namespace {

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The shortest of 15 or 17 significant digits that reads back as the same double; null for
// what JSON has no number for.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // 32 bytes hold the longest %.17g form, with its sign, point and a three-digit exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    // 0.1 already reads back from its 15-digit form "0.1"; only a double that needs more digits
    // than that is printed again with 17, which always reads back exactly.
    if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof text, "%.17g", value);
    for (char* c = text; *c != '\0'; ++c)
        if (*c == ',') *c = '.';  // a locale's decimal comma
    out += text;
}

// Only the first occurrence of mark is replaced; text without it comes back unchanged.
std::string Replaced(std::string text, std::string_view mark, const std::string& with) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

std::string QuantityName(std::size_t quantity) {
    // A balance trend has no readout row, so its name is the catalogue's template with %1 replaced
    // by the balance's own name.
    if (IsBalanceTrend(quantity))
        return Replaced(CatalogueText(texts::kBalanceTrendName), "%1",
                        CatalogueText(BalanceTrendNameKey(quantity)));
    std::string name;
    for (const int key : runfile::kReadouts[quantity].captionKeys) {
        // A zero key is an unused caption part; the others are joined by single spaces, so a row
        // whose keys are all zero gives an empty name.
        if (key == 0) continue;
        if (!name.empty()) name += ' ';
        name += CatalogueText(key);
    }
    return name;
}

std::string_view QuantityTag(std::size_t quantity) {
    if (IsBalanceTrend(quantity)) return BalanceTrendKey(quantity);
    const std::string_view tag = runfile::kReadouts[quantity].tag;  // "&Co& "
    // Drops the leading mark and the two trailing characters, so "&Co& " gives "Co"; every tag is
    // taken to be at least three characters long.
    return tag.substr(1, tag.size() - 3);
}

// Balance trends have no readout row to take decimals from, so all of them show this many.
constexpr int kBalanceDecimals = 3;

}  // namespace

std::string TrendPresetsJson() {
    std::string out = "{\"quantities\":[";
    // The index written here is the one the presets' quantities lists and the values arrays of
    // TrendPointsJson refer to.
    for (std::size_t q = 0; q < kTrendQuantityCount; ++q) {
        if (q > 0) out += ',';
        out += "{\"index\":" + std::to_string(q) + ",\"tag\":";
        AppendString(out, QuantityTag(q));
        out += ",\"name\":";
        AppendString(out, QuantityName(q));
        const int decimals = IsBalanceTrend(q) ? kBalanceDecimals : runfile::kReadouts[q].decimals;
        out += ",\"decimals\":" + std::to_string(decimals) + '}';
    }
    out += "],\"presets\":[";
    bool first = true;
    // TrendPresets() is walked as a range without an index, so the first flag decides where commas
    // go.
    for (const TrendPreset& preset : TrendPresets()) {
        out += first ? "{\"name\":" : ",{\"name\":";
        first = false;
        const std::string name = CatalogueText(preset.nameKey);
        AppendString(out, name);
        out += ",\"title\":";
        // The title is the catalogue's title template with the preset's name in place of %1.
        AppendString(out, Replaced(CatalogueText(texts::kTrendTitleOf), "%1", name));
        out += ",\"quantities\":[";
        for (std::size_t i = 0; i < preset.readouts.size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(preset.readouts[i]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

std::string TrendPointsJson(const TrendHistory& history, int since) {
    const int count = history.Count();
    // A negative since counts from 0, and one past count is cut back to count: with 10 points,
    // since 12 gives from 10, empty hours and values arrays, and previous is point 9.
    const int from = std::clamp(since, 0, count);
    std::string out = "{\"from\":" + std::to_string(from) + ",\"count\":" + std::to_string(count) +
                      ",\"ticks\":" + std::to_string(history.Ticks()) +
                      ",\"bucketPoints\":" + std::to_string(history.BucketPoints()) +
                      ",\"previous\":";
    if (from == 0) {
        out += "null";
    } else {
        // previous is the last point the page already holds, at from - 1: its hours first, then
        // one value per quantity in quantity order.
        const auto before = static_cast<std::size_t>(from - 1);
        out += '[';
        AppendNumber(out, history.Hours()[before]);
        for (std::size_t q = 0; q < kTrendQuantityCount; ++q) {
            out += ',';
            AppendNumber(out, history.Values(q)[before]);
        }
        out += ']';
    }
    out += ",\"hours\":[";
    // Every range has count - from entries, so hours and each quantity's values stay aligned index
    // for index.
    const auto appendRange = [&](const std::vector<double>& values) {
        for (int i = from; i < count; ++i) {
            if (i > from) out += ',';
            AppendNumber(out, values[static_cast<std::size_t>(i)]);
        }
    };
    appendRange(history.Hours());
    out += "],\"values\":[";
    for (std::size_t q = 0; q < kTrendQuantityCount; ++q) {
        out += q > 0 ? ",[" : "[";
        appendRange(history.Values(q));
        out += ']';
    }
    out += "]}";
    return out;
}

}  // namespace console
