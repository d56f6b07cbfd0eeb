// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file is refused, in one shape for every reader: where, what, about what. Each reader has
// its own list of problems; the text a user reads is made in one place (FileErrorText).
#include <string>
#include <string_view>

template <typename Problem>
struct FileError {
    int line = 0;  // 0: the file as a whole
    Problem problem{};
    std::string subject;  // the section, key or value concerned; empty: none
};

// Catalogue text after the line number: "N. sor: ..." / "line N: ...".
inline constexpr int kTextFileErrorLine = 824;

// "N. <line>: <problem> <subject>": the line part only for a line above 0, the subject only
// when there is one; problemText is the catalogue number of the problem's words.
std::string FileErrorText(int line, int problemText, std::string_view subject);
