// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pieces the snapshot and exercise readers share. A blank is a space, a tab or a CR (what is
// left of a line end written on Windows).
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace console {

bool IsBlank(char c);
std::string_view Trimmed(std::string_view text);
std::vector<std::string> SplitWords(std::string_view line);  // separated by blanks

enum class StreamRead { Ok, TooLarge, Unreadable };
// Appends the whole stream to text, stopping as soon as it holds more than maxBytes.
StreamRead ReadBounded(std::istream& in, std::string& text, std::size_t maxBytes);

}  // namespace console
