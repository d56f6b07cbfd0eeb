// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the information dialogs need from their surroundings; tests replace both.
#include <QString>
#include <functional>
#include <string>

// Shows an error to the student. The default is a modal critical message box.
using ErrorReporter = std::function<void(const QString& message)>;

struct InfoSettings {
    std::string descriptionFolder;  // folder of ZAV_0.rtf … ZAV_8.rtf; empty means ResourceFolder()
    ErrorReporter reportError;      // empty means a modal critical message box
};

// The folder to search, with a trailing separator.
std::string DescriptionFolderOf(const InfoSettings& settings);

// CatalogueText(n) as a QString.
QString CatalogueString(int n);

// Reports through settings.reportError or, when that is empty, a modal message box.
void ReportInfoError(const InfoSettings& settings, const QString& message);
