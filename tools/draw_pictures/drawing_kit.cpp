// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_kit.h"

#include <QLineF>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace pictures {

// With a vertical axis the shade runs across the width, left to right; with a horizontal axis it
// runs top to bottom. The stops put a highlight near 28% and darken both rims, the far one most,
// so the surface looks lit from one side.
QLinearGradient cylinderShade(const QRectF& r, const QColor& base, Qt::Orientation axis) {
    QLinearGradient g = axis == Qt::Vertical ? QLinearGradient(r.left(), 0, r.right(), 0)
                                             : QLinearGradient(0, r.top(), 0, r.bottom());
    g.setColorAt(0.0, base.darker(190));
    g.setColorAt(0.28, base.lighter(145));
    g.setColorAt(0.42, base.lighter(112));
    g.setColorAt(0.85, base.darker(150));
    g.setColorAt(1.0, base.darker(230));
    return g;
}

// save and restore keep the caller's pen and brush; the outline is the base colour made 300%
// darker.
void fillCylinder(QPainter& p, const QRectF& r, const QColor& base, Qt::Orientation axis) {
    p.save();
    p.setPen(QPen(base.darker(300), 1));
    p.setBrush(cylinderShade(r, base, axis));
    p.drawRect(r);
    p.restore();
}

// The highlight centre sits 35% across and 30% down the box, and the radius is 0.75 of the larger
// side, so the light falls on the upper left and the far edge reaches the dark stop.
void fillSphere(QPainter& p, const QRectF& r, const QColor& base) {
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3,
                      std::max(r.width(), r.height()) * 0.75);
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(0.5, base);
    g.setColorAt(1.0, base.darker(240));
    p.save();
    p.setPen(QPen(base.darker(300), 1));
    p.setBrush(g);
    p.drawEllipse(r);
    p.restore();
}

// fillRect leaves the pen and brush alone, so no save and restore is needed here.
void backdrop(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Fills the area, then clips to it and draws parallel diagonals. Each line rises from the bottom
// at x to the top at x plus the box height. Starting height to the left of the box covers its
// lower-left corner. The outline is drawn after clipping is turned off so it is not cut in half.
void hatch(QPainter& p, const QPainterPath& area, const QColor& fill, const QColor& lines,
           double spacing) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(area);
    p.setClipPath(area);
    p.setPen(QPen(lines, 1));
    const QRectF b = area.boundingRect();
    for (double x = b.left() - b.height(); x < b.right(); x += spacing)
        p.drawLine(QPointF(x, b.bottom()), QPointF(x + b.height(), b.top()));
    p.setClipping(false);
    p.setPen(QPen(lines.darker(150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(area);
    p.restore();
}

// The shaft stops at the back of the head, and its flat cap keeps it from poking through the tip.
// The head is at least 6 long, or 3 times the width. For example, width 2 from (0,0) to (10,0)
// gives back (4,0), side (0,3) and triangle (10,0), (4,3), (4,-3).
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width) {
    const QLineF line(from, to);
    const double head = std::max(6.0, width * 3.0);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const QPointF back(to.x() - head * std::cos(angle), to.y() - head * std::sin(angle));
    const QPointF side(-std::sin(angle) * head * 0.5, std::cos(angle) * head * 0.5);
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, back);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, back + side, back - side}));
    p.restore();
}

// The leader line stops 3 px short of textAt on the text's side. Text on the left ends at
// textAt.x, otherwise it starts there. The baseline moves down by half the ascent, which roughly
// centres the text on textAt.y.
void label(QPainter& p, QPointF target, QPointF textAt, const QString& text, bool textOnLeft) {
    p.save();
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    const QPointF lineEnd =
        textOnLeft ? QPointF(textAt.x() + 3, textAt.y()) : QPointF(textAt.x() - 3, textAt.y());
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawLine(target, lineEnd);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(target, 2, 2);
    const double x = textOnLeft ? textAt.x() - w : textAt.x();
    p.drawText(QPointF(x, textAt.y() + fm.ascent() / 2 - 1), text);
    p.restore();
}

// The number's pixel size is 1.25 times the disc radius, for example radius 8 gives 10 px; restore
// undoes both the font change and the pens.
void callout(QPainter& p, QPointF target, QPointF at, int number, double radius) {
    p.save();
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawLine(target, at);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(target, 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(at, radius, radius);
    QFont f = p.font();
    f.setPixelSize(static_cast<int>(radius * 1.25));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               QString::number(number));
    p.restore();
}

