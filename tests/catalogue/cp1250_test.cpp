// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case is checked both ways, bytes to UTF-8 and back, so the table pins down both directions
// of the mapping.
TEST(Cp1250Test, KnownCharacters) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"plain ASCII 0-9", "plain ASCII 0-9"},
        {"\xf5\xfb\xe1\xd5\xdb\xc1", "őűáŐŰÁ"},
        {"\x80\x8a\x9a\xa0\xff", "€Šš\u00a0˙"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1250ToUtf8(c.bytes), c.text);
        EXPECT_EQ(Utf8ToCp1250(c.text), c.bytes);
    }
}

// The five listed bytes have no character and must read as U+FFFD. Each of the other 251 bytes
// must come back unchanged after a round trip through UTF-8.
TEST(Cp1250Test, EveryDefinedByteRoundTrips) {
    const std::string undefined = "\x81\x83\x88\x90\x98";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (undefined.find(byte) != std::string::npos) {
            EXPECT_EQ(Cp1250ToUtf8(byte), "\uFFFD") << b;
        } else {
            EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(byte)), byte) << b;
        }
    }
}

TEST(Cp1250Test, CharactersWithoutAByteBecomeQuestionMarks) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    // Each ill-formed sequence gives one '?' per case shown: a lone lead byte before "(" becomes a
    // single '?' and the "(" is kept, while the overlong pair gives two.
    const Case cases[] = {
        {"ñ日\U0001F600", "???"},  // no Windows-1250 form
        {"\uFFFD", "?"},           // the stand-in for undefined bytes has none either
        {"a\xc3", "a?"},           // truncated sequence
        {"\xc3(b", "?(b"},         // bad continuation keeps the next character
        {"\xc0\xaf", "??"},        // overlong
        {"\xed\xa0\x80", "?"},     // surrogate
        {"\xff\xfe", "??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1250(c.text), c.bytes);
    }
}

}  // namespace
