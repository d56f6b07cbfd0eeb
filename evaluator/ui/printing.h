// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printouts: the curve windows of the frame's client area and the log and score table.
#include <string>
#include <utility>
#include <vector>

class QFont;
class QMdiArea;
class QPrinter;
class QWidget;

// Makes sure the next printout has somewhere to go (NextPrintTarget): a PDF file chosen in the
// printer setup takes the first printout after it, then every printout asks for its PDF file,
// proposing a name no file has yet; without a PDF file, the installed printer, or, with none,
// a PDF file the operator picks. lastPrintedFile is the file the previous printout went to and
// is updated. False when the operator cancels.
bool ChoosePrintTarget(QPrinter& printer, QWidget* parent, std::string& lastPrintedFile);

// Landscape, whatever the printout before: the client area on one page as vector drawing,
// stretched from the page's top-left corner keeping its proportions. Each shown curve window is
// drawn where it stands, bottom window first, its chart with chartFont and its cursors; lines and
// text stay lines and text. Minimised windows are left out.
void PrintCurves(QPrinter& printer, const QMdiArea& area, const QFont& chartFont);

// Portrait, Arial 10: the file name caption, the heading, then the table rows, laid out by
// TablePrintout at 96 units an inch scaled to the printer, on as many pages as they take. Every
// page repeats the captions and the first row (the column headings) and is numbered.
void PrintTable(QPrinter& printer, const std::string& filenameCaption, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& rows);
