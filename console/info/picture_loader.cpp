// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_loader.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include "jpeg_loader.h"

// Outside any namespace: the resource initialiser is declared where this is used.
static void RegisterPictures() {
    // The resources live in a static library; register them explicitly.
    static bool registered = false;
    // The flag makes Q_INIT_RESOURCE run only on the first call.
    if (!registered) {
        Q_INIT_RESOURCE(pictures);
        registered = true;
    }
}

QPixmap LoadPicture(const QString& resourcePath) {
    RegisterPictures();
    QFile file(resourcePath);
    // A resource that cannot be opened gives a null pixmap without a warning.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // The extension is matched case-insensitively, so "X.JPG" also goes through DecodeJpeg.
    const QString lower = resourcePath.toLower();
    if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))) {
        const JpegDecodeResult decoded = DecodeJpeg(bytes);
        // The warning names the resource path and the decoder's reason.
        if (decoded.image.isNull()) {
            qWarning("%s: %s", qPrintable(resourcePath), qPrintable(decoded.error));
            return {};
        }
        return QPixmap::fromImage(decoded.image);
    }
    QImage image;
    // loadFromData picks the format from the bytes themselves.
    if (!image.loadFromData(bytes)) {
        qWarning("%s: picture cannot be decoded", qPrintable(resourcePath));
        return {};
    }
    return QPixmap::fromImage(image);
}

void ShowPicture(QLabel& frame, const QString& name) {
    // name is appended to the ":/pictures/" prefix as given, with no separator added.
    frame.setPixmap(LoadPicture(QStringLiteral(":/pictures/") + name));
}
