// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include "catalogue.h"

// A problemText of 0 gives the line and the subject alone: a warning's place.
std::string FileErrorText(int line, int problemText, std::string_view subject) {
    std::string text;
    if (line > 0) text = std::to_string(line) + ". " + CatalogueText(kTextFileErrorLine) + ": ";
    if (problemText != 0) {
        text += CatalogueText(problemText);
        if (!subject.empty()) text += ' ';
    }
    text += subject;
    return text;
}
