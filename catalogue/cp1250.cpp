// SPDX-License-Identifier: GPL-3.0-or-later
#include "cp1250.h"

#include <array>
#include <cstdint>

namespace {

// U+FFFD has three roles: it marks table slots that have no character, it is NextCharacter's
// result for malformed input, and ByteOf refuses to map it back, so a U+FFFD in the text also
// becomes '?'.
constexpr char32_t kUndefined = 0xFFFD;

// Characters of the bytes 0x80..0xFF; kUndefined marks the five bytes without one.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Encodes at most three bytes, so it covers only characters up to U+FFFF; its one caller passes
// ASCII or table values, all below that. Example: U+0160 gives 0xC0|(0x160>>6)=0xC5, then
// 0x80|0x20=0xA0, so the bytes are C5 A0.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Byte of character c, or '?' when Windows-1250 has none.
char ByteOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    // A linear search of the 128 slots; the slot index plus 0x80 is the byte.
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        // Without the c != kUndefined test, U+FFFD would match the first empty slot and come back
        // as byte 0x81.
        if (kHighHalf[i] == c && c != kUndefined) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes one UTF-8 character starting at text[pos]; advances pos past it. Returns kUndefined
// for a malformed sequence (pos then moves past the longest valid-looking prefix, at least one
// byte).
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
    // Precondition: pos < text.size(). The caller's loop guarantees it.
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // Lead bytes 0xC0 and 0xC1 (which can only start overlong forms) and 0xF5..0xFF fall to the
    // else branch and are rejected with one byte consumed. Stray continuation bytes 0x80..0xBF are
    // rejected the same way.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
        return kUndefined;
    }
    for (int i = 0; i < extra; ++i) {
        // A sequence cut off by the end of the text still leaves pos past the bytes it did
        // consume, so the caller's loop ends.
        if (pos >= text.size()) return kUndefined;
        const auto next = static_cast<std::uint8_t>(text[pos]);
        // The offending byte is not consumed, so it is read again as the start of the next
        // character.
        if ((next & 0xC0) != 0x80) return kUndefined;
        c = (c << 6) | (next & 0x3F);
        ++pos;
    }
    // Checked only after all continuation bytes are consumed. E0 80 80 decodes to 0, below min
    // 0x800, so it is rejected as overlong. ED A0 80 is a surrogate. F4 90 80 80 exceeds U+10FFFF.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kUndefined;
    return c;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    // ASCII stays one byte and high bytes grow to two or three, so a quarter extra is only a first
    // guess.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes) {
        const auto u = static_cast<std::uint8_t>(b);
        // Undefined bytes pass through the table as U+FFFD, which is written as EF BF BD.
        AppendUtf8(out, u < 0x80 ? char32_t{u} : kHighHalf[u - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1250(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCharacter(text, pos);
        // Characters above U+FFFF are never in the table, so each one becomes a single '?'.
        out += c == kUndefined ? '?' : ByteOf(c);
    }
    return out;
}
