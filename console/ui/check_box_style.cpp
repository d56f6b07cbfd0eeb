// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_box_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <algorithm>

CheckBoxStyle::Colours CheckBoxStyle::ColoursOf(bool enabled) {
    // Colours in the order frame, fill, tick: near-black frame, white fill and black tick when
    // enabled.
    if (enabled) return {QColor(0x20, 0x20, 0x20), QColor(0xff, 0xff, 0xff), QColor(0, 0, 0)};
    // The frame stays darker than the grey of the simulation panel the test box sits on.
    return {QColor(0x60, 0x60, 0x60), QColor(0xc0, 0xc0, 0xc0), QColor(0x80, 0x80, 0x80)};
}

void CheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // Only the check box indicator is drawn here; every other primitive goes to the base style.
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const Colours colours = ColoursOf(option->state.testFlag(State_Enabled));
    const QRect box = option->rect;
    const int side = std::min(box.width(), box.height());
    // With a side of 2 or less the one-pixel frame on each side leaves no room for a fill.
    if (side <= 2) return;
    // Frame thickness grows with the box, e.g. side 26 gives a 2-pixel frame.
    const int line = std::max(1, side / 13);  // one pixel at the design size of 13

    painter->save();
    // The indicator is a square of the shorter side, centred in the option rectangle.
    const QRect square(box.x() + (box.width() - side) / 2, box.y() + (box.height() - side) / 2,
                       side, side);
    painter->fillRect(square, colours.frame);
    painter->fillRect(square.adjusted(line, line, -line, -line), colours.fill);
    // The partial state draws the same tick as the checked state.
    if (option->state.testFlag(State_On) || option->state.testFlag(State_NoChange)) {
        const double s = side;
        QPainterPath tick;
        // Tick corners are fractions of the side, so the mark keeps its shape at any size.
        tick.moveTo(square.x() + 0.22 * s, square.y() + 0.50 * s);
        tick.lineTo(square.x() + 0.42 * s, square.y() + 0.70 * s);
        tick.lineTo(square.x() + 0.78 * s, square.y() + 0.30 * s);
        painter->setRenderHint(QPainter::Antialiasing);
        // Pen width is a seventh of the side but at least 1.5, e.g. about 1.86 at side 13.
        painter->setPen(QPen(colours.tick, std::max(1.5, s / 7.0), Qt::SolidLine, Qt::SquareCap,
                             Qt::MiterJoin));
        painter->drawPath(tick);
    }
    // Restore drops the antialiasing hint and pen set for the tick.
    painter->restore();
}
