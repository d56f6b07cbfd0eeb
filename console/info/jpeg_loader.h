// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG decoding through libjpeg. A broken or truncated file gives an error text, never a crash.
#include <QByteArray>
#include <QImage>
#include <QString>

struct JpegDecodeResult {
    QImage image;   // null on failure
    QString error;  // empty on success
};

// Decodes a baseline or progressive JPEG (greyscale or colour) into an RGB image.
JpegDecodeResult DecodeJpeg(const QByteArray& bytes);
