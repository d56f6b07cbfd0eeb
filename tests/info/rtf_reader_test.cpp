// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtf_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Each paragraph is reduced to its PlainText, so a whole document can be compared in one
// EXPECT_EQ.
std::vector<std::string> ParagraphTexts(const rtf::Document& doc) {
    std::vector<std::string> texts;
    for (const rtf::Paragraph& p : doc.paragraphs) texts.push_back(p.PlainText());
    return texts;
}

// wellFormed says whether the reader should report no problem. Malformed cases still list the text
// that the reader is expected to recover.
struct TextCase {
    const char* name;
    std::string input;
    std::vector<std::string> paragraphs;
    bool wellFormed;
};

class RtfTextTest : public ::testing::TestWithParam<TextCase> {};

// The text is checked in every case and the problem string only by its emptiness, so broken input
// must still give a best-effort document together with a non-empty problem.
TEST_P(RtfTextTest, ReadsTheShownText) {
    const TextCase& c = GetParam();
    const rtf::ParseResult result = rtf::ParseRtf(c.input);
    EXPECT_EQ(ParagraphTexts(result.document), c.paragraphs);
    if (c.wellFormed) {
        EXPECT_EQ(result.problem, "");
    } else {
        EXPECT_NE(result.problem, "");
    }
}

// 100000 nested groups around one "x": the DeepNestingCapped case expects the "x" to be read and a
// problem to be reported, so nesting this deep is limited rather than followed to the bottom.
const std::string kDeepGroups =
    "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";

INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfTextTest,
    ::testing::Values(
        TextCase{"PlainWords", "{\\rtf1 Hello world}", {"Hello world"}, true},
        TextCase{"Cp1250Escapes",
                 "{\\rtf1\\ansi\\ansicpg1250 \\'e1rv\\'edzt\\'fbr\\'f5 "
                 "t\\'fck\\'f6rf\\'far\\'f3g\\'e9p}",
                 {"árvíztűrő tükörfúrógép"},
                 true},
        TextCase{"RawCp1250Bytes", "{\\rtf1 \xe1\xe9\xf5}", {"áéő"}, true},
        TextCase{"UnicodeSkipsOneFallback", "{\\rtf1 \\u337?x}", {"őx"}, true},
        TextCase{"FallbackEscapeCountsAsOne", "{\\rtf1 \\u337\\'f5 x}", {"ő x"}, true},
        TextCase{"Uc2SkipsTwo", "{\\rtf1\\uc2 \\u8364\\'80\\'80z}", {"€z"}, true},
        TextCase{"Uc0SkipsNothing", "{\\rtf1\\uc0 \\u8364 z}", {"€z"}, true},
        TextCase{"UcIsScopedToItsGroup", "{\\rtf1{\\uc0 \\u8364}\\u8364?z}", {"€€z"}, true},
        TextCase{
            "NegativeUnicodeAndSurrogates", "{\\rtf1 \\u-10179?\\u-8704?}", {"\U0001F600"}, true},
        TextCase{"LoneSurrogateReplaced", "{\\rtf1 \\u-10179?a}", {"\uFFFDa"}, true},
        TextCase{"ParLineTab", "{\\rtf1 a\\par b\\line c\\tab d}", {"a", "b\nc\td"}, true},
        TextCase{"EmptyParagraphsKept", "{\\rtf1 a\\par\\par b\\par}", {"a", "", "b"}, true},
        TextCase{"EscapedBracesAndBackslash", "{\\rtf1 \\{x\\}\\\\}", {"{x}\\"}, true},
        TextCase{"LineBreaksInSourceIgnored", "{\\rtf1 ab\r\ncd}", {"abcd"}, true},
        TextCase{"TablesAndDestinationsSkipped",
                 "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                 "{\\*\\generator Foo;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}Body}",
                 {"Body"},
                 true},
        TextCase{"UnknownStarDestinationSkipped", "{\\rtf1 a{\\*\\whatever b{c}}d}", {"ad"}, true},
        TextCase{"UnknownWordsIgnored", "{\\rtf1\\foo12\\barbaz-3 Text\\qux}", {"Text"}, true},
        TextCase{"PntextBulletFromSymbolFont",
                 "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                 "{\\pntext\\f1\\'b7\\tab}Item\\par}",
                 {"\u2022\tItem"},
                 true},
        TextCase{"OldNumberingSkipped",
                 "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb X}}\\bullet  Item}",
                 {"\u2022 Item"},
                 true},
        TextCase{"BinarySkipped", "{\\rtf1 a\\bin3 {}}b}", {"ab"}, true},
        TextCase{"TextAfterTheEndIgnored", "{\\rtf1 a}tail", {"a"}, true},
        TextCase{"SpecialCharacters",
                 "{\\rtf1 \\ldblquote x\\rdblquote\\~\\endash}",
                 {"\u201Cx\u201D\u00A0\u2013"},
                 true},
        TextCase{"MissingCloseBrace", "{\\rtf1 abc", {"abc"}, false},
        TextCase{"CloseBraceFirst", "}{\\rtf1 x}", {"x"}, false},
        TextCase{"BrokenHexEscape", "{\\rtf1 a\\'4}", {"a"}, false},
        TextCase{"HexEscapeAtEnd", "{\\rtf1 a\\'", {"a"}, false},
        TextCase{"EndsInsideEscape", "{\\rtf1 a\\", {"a"}, false},
        TextCase{"DeepNestingCapped", kDeepGroups, {"x"}, false},
        TextCase{
            "HugeParameter", "{\\rtf1\\fs99999999999999999\\u99999999999?x}", {"\uFFFDx"}, true},
        TextCase{"Empty", "", {}, true}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The default of 24 half-points, or 12 pt, is what the reader gives text with no \fs and text
// after \plain, as the cases below show.
rtf::TextRun Run(std::string text, bool bold = false, bool italic = false, bool underline = false,
                 int halfPoints = 24) {
    rtf::TextRun run;
    run.text = std::move(text);
    run.bold = bold;
    run.italic = italic;
    run.underline = underline;
    run.halfPoints = halfPoints;
    return run;
}

// Adjacent text with the same format forms one run, so in ColourTable \cf0 and the missing entry
// \cf9 both fall back to the default colour and "d" and "x" merge into "dx".
struct FormatCase {
    const char* name;
    std::string input;
    std::vector<rtf::TextRun> runs;  // of the first paragraph
};

class RtfFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Comparing whole run vectors relies on TextRun's equality covering every field, including the
// colour and the font name.
TEST_P(RtfFormatTest, KeepsCharacterFormat) {
    const FormatCase& c = GetParam();
    const rtf::Document doc = rtf::ParseRtf(c.input).document;
    ASSERT_FALSE(doc.paragraphs.empty());
    EXPECT_EQ(doc.paragraphs[0].runs, c.runs);
}

// Coloured gives a default-sized run with the given RGB, with the Color's leading flag set to
// false.
rtf::TextRun Coloured(std::string text, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    rtf::TextRun run = Run(std::move(text));
    run.color = rtf::Color{false, r, g, b};
    return run;
}

rtf::TextRun InFont(std::string text, std::string font) {
    rtf::TextRun run = Run(std::move(text));
    run.fontName = std::move(font);
    return run;
}

// 99999999 half-points clamp to 1638, the same upper bound the random test checks. \deff0 makes
// font 0 the default, so "a" shows in Arial before any \f. A font table may also list entries
// separated only by ";" with no inner groups.
INSTANTIATE_TEST_SUITE_P(
    Rtf, RtfFormatTest,
    ::testing::Values(
        FormatCase{"BoldOnAndOff", "{\\rtf1 a\\b b\\b0 c}", {Run("a"), Run("b", true), Run("c")}},
        FormatCase{"GroupRestoresFormat", "{\\rtf1 {\\i x}y}", {Run("x", false, true), Run("y")}},
        FormatCase{
            "UnderlineNone", "{\\rtf1 \\ul u\\ulnone n}", {Run("u", false, false, true), Run("n")}},
        FormatCase{"FontSize", "{\\rtf1 \\fs32 big}", {Run("big", false, false, false, 32)}},
        FormatCase{"HugeFontSizeClamped",
                   "{\\rtf1 \\fs99999999 big}",
                   {Run("big", false, false, false, 1638)}},
        FormatCase{"PlainResets",
                   "{\\rtf1 \\b\\i\\fs40 a\\plain b}",
                   {Run("a", true, true, false, 40), Run("b")}},
        FormatCase{"ColourTable",
                   "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                   "\\cf2 n\\cf0 d\\cf9 x}",
                   {Coloured("n", 0, 0, 128), Run("dx")}},
        FormatCase{"FontTable",
                   "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}a\\f1 b}",
                   {InFont("a", "Arial"), InFont("b", "Courier New")}},
        FormatCase{"FontTableWithoutInnerGroups",
                   "{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Times;}\\f1 t}",
                   {InFont("t", "Times")}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// \pard resets alignment and indents, a bare \par carries the current ones into the next
// paragraph, and a group's closing brace restores what was in force before it opened. Indents stay
// in raw twips (720, -360).
TEST(RtfParagraphFormat, AlignmentAndIndentsFollowPardAndGroups) {
    const rtf::Document doc =
        rtf::ParseRtf(
            "{\\rtf1\\pard\\qc centred\\par\\qr right\\par\\pard\\li720\\fi-360 item\\par"
            "\\pard\\qj just\\par{\\pard\\ql\\li100 in group\\par}plain}")
            .document;
    // The sixth paragraph, "plain", has no closing \par but still counts as a paragraph.
    ASSERT_EQ(doc.paragraphs.size(), 6u);
    const auto expect = [&](std::size_t i, rtf::Alignment a, int li, int fi) {
        SCOPED_TRACE(doc.paragraphs[i].PlainText());
        EXPECT_EQ(doc.paragraphs[i].alignment, a);
        EXPECT_EQ(doc.paragraphs[i].leftIndentTwips, li);
        EXPECT_EQ(doc.paragraphs[i].firstLineIndentTwips, fi);
    };
    expect(0, rtf::Alignment::Center, 0, 0);
    expect(1, rtf::Alignment::Right, 0, 0);
    expect(2, rtf::Alignment::Left, 720, -360);
    expect(3, rtf::Alignment::Justify, 0, 0);
    expect(4, rtf::Alignment::Left, 100, 0);
    expect(5, rtf::Alignment::Justify, 0, 0);  // the group's \pard ended with it
}

// Only the exact, case-sensitive "{\rtf" at byte 0 counts. A version digit is not needed, but a
// leading space, upper case or an empty input fails.
TEST(RtfDetection, OnlyTheRtfSignatureCounts) {
    EXPECT_TRUE(rtf::LooksLikeRtf("{\\rtf1 x}"));
    EXPECT_TRUE(rtf::LooksLikeRtf("{\\rtf"));
    EXPECT_FALSE(rtf::LooksLikeRtf(" {\\rtf1 x}"));
    EXPECT_FALSE(rtf::LooksLikeRtf("{\\RTF1 x}"));
    EXPECT_FALSE(rtf::LooksLikeRtf("Plain text"));
    EXPECT_FALSE(rtf::LooksLikeRtf(""));
}

// Random mixtures of RTF tokens and raw bytes: the reader must end, and keep its invariants.
TEST(RtfRobustness, RandomInputEndsWithConsistentRuns) {
    const std::vector<std::string> tokens = {
        "{",    "}",       "\\",    "\\'",        "\\'e1",  "\\u",
        "\\u-", "\\uc",    "\\uc5", "\\bin",      "\\bin9", "\\par",
        "\\b",  "\\b0",    "\\*",   "\\fonttbl",  "\\f",    "\\cf",
        "\\fs", "\\fs-9",  "\\li",  "\\colortbl", ";",      "\\red300",
        "9",    "-",       " ",     "a",          "\xf5",   std::string(1, '\0'),
        "\r\n", "\\pntext"};
    // The fixed seed gives the same 3000 inputs on every run, and each failure message prints its
    // input so it can be replayed.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string input = "{\\rtf1";
        // Each input has 0 to 59 pieces, and about one piece in five is a raw byte from 0 to 255
        // instead of a token.
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            if (random() % 5 == 0) {
                input += static_cast<char>(random() % 256);
            } else {
                input += tokens[random() % tokens.size()];
            }
        }
        // No closing brace is added, so most inputs are malformed; the problem string is ignored
        // here and only the run invariants are checked.
        const rtf::Document doc = rtf::ParseRtf(input).document;
        for (const rtf::Paragraph& p : doc.paragraphs) {
            for (const rtf::TextRun& run : p.runs) {
                EXPECT_FALSE(run.text.empty()) << input;
                // Even after \fs-9 or a huge \fs, every run's size must stay within 1 to 1638
                // half-points.
                EXPECT_GE(run.halfPoints, 1) << input;
                EXPECT_LE(run.halfPoints, 1638) << input;
            }
        }
    }
}

}  // namespace
