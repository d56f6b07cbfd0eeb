// SPDX-License-Identifier: GPL-3.0-or-later
#include "grade_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "catalogue.h"

namespace evalcore {

namespace {

constexpr int kTitleText = 921;
constexpr int kRefusedText = 922;
constexpr double kLargestPoints = 9, kSmallestPoints = 6;

// The std::string is read as UTF-8.
QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

struct PrintedCell {
    QString text;
    bool number = false;
};

// The heading's words on as few lines as the width allows (a word is never split).
QStringList HeadingLines(const QString& heading, const QFontMetricsF& metrics, double width) {
    // Greedy filling: each word joins the last line if the result still fits. A word wider than
    // width stands alone on its own line and overflows.
    QStringList lines;
    for (const QString& word : heading.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + u' ' + word) <= width) {
            lines.back() += u' ' + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

// Used as the narrowest width a heading column may take, so headings wrap only between words.
double LongestWord(const QString& text, const QFontMetricsF& metrics) {
    double longest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return longest;
}

struct Layout {
    QFont font;
    QFont headingFont;
    std::vector<double> widths;  // of each column, padding included
    double padding = 0;
};

// Column widths at a font size: the widest cell (a text at most a third of the page) and the
// longest word of the heading.
Layout LayoutAt(double points, const std::vector<std::vector<PrintedCell>>& cells,
                const QStringList& headings, double pageWidth, QPaintDevice& device) {
    // Bold Arial for headings, plain for cells. The metrics are taken on the device, so all widths
    // are in device units like pageWidth.
    Layout layout;
    layout.font = QFont(QStringLiteral("Arial"));
    layout.font.setPointSizeF(points);
    layout.headingFont = layout.font;
    layout.headingFont.setBold(true);
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF headingMetrics(layout.headingFont, &device);
    // Padding on each side of a cell is one average character width.
    layout.padding = metrics.averageCharWidth();
    for (qsizetype c = 0; c < headings.size(); ++c) {
        double width = LongestWord(headings[c], headingMetrics);
        for (const auto& row : cells) {
            // Assumes every row has one cell per heading; PrintGradeTable builds both from the
            // same columns list.
            const PrintedCell& cell = row[static_cast<std::size_t>(c)];
            const double cellWidth = metrics.horizontalAdvance(cell.text);
            // Numbers claim their full width; a text claims at most a third of the page and is
            // elided when drawn.
            width = std::max(width, cell.number ? cellWidth : std::min(cellWidth, pageWidth / 3));
        }
        layout.widths.push_back(width + 2 * layout.padding);
    }
    return layout;
}

double Sum(const std::vector<double>& widths) {
    double sum = 0;
    for (double w : widths) sum += w;
    return sum;
}

}  // namespace

std::vector<int> DefaultPrintedGradeColumns() {
    using C = GradeColumn;
    std::vector<int> columns;
    for (C c : {C::Operator, C::File, C::Run, C::Days, C::Hours, C::Energy, C::Ending, C::Score,
                C::PenaltyTotal, C::Shutdowns, C::Objectives, C::ObjectivesMet}) {
        columns.push_back(static_cast<int>(c));
    }
    return columns;
}

int PrintGradeTable(const ClassGrades& grades, const std::vector<int>& columns, NumberLocale locale,
                    QPagedPaintDevice& device) {
    // Set before the page size is read below, so page has the landscape width and height.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    // If painting cannot start, nothing is printed and 0 pages are reported.
    if (!painter.begin(&device)) return 0;
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));

    QStringList headings;
    for (int column : columns) headings.push_back(Qs(GradeHeading(column)));
    std::vector<std::vector<PrintedCell>> cells;
    for (const GradeRow& row : grades.rows) {
        auto& printed = cells.emplace_back();
        for (int column : columns) {
            const GradeCell cell = GradeCellOf(row, column, locale);
            printed.push_back({Qs(cell.text), cell.number.has_value()});
        }
    }

    // The largest font, in half points, at which the columns fit the width.
    Layout layout = LayoutAt(kLargestPoints, cells, headings, page.width(), device);
    // Tries 8.5, 8, 7.5 and so on down to 6, stopping at the first size that fits. If even 6 pt is
    // too wide, the 6 pt layout is kept and the table runs past the right edge.
    for (double points = kLargestPoints - 0.5;
         Sum(layout.widths) > page.width() && points >= kSmallestPoints; points -= 0.5) {
        layout = LayoutAt(points, cells, headings, page.width(), device);
    }
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF headingMetrics(layout.headingFont, &device);
    const double lineHeight = metrics.lineSpacing();
    const double rowHeight = lineHeight * 1.3;

