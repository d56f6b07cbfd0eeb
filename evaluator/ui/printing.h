#pragma once
// The two printouts: the picture of the frame's client area and the log and score table.
#include <QImage>
#include <string>
#include <utility>
#include <vector>

class QMdiArea;
class QPrinter;
class QWidget;

// Makes sure the next printout has somewhere to go. With a printer installed, or a PDF file
// already chosen in the printer setup, true at once; with no printer the operator picks a PDF
// file instead, for every printout (false when cancelled).
bool ChoosePrintTarget(QPrinter& printer, QWidget* parent);

// What the operator sees in the frame's client area: background and visible child windows.
QImage ClientAreaPicture(QMdiArea* area);

// Stretches the picture onto one page from its top-left corner, keeping its proportions.
void PrintPicture(QPrinter& printer, const QImage& picture);

// One page in portrait, Arial 10: the file name caption, the heading, then the table rows.
void PrintTable(QPrinter& printer, const std::string& filenameCaption, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& rows);
