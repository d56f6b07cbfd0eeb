// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of the information dialogs, stored as resources under ":/pictures/".
#include <QPixmap>
#include <QString>

// Loads a resource picture: ".jpg"/".jpeg" through DecodeJpeg, anything else (BMP) through QImage.
// A missing or undecodable picture gives a null pixmap, so the frame stays empty.
QPixmap LoadPicture(const QString& resourcePath);

class QLabel;

// Puts LoadPicture(":/pictures/" + name) into a picture frame (empty when it cannot be loaded).
void ShowPicture(QLabel& frame, const QString& name);
