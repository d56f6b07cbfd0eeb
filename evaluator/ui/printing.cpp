// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <filesystem>

#include "catalogue.h"
#include "curve_window.h"
#include "print_layout.h"
#include "print_target.h"

// The printer setup's choice of a PDF file is read from the output format alone. Whether that
// file, the installed printer or a new file is used is decided by NextPrintTarget, given whether
// any printer is installed.
bool ChoosePrintTarget(QPrinter& printer, QWidget* parent, std::string& lastPrintedFile) {
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const std::string pdfFile = toFile ? printer.outputFileName().toStdString() : std::string();
    switch (evalcore::NextPrintTarget(pdfFile, lastPrintedFile,
                                      !QPrinterInfo::availablePrinters().isEmpty())) {
        case evalcore::PrintTarget::ChosenFile:
            // Recording the file here is what NextPrintTarget compares against on the next call,
            // so the setup's file takes only one printout.
            lastPrintedFile = pdfFile;
            return true;
        case evalcore::PrintTarget::Printer:
            // Native format sends the output to the installed printer instead of a file.
            printer.setOutputFormat(QPrinter::NativeFormat);
            return true;
        case evalcore::PrintTarget::AskForFile:
            break;
    }
    QFileDialog dialog(parent, QString::fromStdString(CatalogueText(16)),
                       QString::fromStdString(DataFolder()), QStringLiteral("PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets ".pdf" appended.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The proposal starts from the setup's file, else the previous printout's file. FreshFileName
    // gets an existence test so it can derive a name no file has yet.
    const std::string previous = !pdfFile.empty() ? pdfFile : lastPrintedFile;
    if (!previous.empty()) {
        dialog.selectFile(QString::fromStdString(evalcore::FreshFileName(
            previous, [](const std::string& name) { return std::filesystem::exists(name); })));
    }
    // On cancel, neither the printer nor lastPrintedFile has been changed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    // Both are set, so the chosen file is used even when the printer was set to native output.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen);
    lastPrintedFile = chosen.toStdString();
    return true;
}

void PrintCurves(QPrinter& printer, const QMdiArea& area, const QFont& chartFont) {
    printer.setPageOrientation(QPageLayout::Landscape);
    // In screen units for this printout, so that the fonts measure as they do in the windows and
    // each chart is laid out as the operator sees it; the page scales it up.
    const int resolution = printer.resolution();
    printer.setResolution(evalcore::kPrintUnitsPerInch);
    QPainter painter;
    if (painter.begin(&printer)) {
        // Measured after begin, so the page size is in print units, not printer dots.
        const QSize page(painter.device()->width(), painter.device()->height());
        const QSize client = area.viewport()->size();
        const QSize printed = evalcore::PrintedPictureSize(client, page);
        // An empty printed size draws nothing, but the page is still begun and ended.
        if (!printed.isEmpty()) {
            // With a client area of 800×600 and a printed size of 1040×780, both factors are 1.3.
            // Window coordinates then map straight onto the page with their proportions kept.
            painter.scale(double(printed.width()) / client.width(),
                          double(printed.height()) / client.height());
            // Stacking order lists the bottom window first, so upper windows are painted over
            // lower ones as on screen.
            for (const QMdiSubWindow* child : area.subWindowList(QMdiArea::StackingOrder)) {
                const auto* window = qobject_cast<const TForm2*>(child->widget());
                // Children that are not curve windows, and hidden or minimised ones, are skipped.
                if (window == nullptr || !child->isVisible() || child->isMinimized()) continue;
                // Saved and restored around each window, so one window's translation and clip
                // never carry over to the next.
                painter.save();
                // Moves the origin to the window's place in the viewport; the clip keeps its chart
                // from spilling onto its neighbours.
                painter.translate(window->mapTo(area.viewport(), QPoint(0, 0)));
                painter.setClipRect(QRect(QPoint(0, 0), window->size()));
                evalcore::CurveChart chart = window->Chart();  // the window's own stays as drawn
                chart.Paint(painter, window->size(), chartFont,
                            evalcore::CurveChart::Axes::AsDrawn);
                // Cursors come from the window's link and are drawn after the chart, so they lie
                // on top.
                chart.DrawCursors(painter, window->Link()->Cursors());
                painter.restore();
            }
        }
        painter.end();
    }
    // Restored even when begin failed.
    printer.setResolution(resolution);
}

void PrintTable(QPrinter& printer, const std::string& filenameCaption, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& rows) {
    // With no rows, no page is begun at all.
    if (rows.empty()) return;
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QFont font(QStringLiteral("Arial"), 10);
    painter.setFont(font);
    QPaintDevice* device = painter.device();
    const QFontMetricsF metrics(font, device);
    // Device units per layout unit; layout sizes are rounded up so that nothing overlaps.
    const double perUnitX = device->logicalDpiX() / double(evalcore::kPrintUnitsPerInch);
    const double perUnitY = device->logicalDpiY() / double(evalcore::kPrintUnitsPerInch);
    // "lj" spans ascender and descender. A height of 52 device units at 6.25 is 8.32, rounded up
    // to 9 units.
    const int lineHeight =
        static_cast<int>(std::ceil(metrics.size(0, QStringLiteral("lj")).height() / perUnitY));
    // Truncated down, so the layout stays inside the printable page.
    const QSize page(static_cast<int>(device->width() / perUnitX),
                     static_cast<int>(device->height() / perUnitY));
    // Widths are measured from UTF-8 and rounded up in layout units, so adjacent columns cannot
    // overlap.
    const auto textWidth = [&](std::string_view text) {
        const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(line) / perUnitX));
    };
    const auto pages =
        evalcore::TablePrintout(filenameCaption, heading, rows, lineHeight, page, textWidth,
                                evalcore::PageFrame{.headingRows = 1, .pageNumbers = true});
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // A new page is started between pages, never before the first.
        if (i > 0) printer.newPage();
        for (const evalcore::PrintedText& line : pages[i]) {
            // drawText places the baseline, so adding the ascent puts the text's top at topLeft.
            painter.drawText(QPointF(line.topLeft.x() * perUnitX,
                                     line.topLeft.y() * perUnitY + metrics.ascent()),
                             QString::fromStdString(line.text));
        }
    }
    painter.end();
}
