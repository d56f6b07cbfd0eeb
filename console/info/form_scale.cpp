// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_scale.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

double Clamped(double factor) {
    return std::clamp(factor, kMinFormFactor, kMaxFormFactor);
}

}  // namespace

FormScale FitScale(QSize design, QSize area) {
    // An empty size has a width or height of 0 or less. Returning the default FormScale (factor 1,
    // offset 0,0) also avoids dividing by a zero design length.
    if (design.isEmpty() || area.isEmpty()) return {};
    // Example: a design of 800x600 in an area of 1700x1300 gives min(2.125, 2.1667) = 2.125. The
    // stepping below turns that into floor(8.5) * 0.25 = 2.0. The offset is then ((1700-1600)/2,
    // (1300-1200)/2) = (50, 50).
    double factor = std::min(static_cast<double>(area.width()) / design.width(),
                             static_cast<double>(area.height()) / design.height());
    if (factor > 1.0) factor = std::floor(factor / kFormFactorStep) * kFormFactorStep;
    factor = Clamped(factor);
    // The offset is negative when the clamp raises the factor above the one that fits, for example
    // in a tiny area held at kMinFormFactor.
    const QPoint offset(Round((area.width() - design.width() * factor) / 2.0),
                        Round((area.height() - design.height() * factor) / 2.0));
    return {factor, offset};
}

QRect ScaledRect(const QRect& design, double factor) {
    const int left = Round(design.x() * factor);
    const int top = Round(design.y() * factor);
    // Width comes from the rounded right edge minus the rounded left edge. Example: x=3, w=3 at
    // 0.5 gives left lround(1.5)=2 and right lround(3.0)=3, so width 1. A neighbour at x=6 starts
    // at 3, exactly where this one ends.
    int width = Round((design.x() + design.width()) * factor) - left;
    int height = Round((design.y() + design.height()) * factor) - top;
    // Only positive design lengths get the one-pixel floor; zero and negative sizes pass through
    // unchanged.
    if (design.width() > 0) width = std::max(width, 1);
    if (design.height() > 0) height = std::max(height, 1);
    return {left, top, width, height};
}

int ScaledPixels(int pixels, double factor) {
    const int scaled = Round(pixels * factor);
    // Example: 1px at 0.25 rounds to 0 and is raised to 1. Zero and negative lengths keep their
    // rounded value.
    return pixels > 0 ? std::max(scaled, 1) : scaled;
}

QString ScaledStyleSheet(const QString& sheet, double factor) {
    // The digits must not follow a word character, dot, '#' or '-', so decimals like "1.5px",
    // negative lengths and parts of names are left alone. Example: "border: 2px" at factor 1.5
    // becomes "border: 3px".
    static const QRegularExpression length(QStringLiteral("(?<![\\w.#-])(\\d+)px\\b"));
    QString scaled;
    scaled.reserve(sheet.size());
    qsizetype copied = 0;
    for (auto it = length.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between the previous match and this one unchanged.
        scaled += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        scaled += QString::number(ScaledPixels(match.captured(1).toInt(), factor));
        scaled += QLatin1String("px");
        copied = match.capturedEnd();
    }
    scaled += QStringView(sheet).mid(copied);
    return scaled;
}

double DialogFactor(double factor, QSize design, QSize screen) {
    // Factors of 1 or less come back unchanged; only enlargement is limited by the screen.
    if (factor <= 1.0 || design.isEmpty() || screen.isEmpty()) return factor;
    const double fits = std::min(static_cast<double>(screen.width()) / design.width(),
                                 static_cast<double>(screen.height()) / design.height());
    // Example: factor 2 for a 600x400 dialog on a 1000x700 screen gives fits = min(1.667, 1.75),
    // so 1.667 is returned, not stepped. If fits were 0.8, the result would be held at 1.
    return std::max(1.0, std::min(factor, fits));
}
