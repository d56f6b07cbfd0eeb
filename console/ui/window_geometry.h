// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's kept place made to fit the screen it comes back on.
#include <QRect>

// kept, no larger than available and moved inside it; an invalid kept (placed by the system) or
// available stays as kept.
QRect FittedGeometry(const QRect& kept, const QRect& available);
