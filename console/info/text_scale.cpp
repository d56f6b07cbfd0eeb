// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_scale.h"

#include <QList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVariant>
#include <utility>
#include <vector>

namespace {

// Dynamic property on the box holding the scale last applied; a box without it counts as scale 1.
constexpr char kScaleProperty[] = "atomTextScale";

}  // namespace

void ScaleTextDocument(QTextDocument& document, double ratio) {
    // A ratio of 1 changes nothing, and a zero or negative one would collapse or flip every size,
    // so both leave the document untouched.
    if (ratio == 1.0 || ratio <= 0.0) return;
    const bool undo = document.isUndoRedoEnabled();
    // Keeps the rescaling out of the undo history; the earlier setting is put back at the end.
    document.setUndoRedoEnabled(false);
    QTextOption option = document.defaultTextOption();
    // The default tab distance scales as well, e.g. 80 at ratio 1.5 becomes 120.
    option.setTabStopDistance(option.tabStopDistance() * ratio);
    document.setDefaultTextOption(option);

    // Noted first, changed afterwards: a changed format may merge fragments under an iterator.
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    std::vector<std::pair<int, QTextBlockFormat>> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat paragraph = block.blockFormat();
        if (paragraph.hasProperty(QTextFormat::BlockLeftMargin))
            paragraph.setLeftMargin(paragraph.leftMargin() * ratio);
        if (paragraph.hasProperty(QTextFormat::TextIndent))
            paragraph.setTextIndent(paragraph.textIndent() * ratio);
        if (paragraph.hasProperty(QTextFormat::TabPositions)) {
            QList<QTextOption::Tab> tabs = paragraph.tabPositions();
            for (QTextOption::Tab& tab : tabs) tab.position *= ratio;
            paragraph.setTabPositions(tabs);
        }
        // Stored by position, not as a block handle; only formats change afterwards, no text, so
        // the positions stay valid.
        paragraphs.emplace_back(block.position(), paragraph);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            // Text without an explicit point size follows the default font and is left as it is.
            if (!format.hasProperty(QTextFormat::FontPointSize)) continue;
            format.setFontPointSize(format.fontPointSize() * ratio);
            runs.push_back({fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    // One edit block makes all the format changes a single document change.
    cursor.beginEditBlock();
    for (const auto& [position, paragraph] : paragraphs) {
        cursor.setPosition(position);
        cursor.setBlockFormat(paragraph);
    }
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

void SetTextScale(QTextEdit& box, double factor) {
    const double present = TextScaleOf(box);
    if (factor == present || factor <= 0.0) return;
    // Scales by the ratio from the present scale: a box at 1.5 set to 2.0 is scaled by 2/1.5 ≈
    // 1.33, so sizes end at twice their loaded value.
    ScaleTextDocument(*box.document(), factor / present);
    box.setProperty(kScaleProperty, factor);
}

double TextScaleOf(const QTextEdit& box) {
    const QVariant scale = box.property(kScaleProperty);
    // An unset property gives an invalid QVariant, read as 1.
    return scale.isValid() ? scale.toDouble() : 1.0;
}
