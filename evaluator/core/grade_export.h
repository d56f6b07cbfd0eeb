// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class grade table written out: CSV for a spreadsheet, or one self-contained HTML page
// (inline CSS, no scripts) with a small thermal-power curve of each run.
#include <ostream>
#include <string>

#include "class_grades.h"
#include "csv_format.h"

namespace evalcore {

// The heading row, one row per run, then, after an empty row, the refused files with their
// reasons. hu files start with the UTF-8 byte order mark.
void WriteGradesCsv(const ClassGrades& grades, NumberLocale locale, std::ostream& out);

// The page: the table, the refused files, and one picture per run (an inline SVG) unless
// withPictures is false (the printout, whose text renderer draws no SVG).
void WriteGradesHtml(const ClassGrades& grades, NumberLocale locale, std::ostream& out,
                     bool withPictures = true);

// The value range the small pictures share: from the lowest value (0 at most) to the highest.
struct PowerScale {
    double low = 0, high = 0;
};
PowerScale ThermalPowerScale(const std::vector<GradeRow>& rows);

// The thermal power of the row's run as an SVG polyline width x height, drawn from the lowest
// and highest point of each pixel column on the given scale (by default the run's own), with
// the scale's ends as small labels; only the frame for a run without thermal power.
std::string ThermalPowerSvg(const GradeRow& row, int width, int height);
std::string ThermalPowerSvg(const GradeRow& row, int width, int height, PowerScale scale);

// Writes the table into path as HTML (html) or CSV, numbers as locale says, complete or not at
// all (output_file.h). Returns why it could not be written, or an empty text.
std::string SaveGradesFile(const ClassGrades& grades, const std::string& path, bool html,
                           NumberLocale locale);

// text with &, <, >, " and ' written as HTML entities.
std::string HtmlEscaped(std::string_view text);

}  // namespace evalcore
