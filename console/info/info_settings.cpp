// SPDX-License-Identifier: GPL-3.0-or-later
#include "info_settings.h"

#include <QApplication>
#include <QMessageBox>

#include "catalogue.h"

QString CatalogueString(int n) {
    return QString::fromStdString(CatalogueText(n));
}

std::string DescriptionFolderOf(const InfoSettings& settings) {
    // An empty descriptionFolder falls back to ResourceFolder().
    std::string folder =
        settings.descriptionFolder.empty() ? ResourceFolder() : settings.descriptionFolder;
    // Example: "res" becomes "res/", "res/" stays as it is, and an empty folder stays empty.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void ReportInfoError(const InfoSettings& settings, const QString& message) {
    if (settings.reportError) {
        settings.reportError(message);
        return;
    }
    // When no window is active, activeWindow() is null and the box opens without a parent.
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}
