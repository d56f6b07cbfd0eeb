#include "zoom_setting.h"

#include <QSettings>
#include <memory>

namespace {

const QString kKey = QStringLiteral("panel/zoom");
const QString kFit = QStringLiteral("fit");
const QString kOriginal = QStringLiteral("original");

std::unique_ptr<QSettings> OpenSettings(const QString& settingsFile) {
    if (settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("atomsim"), QStringLiteral("atomsim"));
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

}  // namespace

ZoomMode LoadZoomMode(const QString& settingsFile) {
    const QString kept = OpenSettings(settingsFile)->value(kKey).toString();
    return kept == kOriginal ? ZoomMode::Original : ZoomMode::Fit;
}

void SaveZoomMode(const QString& settingsFile, ZoomMode mode) {
    OpenSettings(settingsFile)->setValue(kKey, mode == ZoomMode::Original ? kOriginal : kFit);
}
