// SPDX-License-Identifier: GPL-3.0-or-later
#include "secondary_pictures.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "drawing_kit.h"

namespace pictures {

namespace {

const QColor kSteel(150, 156, 162);
const QColor kCladding(200, 204, 208);
const QColor kCraneYellow(228, 180, 40);
const QColor kCopper(190, 105, 45);

void hallBackground(QPainter& p, QSize size, double floorY) {
    backdrop(p, QRectF(0, 0, size.width(), floorY), QColor(210, 216, 222), QColor(165, 172, 180));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 16));
    for (double x = 20; x < size.width(); x += 90) p.drawRect(QRectF(x, 0, 18, floorY));
    p.restore();
    backdrop(p, QRectF(0, floorY, size.width(), size.height() - floorY), QColor(125, 130, 126),
             QColor(85, 90, 88));
}

// Horizontal cylinder with elliptic end caps, shaded from above.
void horizontalVessel(QPainter& p, const QRectF& r, const QColor& base, double capDepth) {
    QPainterPath body;
    body.moveTo(r.left() + capDepth, r.top());
    body.lineTo(r.right() - capDepth, r.top());
    body.arcTo(QRectF(r.right() - 2 * capDepth, r.top(), 2 * capDepth, r.height()), 90, -180);
    body.lineTo(r.left() + capDepth, r.bottom());
    body.arcTo(QRectF(r.left(), r.top(), 2 * capDepth, r.height()), 270, -180);
    body.closeSubpath();
    p.save();
    p.setPen(QPen(base.darker(260), 1));
    p.setBrush(cylinderShade(r, base, Qt::Horizontal));
    p.drawPath(body);
    p.restore();
}

// Picture-only palette indices used by the 16-colour diagram.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kAqua(0, 255, 255);
const QColor kWhite(255, 255, 255);

}  // namespace

void drawSteamGenerator(QPainter& p, QSize size) {
    const double w = size.width();
    const double floorY = 262;
    hallBackground(p, size, floorY);

    // Primary collector pipes coming up from below the floor.
    for (double x : {150.0, 282.0}) {
        fillCylinder(p, QRectF(x - 17, 190, 34, size.height() - 190), kCladding, Qt::Vertical);
        p.setPen(QPen(QColor(140, 144, 148), 1));
        for (double y = 206; y < size.height(); y += 18)
            p.drawLine(QPointF(x - 17, y), QPointF(x + 17, y));
    }
    // Saddle supports.
    for (double x : {80.0, 350.0}) {
        obliqueBox(p, QRectF(x - 16, 180, 32, floorY - 180), QPointF(6, -4), QColor(90, 96, 104));
    }
    floorShadow(p, QRectF(30, floorY - 6, 370, 16));

    // Shell with its two collector covers, steam nozzles and header, feed-water pipe.
    horizontalVessel(p, QRectF(24, 96, 382, 100), kCladding, 26);
    p.setPen(QPen(QColor(150, 154, 158, 180), 1));
    for (double x = 60; x < 380; x += 32) p.drawLine(QPointF(x, 97), QPointF(x, 195));
    for (double x : {150.0, 282.0}) {
        fillCylinder(p, QRectF(x - 14, 80, 28, 18), kSteel, Qt::Vertical);
        fillCylinder(p, QRectF(x - 19, 74, 38, 8), kSteel.lighter(110), Qt::Vertical);
    }
    for (int i = 0; i < 9; ++i) {
        const double x = 70 + i * 36;
        if (std::abs(x - 150) < 22 || std::abs(x - 282) < 22) continue;
        fillCylinder(p, QRectF(x - 5, 62, 10, 36), kCladding, Qt::Vertical);
    }
    fillCylinder(p, QRectF(50, 48, 340, 18), kCladding, Qt::Horizontal);
    fillCylinder(p, QRectF(372, 0, 20, 56), kCladding, Qt::Vertical);
    fillCylinder(p, QRectF(0, 124, 26, 12), QColor(70, 110, 160), Qt::Horizontal);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRect(QRectF(0, 0, w, 3));
}

