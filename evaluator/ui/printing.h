// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two printouts: the picture of the frame's client area and the log and score table.
#include <QImage>
#include <string>
#include <utility>
#include <vector>

class QMdiArea;
class QPrinter;
class QWidget;

// Makes sure the next printout has somewhere to go (NextPrintTarget): a PDF file chosen in the
// printer setup takes the first printout after it, then every printout asks for its PDF file,
// proposing a name no file has yet; without a PDF file, the installed printer, or, with none,
// a PDF file the operator picks. lastPrintedFile is the file the previous printout went to and
// is updated. False when the operator cancels.
bool ChoosePrintTarget(QPrinter& printer, QWidget* parent, std::string& lastPrintedFile);

// What the operator sees in the frame's client area: background and visible child windows.
QImage ClientAreaPicture(QMdiArea* area);

// Stretches the picture onto one page from its top-left corner, keeping its proportions.
void PrintPicture(QPrinter& printer, const QImage& picture);

// Portrait, Arial 10: the file name caption, the heading, then the table rows, laid out by
// TablePrintout at 96 units an inch scaled to the printer, on as many pages as they take.
void PrintTable(QPrinter& printer, const std::string& filenameCaption, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& rows);
