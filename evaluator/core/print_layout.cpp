// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_layout.h"

#include <algorithm>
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

namespace {

// Length of the longest start of text, from `from` on, that is at most width wide: whole UTF-8
// characters, one at least.
std::size_t FittingLength(std::string_view text, std::size_t from, int width,
                          const PrintTextWidth& textWidth) {
    std::size_t fitting = 0;
    for (std::size_t end = from; end < text.size();) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        if (fitting > 0 && textWidth(text.substr(from, end - from)) > width) break;
        fitting = end - from;
    }
    return fitting;
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width,
                                  const PrintTextWidth& textWidth) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t wordStart = 0;  // the first word takes the leading blanks along
    std::size_t separatorStart = 0;
    while (wordStart < text.size()) {
        std::size_t wordEnd = text.find(' ', text.find_first_not_of(' ', wordStart));
        if (wordEnd == std::string_view::npos) wordEnd = text.size();
        const std::string_view separator = text.substr(separatorStart, wordStart - separatorStart);
        const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        std::string joined = line + std::string(separator) + std::string(word);
        if (line.empty() || textWidth(joined) <= width) {
            line = std::move(joined);
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
        if (textWidth(line) > width) {  // a word wider than a line is broken within the word
            std::size_t from = 0;
            for (;;) {
                const std::size_t length = FittingLength(line, from, width, textWidth);
                if (from + length >= line.size()) break;
                lines.push_back(line.substr(from, length));
                from += length;
            }
            line.erase(0, from);
        }
        separatorStart = wordEnd;
        wordStart = text.find_first_not_of(' ', wordEnd);
        if (wordStart == std::string_view::npos) break;
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<PrintedPage> TablePrintout(const std::string& filenameCaption,
                                       const std::string& heading,
                                       const std::vector<std::pair<std::string, std::string>>& rows,
                                       int lineHeight, QSize pageSize,
                                       const PrintTextWidth& textWidth, const PageFrame& frame) {
    constexpr int kMargin = 10;
    constexpr int kSecondColumn = 280;
    lineHeight = std::max(lineHeight, 1);
    const int right = std::max(pageSize.width() - kMargin, kSecondColumn + 1);
    const int firstColumnWidth = kSecondColumn - kMargin - lineHeight / 2;
    // Rows end above the page number's line.
    const int bottom = pageSize.height() - (frame.pageNumbers ? lineHeight : 0);
    std::size_t end = rows.size();
    while (end > 0 && rows[end - 1].first.empty() && rows[end - 1].second.empty()) --end;
    const std::size_t headingRows = std::min(frame.headingRows, end);

    std::vector<PrintedPage> pages(1);
    int y = kMargin;
    int top = kMargin;         // where the rows of the current page start
    bool placingHead = false;  // the repeated lines never start a page of their own
    std::function<void()> newPage;
    // One row of the printout: its cells, each as its lines, at their x. The row goes to a new
    // page when it does not fit below the last one but does fit on a page; a row taller than a
    // page is continued on the next.
    const auto placeRow = [&](const std::vector<std::pair<int, std::vector<std::string>>>& cells) {
        std::size_t count = 0;
        for (const auto& cell : cells) count = std::max(count, cell.second.size());
        const int height = static_cast<int>(count) * lineHeight;
        if (y > top && y + height > bottom && top + height <= bottom) newPage();
        for (std::size_t line = 0; line < count; ++line) {
            if (y > top && y + lineHeight > bottom) newPage();
            for (const auto& [x, lines] : cells) {
                if (line < lines.size() && !lines[line].empty()) {
                    pages.back().push_back({{x, y}, lines[line]});
                }
            }
            y += lineHeight;
        }
    };
    const auto placeTableRow = [&](std::size_t i) {
        placeRow({{kMargin, WrapText(rows[i].first, firstColumnWidth, textWidth)},
                  {kSecondColumn, WrapText(rows[i].second, right - kSecondColumn, textWidth)}});
    };
    const auto placeHead = [&] {
        placingHead = true;
        placeRow({{kMargin, WrapText(filenameCaption, right - kMargin, textWidth)}});
        placeRow({{kMargin, WrapText(heading, right - kMargin, textWidth)}});
        for (std::size_t i = 0; i < headingRows; ++i) placeTableRow(i);
        placingHead = false;
    };
    newPage = [&] {
        pages.emplace_back();
        y = top = kMargin;
        if (frame.headingRows == 0 || placingHead) return;
        placeHead();
        top = y;
    };

    placeHead();
    if (frame.headingRows > 0) top = y;
    for (std::size_t i = headingRows; i < end; ++i) placeTableRow(i);
    if (frame.pageNumbers) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::string number = std::to_string(i + 1) + " / " + std::to_string(pages.size());
            const int width = textWidth(number);
            pages[i].push_back({{right - width, bottom}, std::move(number)});
        }
    }
    return pages;
}

}  // namespace evalcore
