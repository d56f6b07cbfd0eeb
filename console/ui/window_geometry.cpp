// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_geometry.h"

#include <algorithm>

QRect FittedGeometry(const QRect& kept, const QRect& available) {
    if (!kept.isValid() || !available.isValid()) return kept;
    // Each dimension is shrunk separately to at most the available one.
    const QSize size = kept.size().boundedTo(available.size());
    // Since QRect's right() is left + width - 1, right() + 1 - width is the last x at which the
    // window still fits. For example, with 1920 pixels available from 0, an 800-wide window gets x
    // at most 1120.
    const int x = std::clamp(kept.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(kept.y(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}
