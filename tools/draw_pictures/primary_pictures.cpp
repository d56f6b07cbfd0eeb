// SPDX-License-Identifier: GPL-3.0-or-later
#include "primary_pictures.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "drawing_kit.h"

namespace pictures {

namespace {

// The cold and hot water colours mark flow direction in the arrows: cold water going in and down,
// hot water coming out.
const QColor kSteel(150, 156, 162);
const QColor kDarkSteel(95, 100, 108);
const QColor kCraneYellow(228, 180, 40);
const QColor kColdWater(40, 110, 210);
const QColor kHotWater(215, 50, 35);
const QColor kFuel(205, 150, 70);
const QColor kCopper(190, 105, 45);

// Sets a pixel size rather than a point size, so text keeps the same size in the image whatever
// the screen's DPI. Fractional sizes are cut down, so 8.9 becomes 8.
QFont labelFont(double pixels, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(static_cast<int>(pixels));
    f.setBold(bold);
    return f;
}

// Hall interior: pale wall with faint columns and a darker floor from `floorY` down.
void hallBackground(QPainter& p, QSize size, double floorY) {
    // Fills the wall only down to floorY, then draws the columns, then the floor. The columns,
    // exactly floorY high, therefore stop at the floor line.
    backdrop(p, QRectF(0, 0, size.width(), floorY), QColor(205, 212, 218), QColor(160, 168, 176));
    p.save();
    p.setPen(Qt::NoPen);
    // An alpha of 18 out of 255 only slightly darkens the wall. Columns start at x 12 and repeat
    // every 70 px, so a 206-wide picture has them at 12, 82 and 152.
    p.setBrush(QColor(0, 0, 0, 18));
    for (double x = 12; x < size.width(); x += 70) p.drawRect(QRectF(x, 0, 14, floorY));
    // save/restore hands the caller back its own pen and brush after the column settings.
    p.restore();
    backdrop(p, QRectF(0, floorY, size.width(), size.height() - floorY), QColor(120, 124, 120),
             QColor(80, 84, 82));
}

// A row of round nozzles on a vertical shell, seen from the front.
void nozzleRow(QPainter& p, double y, double left, double right, int count, double radius) {
    for (int i = 0; i < count; ++i) {
        // Centres each nozzle in one of count equal slots. With count 3 across 80 px, the centres
        // sit about 13.3, 40 and 66.7 px from left.
        const double x = left + (right - left) * (i + 0.5) / count;
        fillSphere(p, QRectF(x - radius, y - radius, 2 * radius, 2 * radius), kSteel);
        // Draws the dark bore over the shaded disc at 55% of the radius. It leaves the painter
        // with no pen and this dark brush, so callers set their own afterwards.
        p.setBrush(QColor(45, 45, 50));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x + 0.5, y + 0.5), radius * 0.55, radius * 0.55);
    }
}

}  // namespace