// Vertices lie at 60° steps. Starting at 0° leaves a horizontal edge between 240° and 300°, so the
// top is flat; the 30° offset instead puts vertices straight up and down.
QPainterPath hexagon(QPointF centre, double radius, bool flatTop) {
    QPolygonF poly;
    for (int i = 0; i < 6; ++i) {
        const double a = std::numbers::pi / 3.0 * i + (flatTop ? 0.0 : std::numbers::pi / 6.0);
        poly << QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// The top and side faces are drawn before the front so the front covers their shared edges. Both
// faces show only when depth points right and up, meaning positive x and negative y in Qt's y-down
// space.
void obliqueBox(QPainter& p, const QRectF& front, QPointF depth, const QColor& base) {
    p.save();
    p.setPen(QPen(base.darker(260), 1));
    const QPolygonF top(
        {front.topLeft(), front.topLeft() + depth, front.topRight() + depth, front.topRight()});
    p.setBrush(base.lighter(135));
    p.drawPolygon(top);
    const QPolygonF side({front.topRight(), front.topRight() + depth, front.bottomRight() + depth,
                          front.bottomRight()});
    p.setBrush(base.darker(150));
    p.drawPolygon(side);
    QLinearGradient g(0, front.top(), 0, front.bottom());
    g.setColorAt(0, base);
    g.setColorAt(1, base.darker(125));
    p.setBrush(g);
    p.drawRect(front);
    p.restore();
}

void person(QPainter& p, QPointF feet, double height, const QColor& clothes, bool armRaised) {
    // All parts are measured in u from the top of the figure. The head spans 0.35 to 1.3 u, the
    // torso 1.3 to 4.3 u, the legs 4 to 7.9 u, and the boots end at 8 u on the feet. For example,
    // height 80 gives u = 10.
    const double u = height / 8.0;  // one head height
    const double x = feet.x();
    const double top = feet.y() - height;
    p.save();
    p.setPen(QPen(clothes.darker(200), 1));
    // legs
    p.setBrush(clothes.darker(130));
    p.drawRoundedRect(QRectF(x - 0.75 * u, top + 4.0 * u, 0.7 * u, 3.9 * u), 2, 2);
    p.drawRoundedRect(QRectF(x + 0.05 * u, top + 4.0 * u, 0.7 * u, 3.9 * u), 2, 2);
    // boots
    p.setBrush(QColor(40, 35, 30));
    p.drawRoundedRect(QRectF(x - 0.85 * u, top + 7.7 * u, 0.85 * u, 0.3 * u), 1, 1);
    p.drawRoundedRect(QRectF(x + 0.05 * u, top + 7.7 * u, 0.85 * u, 0.3 * u), 1, 1);
    // torso
    p.setBrush(clothes);
    p.drawRoundedRect(QRectF(x - 0.95 * u, top + 1.3 * u, 1.9 * u, 3.0 * u), 0.5 * u, 0.5 * u);
    // arms
    p.setPen(QPen(clothes.darker(115), 0.5 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 0.7 * u, top + 1.7 * u), QPointF(x + 0.9 * u, top + 4.2 * u));
    if (armRaised)
        p.drawLine(QPointF(x - 0.7 * u, top + 1.7 * u), QPointF(x - 1.9 * u, top + 0.6 * u));
    else
        p.drawLine(QPointF(x - 0.7 * u, top + 1.7 * u), QPointF(x - 0.9 * u, top + 4.2 * u));
    // head and helmet
    p.setPen(QPen(QColor(90, 60, 45), 1));
    p.setBrush(QColor(225, 185, 150));
    p.drawEllipse(QRectF(x - 0.42 * u, top + 0.35 * u, 0.84 * u, 0.95 * u));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(QColor(250, 250, 245));
    // Qt chord angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half as the
    // helmet.
    p.drawChord(QRectF(x - 0.55 * u, top + 0.1 * u, 1.1 * u, 0.9 * u), 0, 180 * 16);
    p.restore();
}

// The shadow fades from alpha 110 at the centre to clear at the rim.
void floorShadow(QPainter& p, const QRectF& r) {
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(0, 0, 0, 110));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // A circle of radius width/2 is squashed vertically by height/width about the centre, which
    // turns the radial gradient into an ellipse filling r; passing true combines this with the
    // caller's transform instead of replacing it.
    p.setTransform(QTransform()
                       .translate(r.center().x(), r.center().y())
                       .scale(1.0, r.height() / r.width())
                       .translate(-r.center().x(), -r.center().y()),
                   true);
    p.drawEllipse(r.center(), r.width() / 2, r.width() / 2);
    p.restore();
}

}  // namespace pictures
