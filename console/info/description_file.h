// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding and reading one description file, and showing it in a read-only text box.
#include <QString>
#include <string>

#include "info_settings.h"

class QTextEdit;

// Path of the file in folder whose name equals fileName ignoring ASCII letter case; an exact match
// wins. Empty when there is none.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& fileName);

enum class DescriptionLoad { Missing, Shown, Failed };

// Looks for fileName in the settings' folder; in English for its English variant first
// (LocalisedFileName). Missing: the box is left as it is, nothing reported.
// Found: the box shows it as rich text (or as Windows-1250 plain text when it does not start with
// "{\rtf"), at the box's text scale (text_scale.h). Found but unreadable: the box is left as it is
// and the error is reported.
DescriptionLoad LoadDescription(QTextEdit& box, const std::string& fileName,
                                const InfoSettings& settings);