void drawVesselOnCrane(QPainter& p, QSize size) {
    const double w = size.width();
    // Heights are fixed pixel values laid out for the 300-pixel-high canvas in the table; only the
    // width is read from size, to centre the drawing.
    const double floorY = 286;
    hallBackground(p, size, floorY);
    const double cx = w / 2;

    // Crane ropes, hook block and hook.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    // Four rope lines, 4 px apart and centred on the axis.
    for (double dx : {-6.0, -2.0, 2.0, 6.0}) p.drawLine(QPointF(cx + dx, 0), QPointF(cx + dx, 12));
    fillCylinder(p, QRectF(cx - 16, 10, 32, 28), kCraneYellow, Qt::Vertical);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawLine(QPointF(cx - 16, 24), QPointF(cx + 16, 24));
    QPainterPath hook;
    hook.moveTo(cx, 38);
    hook.lineTo(cx, 48);
    // Qt angles run counterclockwise from three o'clock. This arc starts at the top of the 20 px
    // circle and sweeps 250 degrees over the left and bottom, leaving the hook open on the upper
    // right.
    hook.arcTo(QRectF(cx - 12, 44, 20, 20), 90, 250);
    // The path is stroked twice, a wide dark line and then a narrower yellow one, so the hook gets
    // a dark outline.
    p.setPen(QPen(kCraneYellow.darker(160), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(QPen(kCraneYellow, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(hook);

    // Slings down to the lifting beam, rods from the beam to the vessel flange.
    p.setPen(QPen(QColor(50, 50, 55), 1.5));
    // Both slings start at the hook's bowl, about y 60, and end at the lifting beam 44 px either
    // side of the axis.
    p.drawLine(QPointF(cx - 2, 60), QPointF(cx - 44, 80));
    p.drawLine(QPointF(cx + 2, 60), QPointF(cx + 44, 80));
    obliqueBox(p, QRectF(cx - 52, 80, 104, 8), QPointF(0, -3), kCraneYellow);
    for (double dx : {-40.0, -14.0, 14.0, 40.0})
        fillCylinder(p, QRectF(cx + dx - 2, 88, 4, 14), kDarkSteel, Qt::Vertical);

    // Vessel: flange, nozzle belt, shell and bottom head.
    const double left = cx - 40;
    const double right = cx + 40;
    const double shellBottom = 238;
    QPainterPath shell;
    shell.moveTo(left, 108);
    shell.lineTo(left, shellBottom);
    // A sweep from 180 to 360 degrees is the lower half of the 76 px high ellipse, so the bottom
    // head bulges 38 px below shellBottom, to y 276.
    shell.arcTo(QRectF(left, shellBottom - 38, right - left, 76), 180, 180);
    shell.lineTo(right, 108);
    shell.closeSubpath();
    p.setPen(QPen(kSteel.darker(250), 1));
    // With a vertical axis the shading varies across x, so the band from left to right is what
    // matters here; the rectangle's y and height play no part.
    p.setBrush(cylinderShade(QRectF(left, 0, right - left, 10), kSteel, Qt::Vertical));
    p.drawPath(shell);
    fillCylinder(p, QRectF(left - 7, 100, right - left + 14, 12), kSteel.lighter(105),
                 Qt::Vertical);
    p.setPen(QPen(QColor(70, 70, 75), 1));
    // Stud marks every 8 px across the flange band, running a little past both ends of the shell.
    for (double x = left - 4; x < right + 6; x += 8) p.drawLine(QPointF(x, 101), QPointF(x, 111));
    fillCylinder(p, QRectF(left - 3, 116, right - left + 6, 48), kSteel, Qt::Vertical);
    nozzleRow(p, 128, left, right, 3, 8);
    nozzleRow(p, 151, left, right, 3, 8);
    p.setPen(QPen(QColor(100, 104, 110, 160), 1));
    // Faint, half-transparent seam lines across the shell.
    for (double y : {176.0, 204.0}) p.drawLine(QPointF(left + 1, y), QPointF(right - 1, y));
    floorShadow(p, QRectF(cx - 60, floorY - 4, 120, 14));

    // Crane girder edge along the top for context.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Drawn last, so this translucent strip darkens whatever lies under the top edge.
    p.drawRect(QRectF(0, 0, w, 4));
}

void drawVesselSection(QPainter& p, QSize size) {
    const double w = size.width();
    backdrop(p, QRectF(0, 0, w, size.height()), QColor(235, 238, 242), QColor(210, 215, 222));
    const double cx = w / 2;
    const double outerL = cx - 34, outerR = cx + 34;
    const double wall = 5;
    // The canvas is 480 px high. The flange sits at y 122, and the bottom head reaches 40 px below
    // shellBottom, to y 460.
    const double flangeY = 122, shellBottom = 420;

    // Control rod drives above the head.
    for (int i = 0; i < 7; ++i) {
        const double x = cx - 24 + i * 8;
        // Odd-numbered drives start 6 px lower, at 20 instead of 14, which staggers their caps.
        const double top = 14 + (i % 2) * 6;
        fillCylinder(p, QRectF(x - 2.5, top, 5, 96 - top), kDarkSteel, Qt::Vertical);
        fillCylinder(p, QRectF(x - 3.5, top - 4, 7, 6), kSteel, Qt::Vertical);
    }

    // Vessel body in section: upper head, flange, shell, bottom head.
    QPainterPath outer;
    outer.moveTo(outerL, flangeY);
    // A negative sweep runs clockwise on screen, from the left point over the top to the right
    // point, giving an upper head domed 30 px above the flange.
    outer.arcTo(QRectF(outerL, flangeY - 30, outerR - outerL, 60), 180, -180);
    outer.lineTo(outerR, shellBottom);
    // From 0 degrees, a sweep of -180 passes through the bottom to the left point. closeSubpath
    // then runs the left wall back up to the flange.
    outer.arcTo(QRectF(outerL, shellBottom - 40, outerR - outerL, 80), 0, -180);
    outer.closeSubpath();
    QPainterPath inner;
    // The inner outline is inset by wall on both sides and, through the smaller arc rectangles, at
    // the top and bottom heads, which keeps the hatched ring 5 px thick all round.
    const double innerL = outerL + wall, innerR = outerR - wall;
    inner.moveTo(innerL, flangeY);
    inner.arcTo(QRectF(innerL, flangeY - 30 + wall, innerR - innerL, 60 - 2 * wall), 180, -180);
    inner.lineTo(innerR, shellBottom);
    inner.arcTo(QRectF(innerL, shellBottom - 40 + wall, innerR - innerL, 80 - 2 * wall), 0, -180);
    inner.closeSubpath();
    p.setPen(Qt::NoPen);
    // The water goes in first. The hatching then covers only the outer-minus-inner ring and leaves
    // the water untouched.
    p.setBrush(QColor(190, 220, 245));  // water inside
    p.drawPath(inner);
    hatch(p, outer.subtracted(inner), QColor(175, 178, 185), QColor(90, 92, 98), 4);
    QPainterPath flange;
    flange.addRect(QRectF(outerL - 5, flangeY - 4, outerR - outerL + 10, 9));
    // Subtracting the inner outline keeps the flange hatching off the water where the flange band
    // crosses the cavity.
    hatch(p, flange.subtracted(inner), QColor(175, 178, 185), QColor(90, 92, 98), 4);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(outerL - 5, flangeY), QPointF(outerR + 5, flangeY));

    // Inlet (left) and outlet (right) nozzles.
    const double inletY = 150, outletY = 172;
    QPainterPath inletPipe, outletPipe;
    // Each pipe runs 2 px into the vessel wall so no gap shows between pipe and shell.
    inletPipe.addRect(QRectF(0, inletY - 7, outerL + 2, 14));
    outletPipe.addRect(QRectF(outerR - 2, outletY - 7, w - outerR + 2, 14));
    hatch(p, inletPipe, QColor(175, 178, 185), QColor(90, 92, 98), 4);
    hatch(p, outletPipe, QColor(175, 178, 185), QColor(90, 92, 98), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 220, 245));
    // The bore strips, drawn after the hatching, cut a water passage through both pipe and wall
    // into the vessel: 1 px past innerL on the inlet, from 1 px before innerR on the outlet.
    p.drawRect(QRectF(0, inletY - 4, innerL + 1, 8));
    p.drawRect(QRectF(innerR - 1, outletY - 4, w - innerR + 1, 8));

    // Core barrel with its bottom plate, upper internals, core and control rods.
    const double barrelL = innerL + 5, barrelR = innerR - 5;
    const double coreTop = 262, coreBottom = 356;
    p.setPen(QPen(QColor(80, 82, 88), 2));
    p.drawLine(QPointF(barrelL, flangeY - 2), QPointF(barrelL, 392));
    // The right barrel wall is broken between y 180 and 186, leaving an opening beside the outlet
    // nozzle.
    p.drawLine(QPointF(barrelR, flangeY - 2), QPointF(barrelR, 180));
    p.drawLine(QPointF(barrelR, 186), QPointF(barrelR, 392));
    p.drawLine(QPointF(barrelL, 392), QPointF(barrelR, 392));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 155, 165));
    p.drawRect(QRectF(barrelL, coreBottom + 2, barrelR - barrelL, 8));  // support plate
    p.drawRect(QRectF(barrelL, coreTop - 10, barrelR - barrelL, 5));    // upper plate
    for (int i = 0; i < 5; ++i) {  // protective tubes of the upper internals
        // Spreads the five tubes evenly from 4 px inside each barrel wall. The tubes run from y
        // 136 to 10 px above coreTop.
        const double x = barrelL + 4 + i * (barrelR - barrelL - 8) / 4;
        fillCylinder(p, QRectF(x - 2, 136, 4, coreTop - 146), QColor(170, 175, 185), Qt::Vertical);
    }
    const int assemblies = 8;
    // Here cx is 50, so the barrel runs from 26 to 74. aw is (48 - 2) / 8 = 5.75, and each
    // assembly is 4.75 wide with a 1 px gap.
    const double aw = (barrelR - barrelL - 2) / assemblies;
    for (int i = 0; i < assemblies; ++i) {
        const QRectF a(barrelL + 1 + i * aw, coreTop, aw - 1, coreBottom - coreTop);
        fillCylinder(p, a, kFuel, Qt::Vertical);
    }
    p.setPen(QPen(QColor(20, 20, 25), 2));
    for (int i : {1, 4, 6}) {  // rods partly inserted from the drives
        // Places a rod in the middle of column i; for i = 1 that is x = 26 + 1 + 1.5 * 5.75 ≈
        // 35.6.
        const double x = barrelL + 1 + (i + 0.5) * aw;
        p.drawLine(QPointF(x, 96), QPointF(x, coreTop + 30));
    }

    // Flow: cold water down the downcomer, up through the core, hot water out.
    arrow(p, QPointF(2, inletY), QPointF(innerL - 1, inletY), kColdWater, 2);
    // The downcomer arrows run midway between vessel wall and barrel, at x (21 + 26) / 2 = 23.5 on
    // the left.
    arrow(p, QPointF((innerL + barrelL) / 2, 200), QPointF((innerL + barrelL) / 2, 380), kColdWater,
          1.5);
    arrow(p, QPointF((innerR + barrelR) / 2, 220), QPointF((innerR + barrelR) / 2, 380), kColdWater,
          1.5);
    // Two short arrows meet under the barrel bottom to show the turn upward into the core.
    arrow(p, QPointF(cx - 18, 412), QPointF(cx - 4, 400), kColdWater, 1.5);
    arrow(p, QPointF(cx + 18, 412), QPointF(cx + 4, 400), kColdWater, 1.5);
    // Hot water rises from just above the upper plate into the upper internals.
    arrow(p, QPointF(cx, coreTop - 16), QPointF(cx, 200), kHotWater, 2);
    arrow(p, QPointF(barrelR - 2, outletY), QPointF(w - 2, outletY), kHotWater, 2);

    p.setFont(labelFont(8, true));
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(0, 462, w, 16), Qt::AlignCenter, QString::fromUtf8("Reaktortartály"));
}

