// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1250 <-> UTF-8. Every string inside the programs is UTF-8; files on disk are
// Windows-1250.
#include <string>
#include <string_view>

// Each byte becomes its character; the five bytes Windows-1250 leaves undefined become U+FFFD.
std::string Cp1250ToUtf8(std::string_view bytes);

// Each character becomes its Windows-1250 byte; characters without one, and malformed UTF-8
// sequences, become '?'.
std::string Utf8ToCp1250(std::string_view text);
