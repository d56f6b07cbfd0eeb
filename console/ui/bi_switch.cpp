// SPDX-License-Identifier: GPL-3.0-or-later
#include "bi_switch.h"

#include <QPainter>

TBiSwitch::TBiSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Not auto-exclusive, so switches sharing a parent do not act like radio buttons.
    setAutoExclusive(false);
}

// The pictures live in the resources of the static library consoleui, which the linker keeps
// only when something registers them.
static QPixmap LoadStrip() {
    Q_INIT_RESOURCE(console_ui);
    return QPixmap(QStringLiteral(":/console/pictures/bi_switch.png"));
}

const QPixmap& TBiSwitch::Strip() {
    // Function-local static: the strip is loaded on first use only and then shared by every
    // switch.
    static const QPixmap strip = LoadStrip();
    return strip;
}

QSize TBiSwitch::PictureSize(QSize frame, QSize widget) {
    // An empty frame comes back unchanged instead of being scaled.
    if (frame.isEmpty()) return frame;
    return frame.scaled(widget, Qt::KeepAspectRatio);
}

TBiSwitch::Picture TBiSwitch::CurrentPicture() const {
    if (!isEnabled()) return Disabled;
    if (isDown()) return Pressed;
    // Disabled wins over pressed and pressed over latched; the enum value doubles as the frame
    // index in the strip.
    return isChecked() ? Down : Up;
}

QSize TBiSwitch::sizeHint() const {
    const QPixmap& strip = Strip();
    // The strip holds four frames side by side, so the hint is one frame, or 18×24 when the
    // picture did not load.
    return strip.isNull() ? QSize(18, 24) : QSize(strip.width() / 4, strip.height());
}

void TBiSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& strip = Strip();
    if (strip.isNull()) {
        painter.fillRect(rect(), isChecked() ? Qt::green : Qt::gray);
        return;
    }
    const int frameWidth = strip.width() / 4;
    // Frame offset is picture index times frame width, e.g. Down (3) in a 72-pixel-wide strip
    // starts at x 54.
    const QRect source(CurrentPicture() * frameWidth, 0, frameWidth, strip.height());
    const QSize picture = PictureSize(QSize(frameWidth, strip.height()), size());
    const QRect target((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                       picture.width(), picture.height());
    // Smoothing only when the frame is drawn at a size other than its own.
    if (picture.width() != frameWidth) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, strip, source);
}