void drawInstalledPump(QPainter& p, QSize size) {
    const double w = size.width();
    const double floorY = 318;
    hallBackground(p, size, floorY);
    // The pump axis sits 6 px right of the centre: 233 / 2 + 6 = 122.5.
    const double cx = w / 2 + 6;

    // Yellow railing of the platform behind the pump.
    p.setPen(QPen(kCraneYellow.darker(110), 3));
    for (double y : {196.0, 218.0}) p.drawLine(QPointF(0, y), QPointF(w, y));
    // Railing posts every 52 px, starting at x 10.
    for (double x = 10; x < w; x += 52) p.drawLine(QPointF(x, 190), QPointF(x, 240));

    // Insulated suction and discharge pipes.
    const QColor cladding(200, 204, 208);
    // The suction pipe comes from the left edge to 30 px short of the axis. The discharge pipe
    // leaves 30 px right of it, 12 px higher.
    fillCylinder(p, QRectF(0, 262, cx - 30, 34), cladding, Qt::Horizontal);
    fillCylinder(p, QRectF(cx + 30, 250, w - cx - 30, 34), cladding, Qt::Horizontal);
    p.setPen(QPen(QColor(130, 134, 138), 1));
    for (double x = 8; x < cx - 30; x += 22) p.drawLine(QPointF(x, 262), QPointF(x, 296));
    for (double x = cx + 40; x < w; x += 22) p.drawLine(QPointF(x, 250), QPointF(x, 284));

    // Pump casing, lantern with its windows, motor with fins and terminal box.
    floorShadow(p, QRectF(cx - 70, floorY - 6, 140, 16));
    // Drawn bottom to top. The lantern (y 160 to 238) is painted after the casing (from y 232) and
    // so overlaps the casing's top.
    fillSphere(p, QRectF(cx - 48, 232, 96, 86), kSteel);
    fillCylinder(p, QRectF(cx - 54, 236, 108, 8), kSteel.lighter(110), Qt::Vertical);
    fillCylinder(p, QRectF(cx - 26, 160, 52, 78), kSteel, Qt::Vertical);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(35, 35, 40));
    p.drawRect(QRectF(cx - 16, 176, 12, 44));
    p.drawRect(QRectF(cx + 4, 176, 12, 44));
    // The 6 px shaft sits in the 8 px gap between the two windows.
    fillCylinder(p, QRectF(cx - 3, 176, 6, 44), QColor(200, 200, 205), Qt::Vertical);
    fillCylinder(p, QRectF(cx - 34, 152, 68, 10), kSteel, Qt::Vertical);

    const QColor paint(70, 125, 105);
    fillCylinder(p, QRectF(cx - 46, 48, 92, 106), paint, Qt::Vertical);
    p.setPen(QPen(paint.darker(170), 1));
    // Cooling fins every 6 px across the motor body.
    for (double x = cx - 40; x < cx + 42; x += 6) p.drawLine(QPointF(x, 58), QPointF(x, 146));
    QPainterPath cap;
    cap.moveTo(cx - 46, 50);
    // The cap is the upper half of a 92 by 56 ellipse centred at y 50, so the dome rises to y 22.
    cap.arcTo(QRectF(cx - 46, 22, 92, 56), 180, -180);
    cap.closeSubpath();
    p.setPen(QPen(paint.darker(250), 1));
    p.setBrush(cylinderShade(QRectF(cx - 46, 0, 92, 1), paint.lighter(110), Qt::Vertical));
    p.drawPath(cap);
    // A positive x depth shows the box's right side and a negative y its top, per the helper's
    // documented convention.
    obliqueBox(p, QRectF(cx + 46, 90, 18, 26), QPointF(4, -3), QColor(90, 95, 100));
    // Oil cooler pipes running down the side of the motor.
    p.setPen(QPen(QColor(170, 60, 40), 3));
    // Two segments form an L: down the motor's left side, then across to the lantern.
    p.drawLine(QPointF(cx - 52, 70), QPointF(cx - 52, 160));
    p.drawLine(QPointF(cx - 52, 160), QPointF(cx - 28, 160));
}

