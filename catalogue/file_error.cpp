// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include "catalogue.h"

std::string FileLineText(int line) {
    return std::to_string(line) + ". " + CatalogueText(kTextFileErrorLine) + ": ";
}

std::string FileErrorText(int line, int problemText, std::string_view subject) {
    std::string text;
    if (line > 0) text = FileLineText(line);
    text += CatalogueText(problemText);
    if (!subject.empty()) text.append(" ").append(subject);
    return text;
}
