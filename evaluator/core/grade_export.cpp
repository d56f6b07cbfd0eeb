// SPDX-License-Identifier: GPL-3.0-or-later
#include "grade_export.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "catalogue.h"
#include "language.h"
#include "output_file.h"
#include "run_file_format.h"

namespace evalcore {

namespace {

constexpr int kRefusedHeading = 922;
constexpr int kPageTitle = 921;
constexpr int kThermalPowerCaption = 307;
// The size of each run's picture on the HTML page, in SVG units.
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 60;

// Cells whose texts are numbers stay unquoted; names and marks are text cells.
std::string CsvCell(const GradeCell& cell, NumberLocale locale) {
    // Cells with a numeric value are written as their text, unchanged.
    return cell.number ? cell.text : CsvText(cell.text, locale);
}

std::string Coordinate(double value) {
    return runfile::FormatFixed(value, 0, 1);
}

}  // namespace

// Works byte by byte, so UTF-8 multibyte sequences pass through untouched, since none of their
// bytes equals these ASCII characters. The reserve is only a lower bound.
std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void WriteGradesCsv(const ClassGrades& grades, NumberLocale locale, std::ostream& out) {
    // Only the Hungarian locale gets the byte order mark.
    if (locale == NumberLocale::Hungarian) out << kUtf8Mark;
    std::vector<std::string> cells;
    for (int column = 0; column < kGradeColumnCount; ++column)
        cells.push_back(CsvText(GradeHeading(column), locale));
    out << CsvRow(cells, locale);
    for (const GradeRow& row : grades.rows) {
        cells.clear();
        for (int column = 0; column < kGradeColumnCount; ++column)
            cells.push_back(CsvCell(GradeCellOf(row, column, locale), locale));
        out << CsvRow(cells, locale);
    }
    // Without refused files there is neither the blank separating row nor the section.
    if (grades.refused.empty()) return;
    out << "\r\n" << CsvRow({CsvText(CatalogueText(kRefusedHeading), locale)}, locale);
    for (const RefusedFile& file : grades.refused)
        out << CsvRow({CsvText(file.path, locale), CsvText(file.reason, locale)}, locale);
}

PowerScale ThermalPowerScale(const std::vector<GradeRow>& rows) {
    // Starts from 0..0, so low never rises above 0 and high never falls below 0.
    PowerScale scale;
    for (const GradeRow& row : rows) {
        const PowerOutline& outline = row.summary.thermalPower;
        for (std::size_t c = 0; c < outline.low.size(); ++c) {
            // A column whose low exceeds its high holds no data and is skipped.
            if (outline.low[c] > outline.high[c]) continue;
            scale.low = std::min(scale.low, double(outline.low[c]));
            scale.high = std::max(scale.high, double(outline.high[c]));
        }
    }
    // Keeps high - low positive for the division in ThermalPowerSvg: with no data at all, the
    // scale becomes 0..1.
    if (scale.high <= scale.low) scale.high = scale.low + 1;
    return scale;
}

std::string ThermalPowerSvg(const GradeRow& row, int width, int height) {
    return ThermalPowerSvg(row, width, height, ThermalPowerScale({row}));
}

std::string ThermalPowerSvg(const GradeRow& row, int width, int height, PowerScale scale) {
    const PowerOutline& outline = row.summary.thermalPower;
    const double low = scale.low, high = scale.high;
    // Lowest and highest value of each pixel column, from the outline's columns it covers.
    std::vector<double> columnLow(static_cast<std::size_t>(width),
                                  std::numeric_limits<double>::infinity());
    std::vector<double> columnHigh(static_cast<std::size_t>(width),
                                   -std::numeric_limits<double>::infinity());
    for (std::size_t c = 0; c < outline.low.size(); ++c) {
        if (outline.low[c] > outline.high[c]) continue;
        // Maps outline columns proportionally onto pixel columns, always below width. For example,
        // 480 columns onto 240 pixels: c = 0 and 1 go to 0, and c = 479 goes to 239.
        const auto x =
            static_cast<std::size_t>(c * static_cast<std::size_t>(width) / outline.low.size());
        columnLow[x] = std::min(columnLow[x], double(outline.low[c]));
        columnHigh[x] = std::max(columnHigh[x], double(outline.high[c]));
    }
    // Maps high to y = 0 (top) and low to y = height - 1. For example, on a scale of 0..1000 with
    // height 60, a value of 500 gives 29.5.
    const auto y = [&](double value) { return (high - value) / (high - low) * (height - 1); };
    std::string line;
    for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(x);
        if (columnLow[i] > columnHigh[i]) continue;
        // Each pixel column contributes a vertical stroke from its highest to its lowest value, or
        // a single point when the two are equal. The polyline joins consecutive columns, so a gap
        // is bridged by a straight segment.
        line += Coordinate(x) + ',' + Coordinate(y(columnHigh[i])) + ' ';
        if (columnLow[i] < columnHigh[i]) {
            line += Coordinate(x) + ',' + Coordinate(y(columnLow[i])) + ' ';
        }
    }
    // Drops the trailing blank. With no data the points attribute stays empty, and only the frame
    // and labels are drawn.
    if (!line.empty()) line.pop_back();
    const std::string w = std::to_string(width), h = std::to_string(height);
    // The labels show the scale's ends rounded to whole numbers, high with " MW" at the top and
    // low at the bottom.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h + "\"><rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"#fff\" stroke=\"#999\"/><polyline fill=\"none\" stroke=\"#c00\" "
           "stroke-width=\"1\" points=\"" +
           line + "\"/><text x=\"2\" y=\"9\" font-size=\"8\" fill=\"#555\">" +
           std::to_string(std::llround(high)) + " MW</text><text x=\"2\" y=\"" +
           std::to_string(height - 2) + "\" font-size=\"8\" fill=\"#555\">" +
           std::to_string(std::llround(low)) + "</text></svg>";
}

