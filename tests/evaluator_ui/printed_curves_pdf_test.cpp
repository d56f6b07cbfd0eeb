// SPDX-License-Identifier: GPL-3.0-or-later
// The curve printout read back from the PDF it makes: the curves were a grabbed picture of the
// window (no text in the PDF) and came out portrait after a log printout. Now the titles and the
// axis labels are text on a landscape page, and the page holds no picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <set>
#include <string>

#include "catalogue.h"
#include "curve_window.h"
#include "frame_test_support.h"
#include "log_window.h"
#include "main_window.h"

namespace {

// Holds the raw file bytes, the size of the first page, every extracted word with repeats kept,
// and the page count.
struct PrintedPdf {
    QByteArray bytes;
    double width = 0, height = 0;  // of the first page, in points
    std::multiset<std::string> words;
    int pages = 0;
};

// If the reader cannot be started, times out or fails, only the bytes are filled in. The page
// count stays 0 and the word set stays empty, so the later expectations fail instead of reading
// garbage.
PrintedPdf ReadBack(const QString& pdftotext, const QString& pdf) {
    PrintedPdf printed;
    QFile file(pdf);
    if (file.open(QIODevice::ReadOnly)) printed.bytes = file.readAll();
    QProcess reader;
    // With -bbox-layout, pdftotext writes XHTML with page and word boxes, and the "-" argument
    // sends it to standard output.
    reader.start(pdftotext, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) return printed;
    const QString xhtml = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([^"]+)" height="([^"]+)">)re"));
    for (const auto& match : page.globalMatch(xhtml)) {
        // Every page is counted, but only the first page's size is kept.
        if (printed.pages++ == 0) {
            printed.width = match.captured(1).toDouble();
            printed.height = match.captured(2).toDouble();
        }
    }
    // A multiset keeps repeated words with their counts, which the final check on the time unit
    // needs.
    static const QRegularExpression word(QStringLiteral(R"re(<word [^>]*>([^<]*)</word>)re"));
    for (const auto& match : word.globalMatch(xhtml))
        printed.words.insert(match.captured(1).toStdString());
    return printed;
}

// Splits on spaces only, and runs of spaces give no empty words; for example, "  a  b" gives {"a",
// "b"}. On the last word, find returns npos, substr takes the rest, and start becomes npos, which
// ends the loop.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string::npos) {
        const std::size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

TEST(PrintedCurvesPdf, TitlesAndAxisLabelsAreTextOnALandscapePageAfterALogPrintout) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";

    evaluitest::RecordedBoxes boxes;
    const auto frame = evaluitest::ShownFrame(boxes);
    ASSERT_TRUE(frame->LoadFile(evaluitest::Fixture("run.dat")));
    // Opens two curve windows, for quantity indices 0 and 6, so that both charts land on the one
    // printed page.
    const TForm2* windows[] = {frame->QuantityClick(0), frame->QuantityClick(6)};

    // The log prints in portrait first.
    const QString folder = QString::fromStdString(::testing::TempDir());
    // The log is printed first to its own file, so the curve printout is checked for landscape
    // after a portrait job has used the same printer.
    frame->Printer()->setOutputFormat(QPrinter::PdfFormat);
    frame->Printer()->setOutputFileName(folder + "before_curves_log.pdf");
    frame->LogWindow()->FormActivate();
    frame->LogWindow()->Nyomtats1Click();
    // The resolution is taken after the log printout, so the later check shows that printing the
    // curves leaves it unchanged.
    const int resolution = frame->Printer()->resolution();

    const QString pdf = folder + "printed_curves.pdf";
    // Removing the old file first means a stale file from an earlier run cannot satisfy the %PDF
    // check.
    QFile::remove(pdf);
    frame->Printer()->setOutputFileName(pdf);
    frame->Nyomtat1Click();
    const PrintedPdf printed = ReadBack(pdftotext, pdf);
    ASSERT_TRUE(printed.bytes.startsWith("%PDF"));
    EXPECT_EQ(printed.pages, 1);
    EXPECT_GT(printed.width, printed.height) << "landscape, whatever was printed before";
    // An embedded raster image would appear in the PDF as an object with /Subtype /Image.
    EXPECT_FALSE(printed.bytes.contains("/Subtype /Image")) << "vector drawing, no picture";
    EXPECT_EQ(frame->Printer()->resolution(), resolution) << "the next printout's resolution";

    for (const TForm2* window : windows) {
        const evalcore::CurveChart& chart = window->Chart();
        for (const std::string& word : Words(chart.Title()))
            EXPECT_GE(printed.words.count(word), 1u) << chart.Title() << " title word " << word;
        // The value axis has Count + 1 tick labels, indices 0 through Count inclusive, so a Count
        // of 5 checks 6 labels.
        for (int r = 0; r <= chart.ValueAxis().Count; ++r) {
            const std::string label = evalcore::ValueTickLabel(chart.ValueAxis(), r);
            EXPECT_GE(printed.words.count(label), 1u) << chart.Title() << " value label " << label;
        }
        ASSERT_GT(chart.TimeAxis().Count, 0);
        for (int r = 0; r <= chart.TimeAxis().Count; ++r) {
            const std::string label = evalcore::TimeTickLabel(chart.TimeAxis(), r);
            EXPECT_GE(printed.words.count(label), 1u) << chart.Title() << " time label " << label;
        }
    }
    // Each of the two charts prints the time unit once, so exactly 2 occurrences are expected.
    EXPECT_EQ(printed.words.count(CatalogueText(110)), 2u) << "the time unit under each curve";
}

}  // namespace
