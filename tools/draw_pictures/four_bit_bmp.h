// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

// 16-colour (4 bits per pixel) Windows bitmap: BITMAPFILEHEADER, BITMAPINFOHEADER,
// a 16-entry palette and bottom-up rows padded to four bytes. Qt writes only 1, 8, 24
// and 32-bit bitmaps, so the diagrams that must stay 16-colour go through this writer.
namespace pictures {

// The classic 16-colour display palette, index 0 black to 15 white.
const QList<QRgb>& sixteenColourPalette();

// Index of the palette entry nearest to `colour` (squared RGB distance).
int nearestPaletteIndex(QRgb colour);

// Encodes `image` as a 4-bit bitmap, mapping each pixel to its nearest palette entry.
QByteArray encodeFourBitBmp(const QImage& image);

// Writes the encoded bitmap to `path`; false if the file cannot be written.
bool writeFourBitBmp(const QImage& image, const QString& path);

}  // namespace pictures
