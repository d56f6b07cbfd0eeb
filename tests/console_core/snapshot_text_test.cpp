// SPDX-License-Identifier: GPL-3.0-or-later
// The text layer of snapshot files: value forms and the section/key grammar.
#include "snapshot_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "snapshot_test_support.h"

namespace {

using console::SnapshotProblem;

// The comparison is on bits, so the sign of zero and the sign of NaN must also survive formatting
// and parsing.
TEST(SnapshotValues, DoublesReadBackBitForBit) {
    const double cases[] = {0.0,
                            -0.0,
                            25.0,
                            0.1,
                            0.1 + 0.2,
                            1.0 / 3.0,
                            4400.0 / 3.0,
                            -1e-300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::epsilon(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN()};
    for (const double value : cases) {
        const std::string text = console::FormatSnapshotDouble(value);
        SCOPED_TRACE(text);
        const std::optional<double> back = console::ParseSnapshotDouble(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(console_test::DoubleBits(*back), console_test::DoubleBits(value));
    }
    // The writer picks the shortest form that reads back: 21600 with no ".0" or exponent, and 0.1
    // rather than its full decimal expansion.
    EXPECT_EQ(console::FormatSnapshotDouble(21600), "21600");
    EXPECT_EQ(console::FormatSnapshotDouble(0.1), "0.1");
}

TEST(SnapshotValues, MalformedNumbersAreRefused) {
    // These are refused: blanks on either side, a comma, a plus sign, hex, a bare exponent,
    // trailing letters and a doubled sign. "1e999" is also refused rather than read as infinity,
    // even though the formatted infinity reads back above.
    for (const char* text : {"", " 1", "1 ", "1,5", "+1", "0x10", "1e", "12abc", "1e999", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(console::ParseSnapshotDouble(text).has_value());
    }
    // Both bounds are inclusive: INT32_MIN is accepted and one past INT32_MAX is refused. A
    // decimal point makes the text no integer.
    EXPECT_EQ(console::ParseSnapshotInteger("-2147483648", INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_FALSE(console::ParseSnapshotInteger("2147483648", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(console::ParseSnapshotInteger("1.0", 0, 10));
    // The maximum is accepted, one more overflows and is refused, and a minus sign is never
    // accepted.
    EXPECT_EQ(console::ParseSnapshotUnsigned("18446744073709551615", UINT64_MAX), UINT64_MAX);
    EXPECT_FALSE(console::ParseSnapshotUnsigned("18446744073709551616", UINT64_MAX));
    EXPECT_FALSE(console::ParseSnapshotUnsigned("-1", UINT64_MAX));
    // Only the exact spelling counts, so "True" is not a boolean.
    EXPECT_FALSE(console::ParseSnapshotBool("True"));
    // Hex text needs an even number of digits and only hex characters. Mixed case is accepted, and
    // the result is raw bytes, zero included.
    EXPECT_FALSE(console::ParseSnapshotHex("abc"));
    EXPECT_FALSE(console::ParseSnapshotHex("zz"));
    EXPECT_EQ(console::ParseSnapshotHex("00fF"), std::string("\x00\xff", 2));
}

TEST(SnapshotValues, StringsReadBackWhateverTheyHold) {
    const std::string cases[] = {"",
                                 "  0.00",
                                 "trailing  ",
                                 "Kovács Anna",
                                 "quote \" and \\ backslash",
                                 "line\nbreak\r\ttab",
                                 std::string("nul\0byte\x7f\x01", 11),
                                 "# = [x]"};
    for (const std::string& text : cases) {
        // The quoted form never contains a line break, so a value always stays on its own line.
        // The cases include an embedded NUL, given with an explicit length of 11.
        const std::string quoted = console::QuoteSnapshotString(text);
        SCOPED_TRACE(quoted);
        EXPECT_EQ(quoted.find('\n'), std::string::npos);
        EXPECT_EQ(console::UnquoteSnapshotString(quoted), text);
    }
    for (const char* bad :
         {"", "\"", "abc", "\"abc", "\"a\"b\"", "\"\\q\"", "\"\\x4\"", "\"\\xg0\"", "\"end\\\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(console::UnquoteSnapshotString(bad).has_value());
    }
}

console::SnapshotDocument Parsed(const std::string& text) {
    std::istringstream in(text);
    console::SnapshotDocument document;
    // A parse error fails the calling test here. The document is returned in either case.
    const auto error = console::ParseSnapshotText(in, document);
    EXPECT_FALSE(error.has_value()) << error->line;
    return document;
}

TEST(SnapshotText, SectionsKeysAndValuesWithTheirLines) {
    const console::SnapshotDocument document = Parsed(
        "\xEF\xBB\xBF# comment\r\n\r\n[plant]\r\n  T1 =  25 \r\nName=\"a = b\"\n"
        "[model]\nPumps.0.On = true");
    ASSERT_EQ(document.sections.size(), 2u);
    const console::SnapshotSection& plant = document.sections.at("plant");
    EXPECT_EQ(plant.line, 3);
    EXPECT_EQ(plant.entries.at("T1").value, "25");
    EXPECT_EQ(plant.entries.at("T1").line, 4);
    EXPECT_EQ(plant.entries.at("Name").value, "\"a = b\"");
    EXPECT_EQ(document.sections.at("model").entries.at("Pumps.0.On").line, 7);
}

TEST(SnapshotText, MalformedTextIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        int line;
        SnapshotProblem problem;
    };
    const Case cases[] = {
        {"T1 = 25\n", 1, SnapshotProblem::Syntax},                      // key before any section
        {"[plant]\nT1 25\n", 2, SnapshotProblem::Syntax},               // no '='
        {"[plant]\n = 25\n", 2, SnapshotProblem::Syntax},               // no key
        {"[plant]\nT 1 = 25\n", 2, SnapshotProblem::Syntax},            // blank inside a key
        {"[plant\nT1 = 25\n", 1, SnapshotProblem::Syntax},              // unclosed section
        {"[]\n", 1, SnapshotProblem::Syntax},                           // no section name
        {"[pl ant]\n", 1, SnapshotProblem::Syntax},                     // blank inside a name
        {"[a]\nx = 1\n[a]\n", 3, SnapshotProblem::Duplicate},           // section twice
        {"[a]\nx = 1\n\n# c\nx = 2\n", 5, SnapshotProblem::Duplicate},  // key twice
        // CR alone ends no line: a file of them is refused at its first line, not as a
        // comment that hides every section.
        {"# comment\r[a]\rx = 1\r", 1, SnapshotProblem::Syntax},
        {"[a]\r\nx = 1\ry = 2\r\n", 2, SnapshotProblem::Syntax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        console::SnapshotDocument document;
        const auto error = console::ParseSnapshotText(in, document);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->problem, c.problem);
    }
}

// A stream that never ends: one long line of 'y'.
class EndlessStream : public std::streambuf {
  protected:
    int_type underflow() override {
        // Every refill returns 4096 more 'y' bytes, so no newline ever arrives. Only the parser's
        // size limit can end the read.
        std::fill(std::begin(buffer_), std::end(buffer_), 'y');
        setg(buffer_, buffer_, std::end(buffer_));
        return traits_type::to_int_type('y');
    }

  private:
    char buffer_[4096];
};

TEST(SnapshotText, AStreamBeyondTheSizeLimitIsRefusedAsAWhole) {
    EndlessStream endless;
    std::istream in(&endless);
    console::SnapshotDocument document;
    const auto error = console::ParseSnapshotText(in, document);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem, SnapshotProblem::TooLarge);
    EXPECT_EQ(error->line, 0);
}

TEST(SnapshotText, WriterOutputParsesBack) {
    console::SnapshotTextWriter writer;
    // Each section header is preceded by a blank line. Put writes "key = value" with the value
    // text exactly as given, so strings must be quoted by the caller.
    writer.Comment("made by a test");
    writer.Section("plant");
    writer.Put("T1", "25");
    writer.Section("panel");
    writer.Put("Id1Caption", console::QuoteSnapshotString(" x "));
    EXPECT_EQ(writer.Text(),
              "# made by a test\n\n[plant]\nT1 = 25\n\n[panel]\nId1Caption = \" x \"\n");
    const console::SnapshotDocument document = Parsed(writer.Text());
    // The writer's quoted value comes back with its blanks at both ends intact after parsing and
    // unquoting.
    EXPECT_EQ(console::UnquoteSnapshotString(
                  document.sections.at("panel").entries.at("Id1Caption").value),
              " x ");
}

}  // namespace
