// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the reader's document model into a QTextDocument for the description boxes.
#include <string_view>

#include "rtf_reader.h"

class QTextDocument;

// Replaces the contents of target with doc (alignment, indents, bold, italic, underline, size,
// colour, font family).
void FillTextDocument(QTextDocument& target, const rtf::Document& doc);

// Rich text when bytes start with "{\rtf", Windows-1250 plain text otherwise.
void FillTextDocumentFromFile(QTextDocument& target, std::string_view bytes);
