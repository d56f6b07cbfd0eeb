// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_format.h"

#include "run_file_format.h"

namespace evalcore {

// Only "hu", "c" and "en" are known; any other name gives nullopt, which the caller has to turn
// into an error.
std::optional<NumberLocale> ParseNumberLocale(std::string_view name) {
    if (name == "hu") return NumberLocale::Hungarian;
    if (name == "c" || name == "en") return NumberLocale::C;
    return std::nullopt;
}

NumberLocale NumberLocaleOf(Language language) {
    // The choice rests on the interface language's decimal mark alone: ',' gives the Hungarian
    // format, any other mark gives C.
    return RowOf(language).decimalMark == ',' ? NumberLocale::Hungarian : NumberLocale::C;
}

char CsvSeparator(NumberLocale locale) {
    return locale == NumberLocale::Hungarian ? ';' : ',';
}

std::string LocaleNumber(std::string_view numberText, NumberLocale locale) {
    std::string text(numberText);
    if (locale == NumberLocale::Hungarian) {
        // Only the decimal point changes: "1234.5" becomes "1234,5", and no digit grouping is
        // added.
        for (char& c : text)
            if (c == '.') c = ',';
    }
    return text;
}

std::string FormatNumber(double value, int decimals, NumberLocale locale) {
    return LocaleNumber(runfile::FormatFixed(value, 0, decimals), locale);
}

std::string CsvText(std::string_view text, NumberLocale locale) {
    std::string cell;
    // The apostrophe goes in before the quoting check, so "=1+1" becomes "'=1+1", and it ends up
    // inside the quotes when the cell needs them.
    if (!text.empty() && std::string_view("=+-@\t").find(text.front()) != std::string_view::npos)
        cell += '\'';
    cell += text;
    const char separator = CsvSeparator(locale);
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
        return cell;
    }
    std::string quoted = "\"";
    for (char c : cell) {
        // A quote inside the cell is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvRow(const std::vector<std::string>& cells, NumberLocale locale) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += CsvSeparator(locale);
        // No escaping happens here, so each cell must already be a CsvText or FormatNumber result.
        row += cells[i];
    }
    return row + "\r\n";
}

}  // namespace evalcore
