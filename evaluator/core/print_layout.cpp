#include "print_layout.h"

#include <cstdint>

namespace evalcore {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero (all operands positive).
int MulDivRounded(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    return static_cast<int>((product + c / 2) / c);
}

}  // namespace

QSize PrintedPictureSize(QSize picture, QSize page) {
    if (picture.isEmpty() || page.isEmpty()) return {};
    const int width = MulDivRounded(picture.width(), page.height(), picture.height());
    if (width < page.width()) return {width, page.height()};
    return {page.width(), MulDivRounded(picture.height(), page.width(), picture.width())};
}

std::vector<PrintedText> TablePrintout(const std::string& filenameCaption,
                                       const std::string& heading,
                                       const std::vector<std::pair<std::string, std::string>>& rows,
                                       int lineHeight, int pageHeight) {
    std::vector<PrintedText> lines = {{{10, 10}, filenameCaption},
                                      {{10, lineHeight + 10}, heading}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = lineHeight * static_cast<int>(i + 2) + 10;
        if (y + lineHeight > pageHeight) break;
        if (!rows[i].first.empty()) lines.push_back({{10, y}, rows[i].first});
        if (!rows[i].second.empty()) lines.push_back({{280, y}, rows[i].second});
    }
    return lines;
}

}  // namespace evalcore
