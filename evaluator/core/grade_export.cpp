#include "grade_export.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "catalogue.h"
#include "output_file.h"
#include "run_file_format.h"

namespace evalcore {

namespace {

constexpr int kRefusedHeading = 922;
constexpr int kPageTitle = 921;
constexpr int kThermalPowerCaption = 307;
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 60;

// Cells whose texts are numbers stay unquoted; names and marks are text cells.
std::string CsvCell(const GradeCell& cell, NumberLocale locale) {
    return cell.number ? cell.text : CsvText(cell.text, locale);
}

std::string Coordinate(double value) {
    return runfile::FormatFixed(value, 0, 1);
}

}  // namespace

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
    if (grades.refused.empty()) return;
    out << "\r\n" << CsvRow({CsvText(CatalogueText(kRefusedHeading), locale)}, locale);
    for (const RefusedFile& file : grades.refused)
        out << CsvRow({CsvText(file.path, locale), CsvText(file.reason, locale)}, locale);
}

std::string ThermalPowerSvg(const GradeRow& row, int width, int height) {
    const RunTable& table = *row.table;
    const int quantity = RunTable::QuantityIndex("&WW&");
    std::vector<std::pair<double, double>> points;  // hours, MW
    for (int point = 0; point < table.PointCount(quantity); ++point) {
        const int record = table.Record(quantity, point);
        if (record < row.summary.firstRecord) continue;
        if (record >= row.summary.endRecord) break;
        points.emplace_back(table.Hours(quantity, point), table.Value(quantity, point));
    }
    double t0 = points.empty() ? 0 : points.front().first, t1 = t0, low = 0, high = 0;
    for (const auto& [hours, value] : points) {
        t0 = std::min(t0, hours);
        t1 = std::max(t1, hours);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    if (high <= low) high = low + 1;
    const double span = t1 > t0 ? t1 - t0 : 1;
    // Lowest and highest value of each pixel column, in time order of the columns.
    std::vector<double> columnLow(static_cast<std::size_t>(width),
                                  std::numeric_limits<double>::infinity());
    std::vector<double> columnHigh(static_cast<std::size_t>(width),
                                   -std::numeric_limits<double>::infinity());
    for (const auto& [hours, value] : points) {
        const auto x = static_cast<std::size_t>(
            std::clamp((hours - t0) / span * (width - 1), 0.0, double(width - 1)));
        columnLow[x] = std::min(columnLow[x], value);
        columnHigh[x] = std::max(columnHigh[x], value);
    }
    const auto y = [&](double value) { return (high - value) / (high - low) * (height - 1); };
    std::string line;
    for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(x);
        if (columnLow[i] > columnHigh[i]) continue;
        line += Coordinate(x) + ',' + Coordinate(y(columnHigh[i])) + ' ';
        if (columnLow[i] < columnHigh[i]) {
            line += Coordinate(x) + ',' + Coordinate(y(columnLow[i])) + ' ';
        }
    }
    if (!line.empty()) line.pop_back();
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + ' ' + h + "\"><rect width=\"" + w + "\" height=\"" + h +
           "\" fill=\"#fff\" stroke=\"#999\"/><polyline fill=\"none\" stroke=\"#c00\" "
           "stroke-width=\"1\" points=\"" +
           line + "\"/></svg>";
}

void WriteGradesHtml(const ClassGrades& grades, NumberLocale locale, std::ostream& out,
                     bool withPictures) {
    const std::string title = HtmlEscaped(CatalogueText(kPageTitle));
    out << "<!DOCTYPE html>\n<html lang=\"hu\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>"
        << title
        << "</title>\n<style>\n"
           "body { font-family: Arial, sans-serif; font-size: 10pt; }\n"
           "table { border-collapse: collapse; }\n"
           "th, td { border: 1px solid #999; padding: 2px 4px; }\n"
           "td.n { text-align: right; }\n"
           "th { background: #eee; }\n"
           "</style>\n</head>\n<body>\n<h1>"
        << title << "</h1>\n<table>\n<tr>";
    for (int column = 0; column < kGradeColumnCount; ++column)
        out << "<th>" << HtmlEscaped(GradeHeading(column)) << "</th>";
    if (withPictures) out << "<th>" << HtmlEscaped(CatalogueText(kThermalPowerCaption)) << "</th>";
    out << "</tr>\n";
    for (const GradeRow& row : grades.rows) {
        out << "<tr>";
        for (int column = 0; column < kGradeColumnCount; ++column) {
            const GradeCell cell = GradeCellOf(row, column, locale);
            out << (cell.number ? "<td class=\"n\">" : "<td>") << HtmlEscaped(cell.text) << "</td>";
        }
        if (withPictures)
            out << "<td>" << ThermalPowerSvg(row, kPictureWidth, kPictureHeight) << "</td>";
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

std::string SaveGradesFile(const ClassGrades& grades, const std::string& path, bool html) {
    return WriteOutputFile(path, [&](QIODevice& device) {
        DeviceStreamBuf buffer(device);
        std::ostream file(&buffer);
        if (html) {
            WriteGradesHtml(grades, NumberLocale::Hungarian, file);
        } else {
            WriteGradesCsv(grades, NumberLocale::Hungarian, file);
        }
        return static_cast<bool>(file.flush());
    });
}

}  // namespace evalcore
