// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class grade table on paper: landscape, the chosen columns, the heading row on every page,
// every cell on one line (a number is never broken), and page numbers.
#include <QPagedPaintDevice>
#include <vector>

#include "class_grades.h"
#include "csv_format.h"

namespace evalcore {

// The columns a printout shows unless the teacher chooses others: operator, file, run,
// duration (days, hours), energy, ending, score, penalty points, emergency shutdowns and the
// objectives (set, met).
std::vector<int> DefaultPrintedGradeColumns();

// Prints the rows (then the refused files) onto device, its pages turned to landscape. The
// font shrinks (down to 6 pt) until the columns fit the page's width; a text cell wider than a
// third of the page is cut with an ellipsis, numbers never. Returns the number of pages.
int PrintGradeTable(const ClassGrades& grades, const std::vector<int>& columns, NumberLocale locale,
                    QPagedPaintDevice& device);

}  // namespace evalcore
