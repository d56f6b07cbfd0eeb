// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Returns false once the font is at one point or one pixel, which ends the caller's shrinking; a
// point size of zero or less means the font is sized in pixels.
bool ShrinkByOnePoint(QFont& font) {
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() <= 1) return false;
        font.setPointSizeF(std::max(1.0, font.pointSizeF() - 1));
    } else {
        if (font.pixelSize() <= 1) return false;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return true;
}

}  // namespace

QFont SmallLabelFont() {
    static const QString kSmallFont = QStringLiteral("SmallFont");
    QFont font = QFontDatabase::families().contains(kSmallFont)
                     ? QFont(kSmallFont)
                     : QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    font.setPointSize(7);
    return font;
}

QFont FitLabelFont(QFont font, const QString& maxText, const QString& minText,
                   const QString& timeText, int bitmapHeight, QPaintDevice* device) {
    // A 300-pixel-high picture, for example, allows labels 21 pixels high (0.07 * 300).
    const int heightLimit = static_cast<int>(std::trunc(0.07 * bitmapHeight));
    bool havePrevious = false;
    int previousW1 = 0;
    while (true) {
        const QFontMetrics metrics(font, device);
        const int w1 = metrics.horizontalAdvance(maxText);
        const int w2 = metrics.horizontalAdvance(minText);
        const int h = metrics.size(0, timeText).height();
        if (std::max(w1, w2) <= 50 && h <= heightLimit) return font;
        const bool shrank = ShrinkByOnePoint(font);
        // Stops when the last shrink left maxText no narrower than in the previous round, or when
        // the font cannot shrink any more.
        if ((havePrevious && w1 == previousW1) || !shrank) break;
        havePrevious = true;
        previousW1 = w1;
    }
    // A font already of the SmallFont family is kept at the size shrinking reached, not reset to 7
    // points.
    if (font.family() == QStringLiteral("SmallFont")) return font;
    return SmallLabelFont();
}

}  // namespace chart
