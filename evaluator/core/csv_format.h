// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cells of the CSV files a spreadsheet opens: separators and decimal points for a locale,
// quoting, and texts that a spreadsheet would otherwise take for a formula.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language.h"

namespace evalcore {

// hu: ';' between cells and ',' before the decimals (what a Hungarian-locale spreadsheet
// expects); c: ',' and '.'.
enum class NumberLocale { Hungarian, C };

std::optional<NumberLocale> ParseNumberLocale(std::string_view name);  // "hu", "c" or "en"
// The number format of an interface language: hu for Hungarian, c for English.
NumberLocale NumberLocaleOf(Language language);
char CsvSeparator(NumberLocale locale);

// A number text as written with '.', with the locale's decimal point.
std::string LocaleNumber(std::string_view numberText, NumberLocale locale);
// value with the given decimals and the locale's decimal point.
std::string FormatNumber(double value, int decimals, NumberLocale locale);

// A text cell: quoted when it holds the separator, a quote or a line end; a text that starts
// like a formula (=, +, -, @, tab) gets a leading apostrophe, so a name like "=1+1" stays text.
std::string CsvText(std::string_view text, NumberLocale locale);

// The cells joined with the locale's separator, ending in CR LF (as RFC 4180 has it).
std::string CsvRow(const std::vector<std::string>& cells, NumberLocale locale);

// UTF-8 byte order mark: written first in hu files so a spreadsheet reads the accents right.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace evalcore
