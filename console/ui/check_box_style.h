// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's check boxes drawn as boxes: a dark frame around a white square with a black tick,
// all greyed when the box is disabled. The form's style sheet makes the toolkit's own indicator
// invisible on the coloured panels, so this style draws it; every other element is the
// application style's. The indicator is drawn to whatever size the style sheet gives it.
#include <QColor>
#include <QProxyStyle>

class CheckBoxStyle : public QProxyStyle {
  public:
    struct Colours {
        QColor frame;
        QColor fill;
        QColor tick;
    };
    // The colours of an enabled and of a disabled box.
    static Colours ColoursOf(bool enabled);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
