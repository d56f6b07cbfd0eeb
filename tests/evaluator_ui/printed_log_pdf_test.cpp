// SPDX-License-Identifier: GPL-3.0-or-later
// The log printout read back from the PDF it makes: pdftotext reports every word with its box, so
// the columns, the page's right edge, the page break, the lines every page repeats and its number,
// and the broken long message are checked on the printed page itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"
#include "print_layout.h"

namespace {

// One word of the printout, in points from the page's top-left corner.
struct PdfWord {
    double xMin = 0, xMax = 0;
    std::string text;
};

// The words of one printed line, left to right.
struct PdfLine {
    int page = 0;
    double y = 0;
    std::vector<PdfWord> words;
};

std::string XmlUnescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.toStdString();
}

// The lines of pdftotext's -bbox-layout output, in reading order: by page, then from the top.
// Words of one line share their top, as every line is printed in one font.
std::vector<PdfLine> PrintedLines(const QByteArray& xhtml) {
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="[^"]+">([^<]*)</word>)re"));
    std::map<std::pair<int, long long>, PdfLine> lines;
    int page = -1;
    for (const auto& match : tag.globalMatch(QString::fromUtf8(xhtml))) {
        if (match.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        const double y = match.captured(2).toDouble();
        PdfLine& line = lines[{page, std::llround(y * 10)}];
        line.page = page;
        line.y = y;
        line.words.push_back({match.captured(1).toDouble(), match.captured(3).toDouble(),
                              XmlUnescaped(match.captured(4))});
    }
    std::vector<PdfLine> ordered;
    for (auto& [key, line] : lines) {
        std::sort(line.words.begin(), line.words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        ordered.push_back(std::move(line));
    }
    return ordered;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::string Joined(const std::vector<PdfWord>& words) {
    std::string text;
    for (const PdfWord& word : words) text += (text.empty() ? "" : " ") + word.text;
    return text;
}

constexpr double kPointsPerUnit = 72.0 / evalcore::kPrintUnitsPerInch;
constexpr double kTolerance = 1.0;  // points: the layout rounds to whole units

// A log of 81 messages, one of them longer than its column, and three penalty rows, the energy
// and the score: some 90 lines, more than a portrait page holds.
TEST(PrintedLogPdf, ColumnsPageEdgeBreakAndLongMessageAsPrinted) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    evaluitest::RecordedBoxes boxes;
    const auto frame = evaluitest::ShownFrame(boxes);
    ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("long_log.dat")));
    const QString pdf = QString::fromStdString(::testing::TempDir()) + "printed_log.pdf";
    QFile::remove(pdf);
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);  // as with no printer installed
    frame->Printer()->setOutputFileName(pdf);
    frame->LogWindow()->FormActivate();
    frame->LogWindow()->Nyomtats1Click();
    const QRectF printable = frame->Printer()->pageLayout().paintRect(QPageLayout::Point);

    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    std::vector<PdfLine> lines = PrintedLines(reader.readAllStandardOutput());
    ASSERT_FALSE(lines.empty());
    const int lastPage = lines.back().page;
    ASSERT_GE(lastPage, 1) << "the log takes more than one page";

    // Every page starts with the file name, the heading with the operator and the column
    // headings, and ends with its number. The table's words are then checked without the
    // repeated lines and the numbers.
    const evalcore::LogTable& logTable = frame->LogWindow()->Table();
    const std::vector<std::vector<std::string>> pageHead = {
        Words(frame->Run().FilenameCaption()),
        Words(evalcore::LogHeading(frame->Run().StudentName())),
        Words(logTable.Cell(0, 0) + " " + logTable.Cell(0, 1))};
    std::vector<PdfLine> tableLines;
    for (int page = 0; page <= lastPage; ++page) {
        std::vector<PdfLine> onPage;
        for (const PdfLine& line : lines)
            if (line.page == page) onPage.push_back(line);
        const std::string where = "page " + std::to_string(page + 1);
        ASSERT_GT(onPage.size(), pageHead.size() + 1) << where;
        for (std::size_t i = 0; i < pageHead.size(); ++i) {
            EXPECT_EQ(Words(Joined(onPage[i].words)), pageHead[i]) << where << " line " << i + 1;
        }
        const PdfLine& footer = onPage.back();
        EXPECT_EQ(Joined(footer.words),
                  std::to_string(page + 1) + " / " + std::to_string(lastPage + 1))
            << where;
        EXPECT_NEAR(footer.words.back().xMax, printable.right() - 10 * kPointsPerUnit,
                    2 * kTolerance)
            << "the number stands at the right margin on " << where;
        const std::size_t repeated = page == 0 ? 0 : pageHead.size();
        tableLines.insert(tableLines.end(), onPage.begin() + static_cast<long>(repeated),
                          onPage.end() - 1);
    }
    lines = std::move(tableLines);

    // The two columns as the table holds them; a printed word belongs to the column whose cells
    // hold it (the fixture uses no word in both).
    struct Column {
        const char* name;
        double left;  // points from the page's left edge
        std::set<std::string> vocabulary = {};
        std::vector<std::string> wordsInTableOrder = {};
        std::vector<std::string> wordsAsPrinted = {};
        std::vector<std::size_t> printedOnLine = {};  // index into lines, for each printed word
    };
    std::vector<Column> columns = {{"time", printable.left() + 10 * kPointsPerUnit},
                                   {"message", printable.left() + 280 * kPointsPerUnit}};
    const evalcore::LogTable& table = frame->LogWindow()->Table();
    for (int row = 0; row < table.RowCount(); ++row) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            for (const std::string& word : Words(table.Cell(row, static_cast<int>(column)))) {
                columns[column].vocabulary.insert(word);
                columns[column].wordsInTableOrder.push_back(word);
            }
        }
    }
    for (const std::string& word : columns[0].vocabulary) {
        ASSERT_EQ(columns[1].vocabulary.count(word), 0U) << word << " is in both columns";
    }

    int linesWithBothColumns = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const PdfLine& line = lines[index];
        const std::string where =
            "page " + std::to_string(line.page + 1) + " line \"" + Joined(line.words) + "\"";
        std::vector<std::vector<PdfWord>> cells(columns.size());
        for (const PdfWord& word : line.words) {
            EXPECT_LE(word.xMax, printable.right() + kTolerance)
                << word.text << " runs past the right edge on " << where;
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if (columns[column].vocabulary.count(word.text) != 0) cells[column].push_back(word);
            }
        }
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (cells[column].empty()) continue;
            EXPECT_NEAR(cells[column].front().xMin, columns[column].left, kTolerance)
                << columns[column].name << " column on " << where;
            for (const PdfWord& word : cells[column]) {
                columns[column].wordsAsPrinted.push_back(word.text);
                columns[column].printedOnLine.push_back(index);
            }
        }
        if (!cells[0].empty() && !cells[1].empty()) {
            ++linesWithBothColumns;
            EXPECT_LT(cells[0].back().xMax, cells[1].front().xMin)
                << "columns overlap on " << where;
        }
    }
    EXPECT_GE(linesWithBothColumns, 40) << "every tick's first row has both";
    for (const Column& column : columns) {
        EXPECT_EQ(column.wordsAsPrinted, column.wordsInTableOrder)
            << "the " << column.name << " column prints every word once, in table order";
    }

    // The score rows end the table: penalties, energy, score, all on the last page.
    int scoreRows = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string left = table.Cell(row, 0);
        if (left != CatalogueText(389) && left != CatalogueText(340) && left != CatalogueText(390))
            continue;
        ++scoreRows;
        const auto printed = std::find_if(lines.begin(), lines.end(), [&](const PdfLine& line) {
            return Words(Joined(line.words)) == Words(left + " " + table.Cell(row, 1));
        });
        ASSERT_NE(printed, lines.end()) << table.Cell(row, 1) << " is printed";
        EXPECT_EQ(printed->page, lastPage) << table.Cell(row, 1);
    }
    EXPECT_EQ(scoreRows, 5);

    // The longest message goes on over two lines, word for word.
    int longRow = 0;
    std::size_t wordsBefore = 0;  // message column words of the rows above it
    std::size_t words = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        const std::string& message = table.Cell(row, 1);
        if (message.size() > table.Cell(longRow, 1).size()) {
            longRow = row;
            wordsBefore = words;
        }
        words += Words(message).size();
    }
    const std::vector<std::string> longWords = Words(table.Cell(longRow, 1));
    const Column& messages = columns[1];
    ASSERT_GE(messages.wordsAsPrinted.size(), wordsBefore + longWords.size());
    const auto first = messages.wordsAsPrinted.begin() + wordsBefore;
    EXPECT_EQ(std::vector<std::string>(first, first + longWords.size()), longWords);
    const auto firstLine = messages.printedOnLine.begin() + wordsBefore;
    const std::set<std::size_t> longLines(firstLine, firstLine + longWords.size());
    EXPECT_EQ(longLines.size(), 2U) << table.Cell(longRow, 1);
}

}  // namespace
