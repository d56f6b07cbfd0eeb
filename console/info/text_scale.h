// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Description boxes at a scale: the sizes written into a rich-text document (fonts, indents, tab
// stops) are multiplied, and the box remembers its scale so a document loaded later into it is
// brought to the same scale.
class QTextDocument;
class QTextEdit;

// Multiplies every explicit font size, indent and tab stop of document by ratio.
void ScaleTextDocument(QTextDocument& document, double ratio);

// Brings box's document from its present scale to factor and remembers factor.
void SetTextScale(QTextEdit& box, double factor);

// The scale box was last set to; 1 when never.
double TextScaleOf(const QTextEdit& box);
