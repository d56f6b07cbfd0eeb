// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reader for the rich-text subset of our description files. No Qt, so it can be fuzzed.
// Any byte sequence is accepted: the reader never throws, always ends, and caps group nesting.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

enum class Alignment { Left, Center, Right, Justify };

struct Color {
    bool automatic = true;  // the reader's default text colour; red/green/blue unused then
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Color&) const = default;
};

// One stretch of text with a single character format.
struct TextRun {
    std::string text;  // UTF-8; '\t' for a tab, '\n' for a line break inside the paragraph
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;   // font size in half points (\fs)
    std::string fontName;  // from the font table; empty when the font is not listed
    Color color;
    bool operator==(const TextRun&) const = default;
};

struct Paragraph {
    Alignment alignment = Alignment::Left;
    int leftIndentTwips = 0;       // \li
    int firstLineIndentTwips = 0;  // \fi, relative to the left indent, may be negative
    std::vector<TextRun> runs;     // adjacent runs always differ in format
    std::string PlainText() const;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    std::string PlainText() const;  // paragraphs joined with '\n'
};

struct ParseResult {
    Document document;
    // Empty when the input was well formed; otherwise what was wrong (unbalanced braces, nesting
    // too deep, a broken escape). The document then holds everything that could be read.
    std::string problem;
};

// Deepest group nesting that is followed; deeper groups keep the format of this level.
inline constexpr int kMaxGroupDepth = 200;

// True when the bytes start with "{\rtf" (the only test the description boxes apply).
bool LooksLikeRtf(std::string_view bytes);

// Reads rich text. Text bytes and \'hh escapes are Windows-1250.
ParseResult ParseRtf(std::string_view bytes);

}  // namespace rtf
