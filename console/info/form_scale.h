// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic of showing a form designed at one size at another: one uniform factor, the
// offset that centres the scaled form, and geometry, font sizes and style sheets scaled from their
// design values. No widgets: the windows only apply what these return.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Factors are kept between these, so a minimised window or an absurd screen draws nothing absurd.
inline constexpr double kMinFormFactor = 0.25;
inline constexpr double kMaxFormFactor = 8.0;

struct FormScale {
    double factor = 1.0;
    QPoint offset;  // where the form's design origin lands in the area
};

// Above the design size factors go in steps of a quarter: more lengths come out as whole pixels,
// and a window dragged larger restyles its form only at each step.
inline constexpr double kFormFactorStep = 0.25;

// The largest factor at which design fits into area keeping its proportions (in steps of
// kFormFactorStep above 1, exact below), and the offset that centres it there. An area of exactly
// the design size gives factor 1 at offset 0.
FormScale FitScale(QSize design, QSize area);

// A design rectangle at factor: each edge rounded to the nearest pixel (so neighbours stay
// neighbours); a rectangle that had a size keeps at least one pixel of it.
QRect ScaledRect(const QRect& design, double factor);

// A design length in pixels at factor, rounded; a positive length stays at least 1.
int ScaledPixels(int pixels, double factor);

// Every "<number>px" length of a style sheet at factor (ScaledPixels); the rest stays as written.
QString ScaledStyleSheet(const QString& sheet, double factor);

// The factor a dialog of design size opens at while the console is drawn at factor: the same,
// but above 1 never so large that the dialog outgrows screen (never below 1 for that reason).
double DialogFactor(double factor, QSize design, QSize screen);
