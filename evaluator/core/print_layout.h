#pragma once
// Page geometry of the two printouts: the stretched picture of the curves and the table lines.
#include <QPoint>
#include <QSize>
#include <string>
#include <vector>

namespace evalcore {

// Size of the picture on the page: as high as the page when it is then narrower than the page,
// otherwise as wide as the page; the other side keeps the picture's proportions (rounded to the
// nearest device unit). An empty picture or page gives an empty size.
QSize PrintedPictureSize(QSize picture, QSize page);

struct PrintedText {
    QPoint topLeft;  // printer device units
    std::string text;
};

// The table printout: the file name caption and the heading line, then column 0 at x = 10 and
// column 1 at x = 280 of each row, one line height apart. Rows below pageHeight are left out.
std::vector<PrintedText> TablePrintout(const std::string& filenameCaption,
                                       const std::string& heading,
                                       const std::vector<std::pair<std::string, std::string>>& rows,
                                       int lineHeight, int pageHeight);

}  // namespace evalcore
