// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One buffer checks every lookup rule at once. Section and key names match without regard to case
// ("COLOURS", "red"). The first of two keys that differ only in case wins, since Red precedes RED.
// Green, under a second [colours] header, is not found in Colours. Lines before any section and
// lines without '=' give no key.
TEST(IniFileTest, ProfileLookupRules) {
    const IniFile ini = IniFile::FromBuffer(
        "orphan=before any section\n"
        "  [ Colours ]  trailing text\n"
        "; red=commented\n"
        "Red = ff0000\n"
        "RED=second red\n"
        "line without equals\n"
        "[broken header\n"
        "Blue=\" 0000ff \"\r\n"
        "[colours]\n"
        "Green=in the second section\n"
        "[Empty]\n");
    EXPECT_EQ(ini.Value("colours", "red"), "ff0000");
    // The Blue line comes after "[broken header", yet it is still found in Colours. The
    // surrounding quotes are taken off while the inner spaces stay, and the CR before the LF is
    // not part of the value.
    EXPECT_EQ(ini.Value("COLOURS", "Blue"), " 0000ff ");  // a broken header changes no section
    EXPECT_EQ(ini.Value("Colours", "Green"), std::nullopt);
    EXPECT_EQ(ini.Value("Colours", "line without equals"), std::nullopt);
    EXPECT_EQ(ini.Value("Colours", "orphan"), std::nullopt);
    EXPECT_EQ(ini.Value("Empty", "x"), std::nullopt);
    EXPECT_EQ(ini.Value("Missing", "Red"), std::nullopt);
}

TEST(IniFileTest, LastLineWithoutLineEndAndEmptyContent) {
    EXPECT_EQ(IniFile::FromBuffer("[a]\nk=v").Value("a", "k"), "v");
    EXPECT_EQ(IniFile::FromBuffer("").Value("a", "k"), std::nullopt);
    // The explicit length of 10 keeps the embedded NUL in the buffer, and the value is expected to
    // keep it too, as the three bytes v, NUL, w.
    EXPECT_EQ(IniFile::FromBuffer(std::string("[a]\nk=v\0w\n", 10)).Value("a", "k"),
              std::string("v\0w", 3));
}

// 500 rounds of 64 pseudo-random bytes each; the test passes as long as parsing and lookups return
// at all.
TEST(IniFileTest, AnyBytesParseWithoutFailing) {
    std::uint32_t seed = 12345;
    const char alphabet[] = {'[', ']', '=', ';', '\n', '\r', '"', '\'', ' ', 'a', '\0', '\xff'};
    for (int round = 0; round < 500; ++round) {
        std::string content;
        for (int i = 0; i < 64; ++i) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t r = seed >> 16;
            // The low bit of r picks either one of the INI-significant bytes in alphabet or a raw
            // byte from higher bits of r, so every byte value can occur.
            content += (r & 1) ? alphabet[(r >> 1) % sizeof alphabet] : static_cast<char>(r >> 8);
        }
        const IniFile ini = IniFile::FromBuffer(content);
        (void)ini.Value("a", "a");
        (void)ini.Value("", "");
    }
}

}  // namespace