    std::vector<QStringList> headingLines;
    // Starts at 1, so the heading band is at least one line high even with no columns.
    qsizetype headingLineCount = 1;
    for (qsizetype c = 0; c < headings.size(); ++c) {
        headingLines.push_back(
            HeadingLines(headings[c], headingMetrics,
                         layout.widths[static_cast<std::size_t>(c)] - 2 * layout.padding));
        headingLineCount = std::max(headingLineCount, headingLines.back().size());
    }
    const double titleHeight = lineHeight * 2;
    // The tallest wrapped heading plus half a line of space above the table.
    const double headingHeight =
        headingMetrics.lineSpacing() * double(headingLineCount) + lineHeight * 0.5;
    const double footerHeight = lineHeight * 2;

    // The lines below the table: the refused files.
    QStringList after;
    if (!grades.refused.empty()) {
        after.push_back(Qs(CatalogueText(kRefusedText)) + u':');
        for (const RefusedFile& file : grades.refused) {
            // Each refused file is a single line, cut to the page width.
            after.push_back(metrics.elidedText(Qs(file.path + ": " + file.reason), Qt::ElideRight,
                                               page.width()));
        }
    }
    const double tableTop = titleHeight + headingHeight;
    // At least one row per page even on a page too short for one. For example, a page height of
    // 1000, tableTop 100, footer 40 and row height 20 give 43 rows.
    const int rowsPerPage =
        std::max(1, static_cast<int>((page.height() - tableTop - footerHeight) / rowHeight));
    const int rowCount = static_cast<int>(cells.size());
    const QString title = Qs(CatalogueText(kTitleText));
    // The footer shows "page / pages", so the total must be known before anything is drawn.
    int pages = 0;  // known after the first pass

    // Goes through the pages; draws them when draw is true. Returns the number of pages.
    const auto pass = [&](bool draw) {
        int pageNumber = 1;
        const auto pageFrame = [&] {
            if (!draw) return;
            painter.setFont(layout.headingFont);
            painter.drawText(QRectF(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop,
                             title);
            painter.setFont(layout.font);
            painter.drawText(QRectF(0, page.height() - footerHeight, page.width(), footerHeight),
                             Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("%1 / %2").arg(pageNumber).arg(pages));
        };
        const auto headingRow = [&] {
            if (!draw) return;
            painter.setFont(layout.headingFont);
            double x = 0;
            for (std::size_t c = 0; c < headingLines.size(); ++c) {
                double top = titleHeight;
                for (const QString& line : headingLines[c]) {
                    painter.drawText(
                        QRectF(x + layout.padding, top, layout.widths[c] - 2 * layout.padding,
                               headingMetrics.lineSpacing()),
                        Qt::AlignLeft | Qt::AlignTop, line);
                    top += headingMetrics.lineSpacing();
                }
                x += layout.widths[c];
            }
            // The rule sits a quarter line above the table top and ends at the page's edge even
            // when the columns are wider.
            const double lineY = tableTop - lineHeight * 0.25;
            painter.drawLine(QPointF(0, lineY),
                             QPointF(std::min(page.width(), Sum(layout.widths)), lineY));
            painter.setFont(layout.font);
        };
        const auto nextPage = [&] {
            // Pages are counted in both passes, but a new page is only started when drawing.
            if (draw) device.newPage();
            ++pageNumber;
            pageFrame();
        };
        double y = tableTop;
        pageFrame();
        headingRow();
        for (int r = 0; r < rowCount; ++r) {
            // A new page and heading row after every rowsPerPage rows; r > 0 prevents a break
            // before the first row.
            if (r > 0 && r % rowsPerPage == 0) {
                nextPage();
                headingRow();
                y = tableTop;
            }
            double x = 0;
            // In the counting pass, draw is false, so the cells are skipped entirely.
            for (std::size_t c = 0; draw && c < layout.widths.size(); ++c) {
                const PrintedCell& cell = cells[static_cast<std::size_t>(r)][c];
                const double inner = layout.widths[c] - 2 * layout.padding;
                const QString text =
                    cell.number ? cell.text : metrics.elidedText(cell.text, Qt::ElideRight, inner);
                painter.drawText(QRectF(x + layout.padding, y, inner, rowHeight),
                                 Qt::AlignVCenter | (cell.number ? Qt::AlignRight : Qt::AlignLeft) |
                                     Qt::TextSingleLine | Qt::TextDontClip,
                                 text);
                x += layout.widths[c];
            }
            y += rowHeight;
        }
        // One blank line separates the table from the refused files.
        y += lineHeight;
        for (const QString& line : after) {
            // A refused line that would reach the footer moves to a new page. That page gets no
            // heading row, and its lines start right below the title.
            if (y + lineHeight > page.height() - footerHeight) {
                nextPage();
                y = titleHeight;
            }
            if (draw) {
                painter.drawText(QRectF(0, y, page.width(), lineHeight),
                                 Qt::AlignLeft | Qt::AlignTop, line);
            }
            y += lineHeight;
        }
        // The last page's number equals the page count.
        return pageNumber;
    };
    pages = pass(false);
    pass(true);
    painter.end();
    return pages;
}

}  // namespace evalcore