void WriteGradesHtml(const ClassGrades& grades, NumberLocale locale, std::ostream& out,
                     bool withPictures) {
    const std::string title = HtmlEscaped(CatalogueText(kPageTitle));
    out << "<!DOCTYPE html>\n<html lang=\"" << LanguageCode(CurrentLanguage())
        << "\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" << title
        << "</title>\n<style>\n"
           "body { font-family: Arial, sans-serif; font-size: 10pt; }\n"
           "table { border-collapse: collapse; }\n"
           "th, td { border: 1px solid #999; padding: 2px 4px; }\n"
           "td.n { text-align: right; }\n"
           "th { background: #eee; }\n"
           "</style>\n</head>\n<body>\n<h1>"
        << title << "</h1>\n<table>\n<tr>";
    // The pictures stand beside the names, all on one scale, so their heights compare.
    constexpr int kPictureAfter = static_cast<int>(GradeColumn::File);
    // Computed over all rows whether or not pictures are drawn.
    const PowerScale scale = ThermalPowerScale(grades.rows);
    for (int column = 0; column < kGradeColumnCount; ++column) {
        out << "<th>" << HtmlEscaped(GradeHeading(column)) << "</th>";
        // The same condition in the heading row and in each data row keeps the extra picture
        // column aligned.
        if (withPictures && column == kPictureAfter)
            out << "<th>" << HtmlEscaped(CatalogueText(kThermalPowerCaption)) << "</th>";
    }
    out << "</tr>\n";
    for (const GradeRow& row : grades.rows) {
        out << "<tr>";
        for (int column = 0; column < kGradeColumnCount; ++column) {
            const GradeCell cell = GradeCellOf(row, column, locale);
            // Numeric cells get class "n", which the page's CSS right-aligns.
            out << (cell.number ? "<td class=\"n\">" : "<td>") << HtmlEscaped(cell.text) << "</td>";
            if (withPictures && column == kPictureAfter)
                out << "<td>" << ThermalPowerSvg(row, kPictureWidth, kPictureHeight, scale)
                    << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
    if (!grades.refused.empty()) {
        out << "<h2>" << HtmlEscaped(CatalogueText(kRefusedHeading)) << "</h2>\n<ul>\n";
        for (const RefusedFile& file : grades.refused) {
            out << "<li>" << HtmlEscaped(file.path) << ": " << HtmlEscaped(file.reason)
                << "</li>\n";
        }
        out << "</ul>\n";
    }
    out << "</body>\n</html>\n";
}

std::string SaveGradesFile(const ClassGrades& grades, const std::string& path, bool html,
                           NumberLocale locale) {
    // The lambda writes through a stream over the device. flush() returns the stream, whose bool
    // value is false if any write or the flush failed, and WriteOutputFile is told so.
    return WriteOutputFile(path, [&](QIODevice& device) {
        DeviceStreamBuf buffer(device);
        std::ostream file(&buffer);
        if (html) {
            WriteGradesHtml(grades, locale, file);
        } else {
            WriteGradesCsv(grades, locale, file);
        }
        return static_cast<bool>(file.flush());
    });
}

}  // namespace evalcore
