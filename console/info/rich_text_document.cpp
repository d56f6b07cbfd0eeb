// SPDX-License-Identifier: GPL-3.0-or-later
#include "rich_text_document.h"

#include <QBrush>
#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "cp1250.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;     // 1440 twips per inch at 96 pixels per inch
constexpr double kDefaultTabTwips = 720.0;  // a tab stop every half inch

// Left, like any value not listed, falls through to Qt::AlignLeft.
Qt::Alignment ToQt(rtf::Alignment alignment) {
    switch (alignment) {
        case rtf::Alignment::Center:
            return Qt::AlignHCenter;
        case rtf::Alignment::Right:
            return Qt::AlignRight;
        case rtf::Alignment::Justify:
            return Qt::AlignJustify;
        case rtf::Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat BlockFormatOf(const rtf::Paragraph& paragraph) {
    QTextBlockFormat format;
    format.setAlignment(ToQt(paragraph.alignment));
    // Example: \li720 gives 720 / 15 = 48 pixels.
    format.setLeftMargin(paragraph.leftIndentTwips / kTwipsPerPixel);
    // A negative first-line indent makes a hanging first line, for example \fi-360 gives -24
    // pixels.
    format.setTextIndent(paragraph.firstLineIndentTwips / kTwipsPerPixel);
    // A hanging indent has its first tab stop at the left indent, so "\bullet\tab text" lines
    // the text up with the following lines. Tab positions count from the start of the line.
    if (paragraph.firstLineIndentTwips < 0) {
        // Example: \fi-360 gives a hanging indent of 24 pixels and a left tab stop 24 pixels from
        // the line start.
        const double hanging = -paragraph.firstLineIndentTwips / kTwipsPerPixel;
        format.setTabPositions({QTextOption::Tab(hanging, QTextOption::LeftTab)});
    }
    return format;
}

QTextCharFormat CharFormatOf(const rtf::TextRun& run) {
    QTextCharFormat format;
    // Weight is set both ways, so a normal run never takes on a neighbour's boldness.
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    // Example: \fs24, stored as 24 half-points, gives 12 pt.
    format.setFontPointSize(run.halfPoints / 2.0);
    // A run without a font name leaves the family unset, so the document's default family applies.
    if (!run.fontName.empty()) {
        format.setFontFamilies(QStringList{QString::fromStdString(run.fontName)});
    }
    // An automatic colour leaves the foreground unset, so the widget's text colour is used.
    if (!run.color.automatic) {
        format.setForeground(QBrush(QColor(run.color.red, run.color.green, run.color.blue)));
    }
    return format;
}

}  // namespace

void FillTextDocument(QTextDocument& target, const rtf::Document& doc) {
    // Old contents go first, and the default tab distance becomes 720 / 15 = 48 pixels.
    target.clear();
    QTextOption option = target.defaultTextOption();
    option.setTabStopDistance(kDefaultTabTwips / kTwipsPerPixel);
    target.setDefaultTextOption(option);
    QTextCursor cursor(&target);
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const rtf::Paragraph& paragraph = doc.paragraphs[i];
        // A cleared document already holds one empty block; the first paragraph reuses it, so
        // there is no empty leading block.
        if (i == 0) {
            cursor.setBlockFormat(BlockFormatOf(paragraph));
        } else {
            cursor.insertBlock(BlockFormatOf(paragraph));
        }
        for (const rtf::TextRun& run : paragraph.runs) {
            QString text = QString::fromStdString(run.text);
            // insertText would turn '\n' into a new block; a LineSeparator breaks the line inside
            // the same paragraph.
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, CharFormatOf(run));
        }
    }
}

void FillTextDocumentFromFile(QTextDocument& target, std::string_view bytes) {
    if (rtf::LooksLikeRtf(bytes)) {
        // Any problem the parser reports is not shown; whatever was read is displayed.
        FillTextDocument(target, rtf::ParseRtf(bytes).document);
    } else {
        QString text = QString::fromStdString(Cp1250ToUtf8(bytes));
        // CRLF is replaced before lone CR, so "\r\n" gives one newline, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        target.setPlainText(text);
    }
}
