// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QSize>

// Pictures of the steam-cycle dialog. Each function paints a whole picture of `size`.
namespace pictures {

void drawSteamGenerator(QPainter& p, QSize size);
// Diagram painted with the 16 palette colours only and without antialiasing.
void drawSteamGeneratorDiagram(QPainter& p, QSize size);
void drawTurbineRotor(QPainter& p, QSize size);
void drawOpenGenerator(QPainter& p, QSize size);
void drawTurbineHall(QPainter& p, QSize size);
void drawMachineDiagram(QPainter& p, QSize size);

}  // namespace pictures
