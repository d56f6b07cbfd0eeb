// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

// Small drawing vocabulary shared by all pictures: shaded solids, section hatching,
// arrows, leader-line labels and a few recurring shapes.
namespace pictures {

// Shading across a cylinder whose axis runs along `axis`: dark rim, highlight, dark rim.
QLinearGradient cylinderShade(const QRectF& r, const QColor& base, Qt::Orientation axis);

// A shaded cylinder seen from the side, outlined.
void fillCylinder(QPainter& p, const QRectF& r, const QColor& base, Qt::Orientation axis);

// A shaded ellipse (sphere-like body) lit from the upper left.
void fillSphere(QPainter& p, const QRectF& r, const QColor& base);

// Vertical background gradient over the whole picture.
void backdrop(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);

// Parallel 45-degree section hatching clipped to `area`, over a light fill.
void hatch(QPainter& p, const QPainterPath& area, const QColor& fill, const QColor& lines,
           double spacing);

// A straight arrow with a filled head.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width);

// Label text with a leader line from the text to the point it names.
void label(QPainter& p, QPointF target, QPointF textAt, const QString& text, bool textOnLeft);

// Numbered callout: a white disc with `number` at `at` and a leader line to `target`.
void callout(QPainter& p, QPointF target, QPointF at, int number, double radius);

// Regular hexagon; `flatTop` puts two edges horizontal.
QPainterPath hexagon(QPointF centre, double radius, bool flatTop);

// A box in oblique projection: front face plus top and side faces shifted by `depth`
// (depth.x() > 0 shows the right side, depth.y() < 0 shows the top).
void obliqueBox(QPainter& p, const QRectF& front, QPointF depth, const QColor& base);

// Standing person seen from the side-front, feet at `feet`, for scale.
void person(QPainter& p, QPointF feet, double height, const QColor& clothes, bool armRaised);

// Dark elliptic shadow on the floor.
void floorShadow(QPainter& p, const QRectF& r);

}  // namespace pictures
