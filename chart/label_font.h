// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font of a chart's axis labels: the chart font, shrunk until the labels fit.
#include <QFont>
#include <QPaintDevice>
#include <QString>

namespace chart {

// Font used when the label font cannot be made narrow enough: "SmallFont" at 7 points where that
// family exists, else the platform's smallest readable font at 7 points.
QFont SmallLabelFont();

// Shrinks font one point at a time until the widest of maxText and minText is at most 50 pixels
// and timeText is at most trunc(0.07 * bitmapHeight) high, measured on device. A font that stops
// getting narrower is replaced by SmallLabelFont().
QFont FitLabelFont(QFont font, const QString& maxText, const QString& minText,
                   const QString& timeText, int bitmapHeight, QPaintDevice* device);

}  // namespace chart