// Label spots left free for the dialog's overlaid labels (x, y of the top-left corner,
// each about 100 x 14 pixels):
//   "Hideg szekunder víz" top left, right of the feed-water pipe: (52, 3)
//   "Fejlődött gőz ki"    top right, left of the steam pipe:      (180, 3)
//   "Forró primer víz"    bottom left, left of the hot inlet:     (4, 169)
//   "Lehült primer víz"   bottom right, right of the cold outlet: (216, 169)
// The strips y 0..20 and y 166..187 hold only the pipes and their flow arrows.
void drawSteamGeneratorDiagram(QPainter& p, QSize size) {
    const double w = size.width();
    const double h = size.height();
    p.fillRect(QRectF(0, 0, w, h), kWhite);
    const QRectF shell(8, 32, 300, 118);
    const double waterLevel = 64;
    const double feedX = 40, steamX = 277, hotX = 108, coldX = 208;

    // Shell: steam space above the water level, water below.
    QPainterPath shellPath;
    shellPath.addRoundedRect(shell, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(kAqua);
    p.drawPath(shellPath);
    p.setBrush(kSilver);
    p.drawPath(shellPath.intersected([&] {
        QPainterPath top;
        top.addRect(QRectF(shell.left(), shell.top(), shell.width(), waterLevel - shell.top()));
        return top;
    }()));
    p.setPen(QPen(kBlue, 1, Qt::DashLine));
    p.drawLine(QPointF(shell.left() + 20, waterLevel), QPointF(shell.right() - 20, waterLevel));

    // Tube bundle between the hot and the cold collector.
    for (int i = 0; i < 9; ++i) {
        const double y = 76 + i * 7;
        p.setPen(QPen(i < 5 ? kRed : kMaroon, 2));
        p.drawLine(QPointF(30, y), QPointF(286, y));
    }
    // Collectors: vertical cylinders reaching up from the bottom of the shell.
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kRed);
    p.drawRect(QRectF(hotX - 9, 58, 18, shell.bottom() - 58));
    p.setBrush(kBlue);
    p.drawRect(QRectF(coldX - 9, 58, 18, shell.bottom() - 58));

    // Pipes through the label strips: feed water and steam on top, primary below.
    p.setBrush(kNavy);
    p.drawRect(QRectF(feedX - 5, 0, 10, shell.top() + 8));
    p.setBrush(kGrey);
    p.drawRect(QRectF(steamX - 6, 0, 12, shell.top() + 4));
    p.setBrush(kRed);
    p.drawRect(QRectF(hotX - 7, shell.bottom() - 2, 14, h - shell.bottom() + 2));
    p.setBrush(kBlue);
    p.drawRect(QRectF(coldX - 7, shell.bottom() - 2, 14, h - shell.bottom() + 2));
    // Feed-water distributor inside the steam space.
    p.setPen(QPen(kNavy, 2));
    p.drawLine(QPointF(feedX, shell.top() + 8), QPointF(feedX, 60));
    p.drawLine(QPointF(feedX, 60), QPointF(180, 60));

    // Shell outline on top of everything inside it.
    p.setPen(QPen(kBlack, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shellPath);

    // Flow arrows.
    arrow(p, QPointF(hotX, h - 2), QPointF(hotX, h - 20), kWhite, 2);
    arrow(p, QPointF(coldX, h - 20), QPointF(coldX, h - 2), kWhite, 2);
    arrow(p, QPointF(feedX, 2), QPointF(feedX, 22), kWhite, 2);
    arrow(p, QPointF(steamX, 24), QPointF(steamX, 2), kWhite, 2);
    arrow(p, QPointF(230, 54), QPointF(250, 40), kGrey, 1);
    arrow(p, QPointF(150, 54), QPointF(170, 40), kGrey, 1);
}

void drawTurbineRotor(QPainter& p, QSize size) {
    const double w = size.width();
    const double floorY = 270;
    hallBackground(p, size, floorY);
    const double axis = 148;
    const double cx = w / 2;

    // Bearing pedestals.
    for (double x : {36.0, w - 36.0})
        obliqueBox(p, QRectF(x - 18, axis + 6, 36, floorY - axis - 6), QPointF(6, -4),
                   QColor(60, 90, 130));
    floorShadow(p, QRectF(40, floorY - 6, w - 80, 16));

    // Shaft and drum.
    fillCylinder(p, QRectF(8, axis - 12, w - 16, 24), QColor(200, 202, 206), Qt::Horizontal);
    fillCylinder(p, QRectF(cx - 170, axis - 30, 340, 60), QColor(170, 172, 178), Qt::Horizontal);
    fillCylinder(p, QRectF(2, axis - 20, 14, 40), QColor(120, 124, 130), Qt::Horizontal);

    // Double-flow blade rows growing from the middle towards both ends.
    const double offsets[] = {14, 36, 60, 86, 116, 150};
    const double heights[] = {44, 52, 62, 76, 94, 114};
    const double widths[] = {12, 14, 16, 18, 20, 24};
    for (int i = 0; i < 6; ++i)
        for (double side : {-1.0, 1.0}) {
            const double x = cx + side * offsets[i];
            const QRectF row(x - widths[i] / 2, axis - heights[i], widths[i], 2 * heights[i]);
            const QColor blade = QColor(190, 185, 170).darker(100 + i * 6);
            p.setPen(QPen(blade.darker(220), 1));
            p.setBrush(cylinderShade(row, blade, Qt::Horizontal));
            p.drawRoundedRect(row, 2, 2);
            p.setPen(QPen(blade.darker(170), 1));
            const double step = 5.0;
            for (double y = row.top() + 3; y < row.bottom() - 2; y += step)  // blade edges
                p.drawLine(QPointF(row.left(), y), QPointF(row.right(), y + side * 2));
            p.setPen(QPen(QColor(90, 90, 95), 2));  // shroud band at the tips
            p.drawLine(QPointF(row.left(), row.top() + 1), QPointF(row.right(), row.top() + 1));
        }
    // Coupling flanges.
    for (double x : {54.0, w - 54.0})
        fillCylinder(p, QRectF(x - 5, axis - 24, 10, 48), kSteel, Qt::Horizontal);
}

// The dialog shows this picture unscaled in a 345 x 265 frame, so the machine is drawn
// scaled into that top-left part; the rest of the picture is only hall and floor.
void drawOpenGenerator(QPainter& p, QSize size) {
    const double floorY = 268;
    const double scale = 0.77;
    hallBackground(p, size, floorY * scale);
    p.save();
    p.scale(scale, scale);
    const double axis = 176;
    const QColor casing(70, 105, 150);

    // Crane ropes holding the lifted upper half of the casing.
    p.setPen(QPen(QColor(50, 50, 55), 1.5));
    p.drawLine(QPointF(160, 0), QPointF(96, 47));
    p.drawLine(QPointF(160, 0), QPointF(224, 47));
    QPainterPath cover;
    cover.moveTo(40, 92);
    cover.cubicTo(40, 30, 280, 30, 280, 92);
    cover.closeSubpath();
    p.setPen(QPen(casing.darker(250), 1));
    p.setBrush(cylinderShade(QRectF(0, 34, 1, 58), casing, Qt::Horizontal));
    p.drawPath(cover);
    p.setBrush(casing.darker(200));
    p.drawRect(QRectF(40, 88, 240, 6));

    // Lower half of the casing on its foundation, cut face on top.
    obliqueBox(p, QRectF(30, axis + 14, 260, floorY - axis - 14), QPointF(0, 0), casing);
    p.setPen(QPen(casing.darker(250), 1));
    p.setBrush(casing.darker(150));
    p.drawRect(QRectF(30, axis - 10, 260, 24));
    // Stator core and the copper end windings at both ends.
    fillCylinder(p, QRectF(60, axis - 8, 200, 20), QColor(110, 115, 125), Qt::Horizontal);
    p.setPen(QPen(QColor(80, 84, 92), 1));
    for (double x = 62; x < 260; x += 5) p.drawLine(QPointF(x, axis - 8), QPointF(x, axis + 12));
    for (double x : {36.0, 262.0}) fillSphere(p, QRectF(x, axis - 20, 22, 32), kCopper);

    // Rotor drawn out to the right, lying on blocks.
    fillCylinder(p, QRectF(150, axis - 30, 190, 34), QColor(160, 162, 170), Qt::Horizontal);
    p.setPen(QPen(QColor(110, 112, 120), 1));
    for (double x = 160; x < 336; x += 12) p.drawLine(QPointF(x, axis - 29), QPointF(x, axis + 3));
    fillCylinder(p, QRectF(340, axis - 20, 14, 14), kCopper, Qt::Horizontal);  // retaining ring
    fillCylinder(p, QRectF(354, axis - 18, 80, 10), QColor(205, 207, 212), Qt::Horizontal);
    obliqueBox(p, QRectF(390, axis - 8, 24, floorY - axis + 8), QPointF(5, -3),
               QColor(150, 110, 60));

    // Worker for scale.
    person(p, QPointF(372, floorY), 96, QColor(230, 120, 40), false);
    floorShadow(p, QRectF(20, floorY - 5, 300, 14));
    p.restore();
}

void drawTurbineHall(QPainter& p, QSize size) {
    const double w = size.width();
    const double h = size.height();
    const double floorY = 214;

    // Back wall with a band of windows, columns, and the crane runway.
    backdrop(p, QRectF(0, 0, w, floorY), QColor(196, 204, 210), QColor(170, 178, 186));
    for (double x = 10; x < w; x += 66) {
        p.fillRect(QRectF(x + 10, 52, 46, 70), QColor(170, 205, 230));
        p.setPen(QPen(QColor(110, 120, 130), 1));
        p.drawLine(QPointF(x + 33, 52), QPointF(x + 33, 122));
        p.drawLine(QPointF(x + 10, 87), QPointF(x + 56, 87));
        p.fillRect(QRectF(x, 0, 8, floorY), QColor(140, 148, 156));
    }
    obliqueBox(p, QRectF(0, 20, w, 16), QPointF(0, 6), kCraneYellow);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(200, 36), QPointF(200, 90));
    p.drawLine(QPointF(206, 36), QPointF(206, 90));
    fillCylinder(p, QRectF(194, 90, 18, 16), kCraneYellow, Qt::Vertical);

    // Floor with its tile joints in oblique depth.
    backdrop(p, QRectF(0, floorY, w, h - floorY), QColor(150, 160, 150), QColor(105, 115, 108));
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    for (double y = floorY + 20; y < h; y += 26) p.drawLine(QPointF(0, y), QPointF(w, y));
    for (double x = -200; x < w; x += 60) p.drawLine(QPointF(x + 90, floorY), QPointF(x, h));

    // Turbine-generator set on one foundation block.
    const QPointF depth(22, -16);
    obliqueBox(p, QRectF(20, 268, 500, 40), depth, QColor(150, 150, 146));
    const QColor turbine(205, 210, 200);
    obliqueBox(p, QRectF(40, 220, 70, 48), depth, turbine);  // high-pressure casing
    for (double left : {128.0, 262.0}) {                     // two low-pressure casings
        obliqueBox(p, QRectF(left, 190, 116, 78), depth, turbine);
        QPainterPath hood;
        hood.moveTo(left + 8, 190);
        hood.cubicTo(left + 20, 150, left + 96, 150, left + 108, 190);
        hood.closeSubpath();
        p.setPen(QPen(turbine.darker(250), 1));
        p.setBrush(cylinderShade(QRectF(0, 156, 1, 34), turbine, Qt::Horizontal));
        p.drawPath(hood);
    }
    const QColor generator(60, 110, 160);
    fillCylinder(p, QRectF(396, 208, 92, 60), generator, Qt::Horizontal);
    p.setPen(QPen(generator.darker(200), 1));
    for (double x = 410; x < 488; x += 14) p.drawLine(QPointF(x, 210), QPointF(x, 266));
    fillCylinder(p, QRectF(490, 226, 24, 42), QColor(90, 120, 150), Qt::Horizontal);
    // Crossover pipes from the high-pressure casing to the low-pressure casings.
    p.setPen(QPen(QColor(170, 175, 170), 8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath crossover;
    crossover.moveTo(80, 218);
    crossover.lineTo(80, 140);
    crossover.lineTo(320, 140);
    crossover.lineTo(320, 160);
    crossover.moveTo(186, 140);
    crossover.lineTo(186, 160);
    p.drawPath(crossover);
    p.setPen(QPen(QColor(120, 125, 120), 1));
    p.drawPath(crossover);

    // Yellow handrail along the front edge of the foundation.
    p.setPen(QPen(kCraneYellow, 3));
    p.drawLine(QPointF(20, 252), QPointF(520, 252));
    for (double x = 24; x < 520; x += 50) p.drawLine(QPointF(x, 252), QPointF(x, 268));
    person(p, QPointF(500, 340), 70, QColor(40, 80, 150), false);
}

// Label spots left free for the dialog's overlaid labels: "Gőzturbina" above each
// turbine casing (x 20..95 and 112..187, y 2..16), "Generátor" above the generator
// (x 214..290, y 2..16) and "Kondenzátor" inside the condenser box (x 60..150, y 86..100).
void drawMachineDiagram(QPainter& p, QSize size) {
    const double w = size.width();
    const double h = size.height();
    p.fillRect(QRectF(0, 0, w, h), Qt::white);
    const double axis = 52;
    const QColor outline(20, 20, 20);

    // Foundation block.
    QPainterPath foundation;
    foundation.addRect(QRectF(6, 110, 300, 16));
    hatch(p, foundation, QColor(215, 215, 210), QColor(120, 120, 115), 6);

    // Condenser under both turbines.
    p.setPen(QPen(outline, 1.5));
    p.setBrush(QColor(200, 230, 250));
    p.drawRect(QRectF(16, 86, 176, 24));
    p.setPen(QPen(QColor(120, 160, 200), 1));
    for (double x = 24; x < 188; x += 8) p.drawPoint(QPointF(x, 104));

    // Shaft line across turbines and generator.
    p.setPen(QPen(QColor(90, 90, 90), 3));
    p.drawLine(QPointF(8, axis), QPointF(300, axis));

    // Two turbine casings, each widening towards its exhaust, with the exhaust down.
    for (double left : {20.0, 112.0}) {
        QPolygonF casing({QPointF(left, axis - 12), QPointF(left + 74, axis - 26),
                          QPointF(left + 74, axis + 26), QPointF(left, axis + 12)});
        p.setPen(QPen(outline, 1.5));
        QLinearGradient g(0, axis - 30, 0, axis + 30);
        g.setColorAt(0, QColor(235, 235, 225));
        g.setColorAt(0.4, QColor(200, 200, 190));
        g.setColorAt(1, QColor(140, 140, 130));
        p.setBrush(g);
        p.drawPolygon(casing);
        p.setPen(QPen(QColor(110, 110, 100), 1));
        for (int i = 1; i < 6; ++i) {
            const double x = left + i * 12;
            const double half = 12 + 14 * (x - left) / 74;
            p.drawLine(QPointF(x, axis - half + 2), QPointF(x, axis + half - 2));
        }
        p.setPen(QPen(outline, 1.5));
        p.setBrush(QColor(170, 170, 160));
        p.drawRect(QRectF(left + 48, axis + 26, 26, 86 - axis - 26));  // exhaust into the condenser
    }
    // Steam inlet pipe from above.
    p.setPen(QPen(QColor(200, 40, 30), 3));
    p.drawLine(QPointF(8, 20), QPointF(112, 20));
    p.drawLine(QPointF(24, 20), QPointF(24, axis - 12));
    p.drawLine(QPointF(116, 20), QPointF(116, axis - 12));
    p.drawLine(QPointF(112, 20), QPointF(116, 20));

    // Generator.
    QLinearGradient gen(0, axis - 30, 0, axis + 30);
    gen.setColorAt(0, QColor(120, 160, 210));
    gen.setColorAt(1, QColor(40, 80, 140));
    p.setPen(QPen(outline, 1.5));
    p.setBrush(gen);
    p.drawRoundedRect(QRectF(214, axis - 30, 76, 60), 10, 10);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(210, axis + 30, 84, 28));

    // Lightning sign and the electricity leaving.
    QPolygonF bolt({QPointF(314, 14), QPointF(300, 52), QPointF(312, 50), QPointF(302, 92),
                    QPointF(326, 42), QPointF(314, 44), QPointF(326, 14)});
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(255, 210, 0));
    p.drawPolygon(bolt);
    arrow(p, QPointF(296, axis + 44), QPointF(w - 4, axis + 44), QColor(200, 40, 30), 2);
    (void)h;
}

}  // namespace pictures
