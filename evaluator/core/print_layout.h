// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Page geometry of the two printouts: the stretched picture of the curves and the table lines.
#include <QPoint>
#include <QSize>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace evalcore {

// Size of the picture on the page: as high as the page when it is then narrower than the page,
// otherwise as wide as the page; the other side keeps the picture's proportions (rounded to the
// nearest device unit). An empty picture or page gives an empty size.
QSize PrintedPictureSize(QSize picture, QSize page);

// The table printout is laid out in units of a screen-like resolution, scaled to the page.
inline constexpr int kPrintUnitsPerInch = 96;

struct PrintedText {
    QPoint topLeft;  // kPrintUnitsPerInch units from the printable area's top-left corner
    std::string text;
};
using PrintedPage = std::vector<PrintedText>;

// Width of a text in the printer font, in kPrintUnitsPerInch units.
using PrintTextWidth = std::function<int(std::string_view utf8Text)>;

// The lines of text that fit within width: broken at blanks, a word wider than width within the
// word. Leading blanks stay on the first line; an empty text is one empty line.
std::vector<std::string> WrapText(std::string_view text, int width,
                                  const PrintTextWidth& textWidth);

// What every page of a table printout shows besides its rows.
struct PageFrame {
    // Every page starts with the file name caption, the heading line and this many first rows
    // of the table (its column headings); 0: only the first page has the captions.
    std::size_t headingRows = 0;
    // "1 / 3" at the bottom right of each page, one line below the last row's room.
    bool pageNumbers = false;
};

// The table printout on pages of pageSize: the file name caption and the heading line, then
// column 0 at x = 10 and column 1 at x = 280 of each row, one line height apart. A cell wider
// than its column goes on over further lines; a row that does not fit on the page starts the
// next one at its top (below the page frame's repeated lines). Empty rows take their line,
// except at the end of the table.
std::vector<PrintedPage> TablePrintout(const std::string& filenameCaption,
                                       const std::string& heading,
                                       const std::vector<std::pair<std::string, std::string>>& rows,
                                       int lineHeight, QSize pageSize,
                                       const PrintTextWidth& textWidth,
                                       const PageFrame& frame = {});

}  // namespace evalcore
