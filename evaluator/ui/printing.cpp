#include "printing.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QMdiArea>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "catalogue.h"
#include "print_layout.h"

bool ChoosePrintTarget(QPrinter& printer, QWidget* parent) {
    // The file this function picked last time is asked for again, so a second printout cannot
    // silently overwrite the first; a file chosen in the printer setup is used as it is.
    static QString fileChosenHere;
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    if (toFile && !printer.outputFileName().isEmpty() &&
        printer.outputFileName() != fileChosenHere) {
        return true;
    }
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        return true;
    }
    QFileDialog dialog(parent, QString::fromStdString(CatalogueText(16)),
                       QString::fromStdString(DataFolder()), QStringLiteral("PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (toFile && !printer.outputFileName().isEmpty()) dialog.selectFile(printer.outputFileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileChosenHere = dialog.selectedFiles().constFirst();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileChosenHere);
    return true;
}

QImage ClientAreaPicture(QMdiArea* area) {
    return area->viewport()->grab().toImage();
}

void PrintPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QSize page(painter.device()->width(), painter.device()->height());
    const QSize printed = evalcore::PrintedPictureSize(picture.size(), page);
    if (!printed.isEmpty()) painter.drawImage(QRect(QPoint(0, 0), printed), picture);
    painter.end();
}

void PrintTable(QPrinter& printer, const std::string& filenameCaption, const std::string& heading,
                const std::vector<std::pair<std::string, std::string>>& rows) {
    if (rows.empty()) return;
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QFont font(QStringLiteral("Arial"), 10);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const int lineHeight = metrics.size(0, QStringLiteral("lj")).height();
    const int pageHeight = painter.device()->height();
    for (const auto& line :
         evalcore::TablePrintout(filenameCaption, heading, rows, lineHeight, pageHeight)) {
        painter.drawText(line.topLeft.x(), line.topLeft.y() + metrics.ascent(),
                         QString::fromStdString(line.text));
    }
    painter.end();
}
