// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include "catalogue.h"

std::string FileErrorText(int line, int problemText, std::string_view subject) {
    std::string text;
    if (line > 0) text = std::to_string(line) + ". " + CatalogueText(kTextFileErrorLine) + ": ";
    text += CatalogueText(problemText);
    if (!subject.empty()) text.append(" ").append(subject);
    return text;
}