void drawPumpCutaway(QPainter& p, QSize size) {
    const double w = size.width();
    const double h = size.height();
    backdrop(p, QRectF(0, 0, w, h), QColor(246, 247, 249), QColor(226, 230, 236));
    // The axis is fixed at x 200, not the centre, which leaves room on the right of the 437 px
    // canvas for the right-hand callout column at x 410.
    const double cx = 200;
    const QColor cut(180, 184, 190);
    const QColor lines(95, 98, 104);

    // Motor housing in section with stator, windings and rotor.
    QPainterPath housing;
    housing.addRoundedRect(QRectF(cx - 95, 50, 190, 330), 20, 20);
    QPainterPath housingInside;
    housingInside.addRect(QRectF(cx - 83, 64, 166, 304));
    hatch(p, housing.subtracted(housingInside), cut, lines, 6);
    // The fill matches housingInside exactly, so the hatching stays visible only in the 12 to 14
    // px wall.
    p.fillRect(QRectF(cx - 83, 64, 166, 304), QColor(235, 236, 238));
    for (double side : {-1.0, 1.0}) {
        // Stators sit 44 to 80 px either side of the axis, which leaves a 4 px air gap round the
        // 80 px rotor.
        const QRectF stator(side < 0 ? cx - 80 : cx + 44, 130, 36, 180);
        p.fillRect(stator, QColor(120, 125, 135));
        p.setPen(QPen(QColor(80, 84, 92), 1));
        for (double y = stator.top() + 3; y < stator.bottom(); y += 4)
            p.drawLine(QPointF(stator.left(), y), QPointF(stator.right(), y));
        // Winding ends stick out above and below each stator: y 112 to 130 and 312 to 330.
        for (double y : {112.0, 312.0})
            fillSphere(p, QRectF(stator.left() + 2, y, 32, 18), kCopper);
    }
    fillCylinder(p, QRectF(cx - 40, 140, 80, 160), QColor(140, 145, 155), Qt::Vertical);
    p.setPen(QPen(QColor(95, 100, 110), 1));
    for (double y = 146; y < 300; y += 6) p.drawLine(QPointF(cx - 40, y), QPointF(cx + 40, y));

    // Shaft through the whole machine.
    fillCylinder(p, QRectF(cx - 10, 36, 20, 700), QColor(200, 202, 208), Qt::Vertical);

    // Bearings, flywheel, coupling.
    for (double y : {76.0, 332.0}) {
        // Bearing blocks sit 12 to 28 px either side of the axis, so the 20 px shaft stays visible
        // between them.
        p.fillRect(QRectF(cx - 28, y, 16, 22), QColor(170, 140, 60));
        p.fillRect(QRectF(cx + 12, y, 16, 22), QColor(170, 140, 60));
    }
    fillCylinder(p, QRectF(cx - 70, 392, 140, 30), kSteel, Qt::Vertical);
    fillCylinder(p, QRectF(cx - 24, 450, 48, 26), QColor(120, 120, 130), Qt::Vertical);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // Split line in the middle of the coupling, at 450 + 13.
    p.drawLine(QPointF(cx - 24, 463), QPointF(cx + 24, 463));

    // Lantern (stand) walls between motor and casing.
    QPainterPath lantern;
    // Stand walls line up with the motor housing's outer edges and run from y 380 to 580.
    lantern.addRect(QRectF(cx - 95, 380, 16, 200));
    lantern.addRect(QRectF(cx + 79, 380, 16, 200));
    hatch(p, lantern, cut, lines, 6);

    // Shaft seal: a stack of seal rings in its housing.
    QPainterPath sealHousing;
    sealHousing.addRect(QRectF(cx - 48, 512, 96, 78));
    QPainterPath sealBore;
    sealBore.addRect(QRectF(cx - 34, 518, 68, 66));
    hatch(p, sealHousing.subtracted(sealBore), cut, lines, 5);
    const QColor sealColours[] = {QColor(60, 60, 70), QColor(210, 120, 40), QColor(60, 60, 70),
                                  QColor(210, 120, 40)};
    for (int i = 0; i < 4; ++i) {
        // Ring pairs start every 15 px (y 522, 537, 552, 567). The last ends at 577, inside the
        // bore, which reaches 584.
        p.fillRect(QRectF(cx - 32, 522 + i * 15, 22, 10), sealColours[i]);
        p.fillRect(QRectF(cx + 10, 522 + i * 15, 22, 10), sealColours[i]);
    }

    // Casing in section with the discharge nozzle to the left and the suction below.
    QPainterPath casing;
    casing.addRoundedRect(QRectF(cx - 130, 590, 260, 200), 70, 70);
    casing.addRect(QRectF(cx - 60, 760, 120, 126));
    casing.addRect(QRectF(0, 640, cx - 100, 80));
    QPainterPath water;
    // The cavity sits 20 px inside the casing, and the suction and discharge bores are 18 and 16
    // px inside their nozzle walls. Subtracting it leaves only those walls hatched.
    water.addRoundedRect(QRectF(cx - 110, 610, 220, 160), 58, 58);
    water.addRect(QRectF(cx - 42, 740, 84, 146));
    water.addRect(QRectF(0, 656, cx - 90, 48));
    hatch(p, casing.subtracted(water), cut, lines, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 225, 245));
    p.drawPath(water);

    // Lower bearing and the impeller: hub, two shrouds and curved vanes.
    p.fillRect(QRectF(cx - 26, 612, 52, 18), QColor(170, 140, 60));
    // Redraws the lower shaft. The casing hatching and water fill above were painted over the
    // first shaft.
    fillCylinder(p, QRectF(cx - 10, 600, 20, 140), QColor(200, 202, 208), Qt::Vertical);
    QPainterPath shrouds;
    // The back shroud runs from the rim at x ± 100 in to the hub at y 650 and back, 8 px thick at
    // the rim and 14 px at the hub, symmetric about cx.
    shrouds.moveTo(cx - 100, 700);
    shrouds.quadTo(cx - 30, 690, cx - 16, 650);
    shrouds.lineTo(cx + 16, 650);
    shrouds.quadTo(cx + 30, 690, cx + 100, 700);
    shrouds.lineTo(cx + 100, 708);
    shrouds.quadTo(cx + 20, 700, cx + 14, 664);
    shrouds.lineTo(cx - 14, 664);
    shrouds.quadTo(cx - 20, 700, cx - 100, 708);
    shrouds.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(150, 120, 90));
    p.drawPath(shrouds);
    QPainterPath frontShroud;
    frontShroud.moveTo(cx - 100, 730);
    frontShroud.quadTo(cx - 52, 736, cx - 42, 750);
    frontShroud.lineTo(cx - 36, 750);
    frontShroud.quadTo(cx - 48, 728, cx - 100, 722);
    frontShroud.closeSubpath();
    p.drawPath(frontShroud);
    // Translating by 2cx and then scaling x by -1 maps x to 2cx - x, mirroring the front shroud
    // about the axis; cx - 100 goes to cx + 100.
    p.drawPath(QTransform().translate(2 * cx, 0).scale(-1, 1).map(frontShroud));
    p.setBrush(QColor(175, 145, 110));
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            // Three vanes on each side, 28, 52 and 76 px from the axis. side mirrors their curve.
            // Each outer vane starts 1.5 px higher and ends 2 px higher than the one inside it.
            const double x0 = cx + side * (28 + i * 24);
            QPainterPath vane;
            vane.moveTo(x0, 706 - i * 1.5);
            vane.quadTo(x0 + side * 10, 716, x0 + side * 6, 728 - i * 2);
            vane.lineTo(x0 + side * 12, 728 - i * 2);
            vane.quadTo(x0 + side * 16, 716, x0 + side * 6, 706 - i * 1.5);
            vane.closeSubpath();
            p.drawPath(vane);
        }

    // Flow: up the suction, out through the vanes, into the discharge.
    arrow(p, QPointF(cx, 876), QPointF(cx, 770), kColdWater, 4);
    arrow(p, QPointF(cx - 60, 740), QPointF(cx - 104, 690), kColdWater, 3);
    arrow(p, QPointF(cx + 60, 740), QPointF(cx + 100, 680), kColdWater, 3);
    arrow(p, QPointF(cx - 120, 680), QPointF(12, 680), kColdWater, 4);

    // Numbered callouts, top to bottom; the pump page's text lists what each number names.
    p.setFont(labelFont(20));
    struct Callout {
        QPointF target;
        QPointF at;
    };
    // A radius of 23 keeps the right-column discs, centred at x 410, within x 387 to 433 on the
    // 437 px canvas.
    const double right = 410, left = 28, r = 23;
    const Callout callouts[] = {
        {{cx + 20, 86}, {right, 80}},     // 1 bearing
        {{cx + 62, 180}, {right, 160}},   // 2 motor stator
        {{cx + 20, 240}, {right, 240}},   // 3 rotor
        {{cx + 70, 322}, {right, 320}},   // 4 winding end
        {{cx + 60, 406}, {right, 400}},   // 5 flywheel
        {{cx, 440}, {left, 440}},         // 6 shaft
        {{cx + 20, 462}, {right, 470}},   // 7 coupling
        {{cx - 88, 520}, {left, 520}},    // 8 stand
        {{cx + 30, 556}, {right, 550}},   // 9 shaft seal
        {{cx + 118, 640}, {right, 630}},  // 10 casing
        {{40, 700}, {left, 770}},         // 11 discharge nozzle
        {{cx + 70, 712}, {right, 720}},   // 12 impeller
        {{cx + 50, 850}, {right, 850}},   // 13 suction nozzle
    };
    // Numbers follow array order, so inserting or reordering an entry renumbers every callout
    // after it, together with the page text that refers to them.
    int number = 1;
    for (const Callout& c : callouts) callout(p, c.target, c.at, number++, r);
}

