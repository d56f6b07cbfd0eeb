// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QSize>

// Pictures of the primary-circuit dialog. Each function paints a whole picture of `size`.
namespace pictures {

void drawVesselOnCrane(QPainter& p, QSize size);
void drawVesselSection(QPainter& p, QSize size);
void drawInstalledPump(QPainter& p, QSize size);
void drawPumpCutaway(QPainter& p, QSize size);
void drawOpenCore(QPainter& p, QSize size);
void drawFuelAssembly(QPainter& p, QSize size);

}  // namespace pictures
