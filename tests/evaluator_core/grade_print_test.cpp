// SPDX-License-Identifier: GPL-3.0-or-later
// The printed class table read back from its PDF: every number whole, the heading row and the
// page number on every page, landscape pages.
#include "grade_print.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <set>
#include <sstream>

#include "test_support.h"

namespace evalcore {
namespace {

// 70 rows are more than one landscape A4 page holds, so repeated headings and page numbers can be
// checked.
constexpr int kRows = 70;

// Long names and seven-digit numbers stress the column widths. A number that wrapped or was
// clipped would split into several tokens and fail the token check. One refused file is added as
// well.
ClassGrades LargeClass() {
    ClassGrades grades;
    for (int i = 0; i < kRows; ++i) {
        GradeRow row;
        RunSummary& s = row.summary;
        s.operatorName = "Operator" + std::to_string(i) + " Kovacs Eva Margit";
        s.fileName = "campaign-" + std::to_string(i) + ".dat";
        s.runNumber = 1 + i % 3;
        s.durationHours = 6528 + i;
        s.ticks = 391680 + i;
        s.energyMWh = 1234567.25 + i * 1000;
        s.ending = RunEnding::EndBlock;
        s.score = 987654 - i;
        s.penalties[0] = 12345 + i;
        s.emergencyShutdowns = i % 4;
        s.objectives = 3;
        s.objectivesMet = i % 4;
        row.path = s.fileName;
        grades.rows.push_back(std::move(row));
    }
    grades.refused.push_back({"junk.dat", "not a run file"});
    return grades;
}

// The text of the PDF, one string per page.
std::vector<std::string> PdfPages(const QString& pdf) {
    // -layout keeps the columns on their lines, and "-" sends the text to stdout, which is read
    // through the pipe.
    const std::string command = "pdftotext -layout '" + pdf.toStdString() + "' -";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    ::pclose(pipe);
    std::vector<std::string> pages;
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so each '\f' closes one page.
    for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
        pages.push_back(text.substr(start, feed - start));
    // Text after the last form feed counts as a page only if it holds more than blanks and
    // newlines, so the final feed adds no empty page.
    if (start < text.size() && text.find_first_not_of(" \n", start) != std::string::npos)
        pages.push_back(text.substr(start));
    return pages;
}

// Splits at whitespace. A number broken across two lines becomes two tokens and no longer matches
// its whole text.
std::set<std::string> Tokens(const std::string& text) {
    std::istringstream words(text);
    std::set<std::string> tokens;
    for (std::string word; words >> word;) tokens.insert(word);
    return tokens;
}

TEST(PrintedGradeTable, ReadBackFromThePdf) {
    evaltest::EnsureGuiApplication();
    // Without pdftotext the PDF cannot be read back, so the test is skipped.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grades.pdf"));
    const ClassGrades grades = LargeClass();
    const std::vector<int> columns = DefaultPrintedGradeColumns();
    ASSERT_EQ(columns.size(), 12u);
    int pages = 0;
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // PrintGradeTable must switch the writer to landscape itself, as checked below.
        pdf.setPageOrientation(QPageLayout::Portrait);  // an earlier printout's orientation
        pages = PrintGradeTable(grades, columns, NumberLocale::Hungarian, pdf);
        EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    }
    ASSERT_GE(pages, 2) << "the case needs several pages";
    const std::vector<std::string> text = PdfPages(path);
    // The page count PrintGradeTable returns must equal the number of pages in the file.
    ASSERT_EQ(static_cast<int>(text.size()), pages);

    std::set<std::string> all;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        const std::set<std::string> tokens = Tokens(text[static_cast<std::size_t>(p)]);
        all.insert(tokens.begin(), tokens.end());
        // Every word of every column heading must appear on each page, which shows the heading row
        // is repeated.
        for (int column : columns) {
            for (const std::string& word : Tokens(GradeHeading(column)))
                EXPECT_TRUE(tokens.count(word)) << "heading word " << word;
        }
        // pdftotext may close up the blanks of "1 / 2".
        std::string closed = text[static_cast<std::size_t>(p)];
        std::erase(closed, ' ');
        // For example, on page 2 of 3 this looks for "2/3" once blanks are removed.
        EXPECT_NE(closed.find(std::to_string(p + 1) + "/" + std::to_string(pages)),
                  std::string::npos)
            << "page number";
    }
    // Every number of every row is one whole token somewhere in the printout.
    for (const GradeRow& row : grades.rows) {
        for (int column : columns) {
            // Only numeric, non-empty cells are checked, each formatted exactly as the printout
            // formats it.
            const GradeCell cell = GradeCellOf(row, column, NumberLocale::Hungarian);
            if (!cell.number || cell.text.empty()) continue;
            EXPECT_TRUE(all.count(cell.text)) << "broken or missing: " << cell.text;
        }
    }
    // A refused file is printed as its name followed by a colon.
    EXPECT_TRUE(all.count("junk.dat:")) << "the refused file is listed";
}

}  // namespace
}  // namespace evalcore