void drawOpenCore(QPainter& p, QSize size) {
    const double w = size.width();
    const double h = size.height();
    const QPointF c(w / 2, h / 2);
    // Deep water, lighter towards the middle.
    QRadialGradient water(c, w * 0.6);
    water.setColorAt(0, QColor(40, 140, 200));
    water.setColorAt(0.55, QColor(14, 70, 130));
    water.setColorAt(1, QColor(4, 24, 55));
    p.fillRect(QRectF(0, 0, w, h), water);

    // Vessel flange with its studs and the core barrel.
    const double flangeOuter = 378, flangeInner = 340;
    QPainterPath flange;
    flange.addEllipse(c, flangeOuter, flangeOuter);
    QPainterPath bore;
    bore.addEllipse(c, flangeInner, flangeInner);
    QRadialGradient steel(c, flangeOuter);
    // The first stop is at 0.85, below the ring's inner edge at 340 / 378 ≈ 0.9, so the whole ring
    // lies in the shaded band.
    steel.setColorAt(0.85, QColor(120, 140, 160));
    steel.setColorAt(1.0, QColor(70, 85, 105));
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    p.drawPath(flange.subtracted(bore));
    // Sixty studs, one every 6 degrees, on radius 359, halfway across the ring.
    for (int i = 0; i < 60; ++i) {
        const double a = 2 * std::numbers::pi * i / 60;
        const QPointF s(c.x() + 359 * std::cos(a), c.y() + 359 * std::sin(a));
        p.setBrush(QColor(35, 45, 60));
        p.drawEllipse(s, 7, 7);
        p.setBrush(QColor(150, 165, 180));
        p.drawEllipse(s, 4, 4);
    }
    p.setPen(QPen(QColor(90, 120, 150), 8));
    p.setBrush(Qt::NoBrush);
    // An 8 px pen centred on radius 318 draws the barrel from 314 to 322.
    p.drawEllipse(c, 318, 318);

    // Hexagonal assemblies on a triangular lattice; every third lattice site in the
    // inner rings carries a control assembly with its darker head.
    const double pitch = 31;
    const double coreRadius = 300;
    // 31 / √3 ≈ 17.9; less 0.8, that gives about 17.1.
    const double hexRadius = pitch / std::sqrt(3.0) - 0.8;
    // Axial lattice: r steps rows √3/2 × 31 ≈ 26.8 px apart, each row shifted half a pitch. ±12
    // rows reach about 322 px, enough to cover radius 300.
    for (int q = -12; q <= 12; ++q)
        for (int r = -12; r <= 12; ++r) {
            const QPointF at(c.x() + pitch * (q + r / 2.0), c.y() + pitch * std::sqrt(3.0) / 2 * r);
            const double d = std::hypot(at.x() - c.x(), at.y() - c.y());
            if (d > coreRadius) continue;
            // Marks sites where q + 3r is a multiple of 7 (in C++ % this gives 0 for negative
            // multiples too), one site in seven, only within 240 px of the centre. The centre site
            // (0, 0) is one of them.
            const bool control = ((q + 3 * r) % 7 == 0) && d < coreRadius * 0.8;
            const QColor base = control ? QColor(95, 110, 125) : QColor(175, 190, 200);
            // The diagonal gradient over the site's bounding square makes each head light at the
            // upper left and dark at the lower right.
            QLinearGradient g(at - QPointF(hexRadius, hexRadius),
                              at + QPointF(hexRadius, hexRadius));
            g.setColorAt(0, base.lighter(130));
            g.setColorAt(1, base.darker(160));
            p.setPen(QPen(QColor(10, 25, 45), 1.5));
            p.setBrush(g);
            p.drawPath(hexagon(at, hexRadius, false));
            p.setPen(QPen(base.darker(180), 1));
            p.setBrush(base.darker(115));
            p.drawPath(hexagon(at, hexRadius * 0.6, false));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(10, 20, 35));
            p.drawEllipse(at, hexRadius * 0.22, hexRadius * 0.22);
        }

    // Blue glow of the water over the core.
    QRadialGradient glow(c, coreRadius * 1.15);
    glow.setColorAt(0, QColor(90, 200, 255, 90));
    glow.setColorAt(1, QColor(90, 200, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(c, coreRadius * 1.15, coreRadius * 1.15);
}

void drawFuelAssembly(QPainter& p, QSize size) {
    const double floorY = 286;
    hallBackground(p, size, floorY);
    // The assembly stands at x 62, leaving room for the worker at x 118 and the inset at x 170.
    const double cx = 62;
    const double face = 24;  // width of one hexagon face

    // The assembly: handling head, hexagonal wrapper, tail.
    const double top = 26, wrapperTop = 46, wrapperBottom = 252, tailBottom = 282;
    fillCylinder(p, QRectF(cx - 6, 4, 12, 24), kDarkSteel, Qt::Vertical);  // grab of the tool
    const QColor wrapper(185, 190, 196);
    const QRectF headRect(cx - face * 0.8, top, face * 1.6, wrapperTop - top);
    fillCylinder(p, headRect, kSteel, Qt::Vertical);
    p.setPen(QPen(QColor(60, 60, 65), 1));
    for (double y = top + 4; y < wrapperTop; y += 4)
        p.drawLine(QPointF(headRect.left() + 2, y), QPointF(headRect.right() - 2, y));
    // Three bands, face/2, face and face/2 wide, span cx ± 24 and are shaded from light on the
    // left to dark on the right.
    const QRectF leftFace(cx - face, wrapperTop, face / 2, wrapperBottom - wrapperTop);
    const QRectF midFace(cx - face / 2, wrapperTop, face, wrapperBottom - wrapperTop);
    const QRectF rightFace(cx + face / 2, wrapperTop, face / 2, wrapperBottom - wrapperTop);
    p.setPen(QPen(QColor(70, 72, 78), 1));
    p.setBrush(wrapper.lighter(112));
    p.drawRect(leftFace);
    p.setBrush(wrapper);
    p.drawRect(midFace);
    p.setBrush(wrapper.darker(140));
    p.drawRect(rightFace);
    p.setPen(QPen(QColor(120, 124, 130), 1));
    // Grid lines every 24 px from y 70 to 238, eight in all.
    for (double y = wrapperTop + 24; y < wrapperBottom; y += 24)  // spacer grid positions
        p.drawLine(QPointF(cx - face, y), QPointF(cx + face, y));
    QPainterPath tail;
    tail.moveTo(cx - face, wrapperBottom);
    tail.lineTo(cx + face, wrapperBottom);
    // The tail narrows from ± face to ± 10 over 14 px, then runs straight down to tailBottom.
    tail.lineTo(cx + 10, wrapperBottom + 14);
    tail.lineTo(cx + 10, tailBottom);
    tail.lineTo(cx - 10, tailBottom);
    tail.lineTo(cx - 10, wrapperBottom + 14);
    tail.closeSubpath();
    p.setPen(QPen(QColor(70, 72, 78), 1));
    p.setBrush(cylinderShade(QRectF(cx - face, 0, 2 * face, 1), kSteel, Qt::Vertical));
    p.drawPath(tail);
    floorShadow(p, QRectF(cx - 30, floorY - 4, 60, 10));

    // A worker beside it for scale (about 1.8 m against a 3.2 m assembly).
    person(p, QPointF(118, floorY), 148, QColor(235, 235, 230), true);

    // Cross-section inset: wrapper with the rod lattice and central tube.
    const QPointF ic(170, 52);
    const double ir = 32;
    p.setPen(QPen(QColor(40, 40, 45), 1.5));
    p.setBrush(QColor(245, 245, 240));
    p.drawPath(hexagon(ic, ir + 4, true));
    // Pitch 32 / 6.8 ≈ 4.7, so rods in ring 6 are centred about 28 px out and stay inside the
    // outline drawn at radius 36.
    const double rodPitch = ir / 6.8;
    p.setPen(Qt::NoPen);
    for (int q = -6; q <= 6; ++q)
        for (int r = -6; r <= 6; ++r) {
            // Keeping |q|, |r| and |q + r| ≤ 6 leaves a hexagonal patch of 3·6·7 + 1 = 127 sites:
            // the grey centre tube and 126 rods.
            if (std::abs(q) > 6 || std::abs(r) > 6 || std::abs(q + r) > 6) continue;
            // 0.866 ≈ √3/2, the row spacing of a triangular lattice.
            const QPointF at(ic.x() + rodPitch * (q + r / 2.0), ic.y() + rodPitch * 0.866 * r);
            p.setBrush(q == 0 && r == 0 ? QColor(120, 120, 130) : kFuel.darker(110));
            p.drawEllipse(at, rodPitch * 0.42, rodPitch * 0.42);
        }
    p.setFont(labelFont(9));
    p.setPen(QColor(30, 30, 30));
    // Caption centred under the inset, y 90 to 104.
    p.drawText(QRectF(120, 90, 100, 14), Qt::AlignCenter, QString::fromUtf8("keresztmetszet"));
}

}  // namespace pictures
