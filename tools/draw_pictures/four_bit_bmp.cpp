// SPDX-License-Identifier: GPL-3.0-or-later
#include "four_bit_bmp.h"

#include <QFile>
#include <cstdint>

namespace pictures {

namespace {

// Appends the low byte first because every multi-byte bitmap header field is little-endian; for
// example 0x0102 is written as the bytes 0x02, 0x01.
void putLe16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

// Writes the four bytes lowest first, so 0x12345678 comes out as 78 56 34 12.
void putLe32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((v >> shift) & 0xff));
}

}  // namespace

const QList<QRgb>& sixteenColourPalette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

// Searches all 16 entries by squared RGB distance and ignores alpha. The strict < keeps the lower
// index on a tie. Example: qRgb(100,100,100) is 2352 from entry 8 (128 grey), 25392 from entry 7
// and 30000 from black, so it maps to 8.
int nearestPaletteIndex(QRgb colour) {
    const QList<QRgb>& palette = sixteenColourPalette();
    int best = 0;
    int bestDistance = 0x7fffffff;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QByteArray encodeFourBitBmp(const QImage& image) {
    // RGB32 gives every input four bytes per pixel, so each scan line can be read below as an
    // array of QRgb, whatever format the caller passed.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Pads each row to whole 32-bit words. Width 316 needs 1264 bits, which rounds up to 1280
    // bits, or 160 bytes. Of these, 158 carry pixels and 2 are zero padding.
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    const std::uint32_t paletteBytes = 16 * 4;
    // The pixel data starts at byte 118: 14 bytes of file header, 40 bytes of info header, then
    // the 64-byte palette.
    const std::uint32_t pixelOffset = 14 + 40 + paletteBytes;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes) * height;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(pixelOffset + pixelBytes));
    // BITMAPFILEHEADER
    out.append("BM");
    putLe32(out, pixelOffset + pixelBytes);
    putLe16(out, 0);
    putLe16(out, 0);
    putLe32(out, pixelOffset);
    // BITMAPINFOHEADER
    putLe32(out, 40);
    putLe32(out, static_cast<std::uint32_t>(width));
    putLe32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    putLe16(out, 1);                                   // planes
    putLe16(out, 4);                                   // bits per pixel
    putLe32(out, 0);                                   // BI_RGB, no compression
    putLe32(out, pixelBytes);
    putLe32(out, 3780);  // 96 dpi in pixels per metre
    putLe32(out, 3780);
    putLe32(out, 16);  // colours used
    putLe32(out, 0);   // all colours important
    // Palette entries are blue, green, red, reserved.
    for (QRgb c : sixteenColourPalette()) {
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    QByteArray row(rowBytes, '\0');
    // Walks the source from its last line to its first, because the positive height written above
    // declares bottom-up storage.
    for (int y = height - 1; y >= 0; --y) {
        // The row buffer is reused, and pixels are OR-ed into it. Clearing it stops nibbles from
        // the previous row mixing in and keeps the padding bytes zero.
        row.fill('\0');
        const QRgb* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int index = nearestPaletteIndex(pixels[x]);
            // Pixel x = 0 fills the high nibble of byte 0 and x = 1 its low nibble. A palette
            // index is at most 15, so it always fits in four bits.
            const int shift = (x % 2 == 0) ? 4 : 0;  // first pixel in the high nibble
            row[x / 2] =
                static_cast<char>(static_cast<unsigned char>(row[x / 2]) | (index << shift));
        }
        out.append(row);
    }
    return out;
}

bool writeFourBitBmp(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray data = encodeFourBitBmp(image);
    // A short write or a failed flush both return false; the QFile closes when it leaves scope.
    return file.write(data) == data.size() && file.flush();
}

}  // namespace pictures
