// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run file's identity at one moment: its size and a hash of its last 4 KiB. A resumed session
// appends to the run file named in its snapshot only while both still match.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runfile {

inline constexpr std::uint64_t kMarkTailBytes = 4096;

struct FileMark {
    std::uint64_t size = 0;      // bytes
    std::uint64_t tailHash = 0;  // Fnv1a64 of the last min(size, 4096) bytes
    friend bool operator==(const FileMark&, const FileMark&) = default;
};

// 64-bit FNV-1a: enough to notice a changed file, not meant to resist a forger.
std::uint64_t Fnv1a64(std::string_view bytes);

// The mark of the regular file at path; empty when it is missing, not a regular file or
// unreadable.
std::optional<FileMark> MarkOfFile(const std::string& path);

// Whether the regular file at path begins with the header line and the name line of
// operatorName, as RunFileWriter::Create writes them: a run file of that operator.
bool BeginsAsRunFileOf(const std::string& path, std::string_view operatorName);

// Whether the regular file at path still holds the bytes mark was taken of and, after them, an
// end block (its score line): the run was ended after the mark.
bool EndedSince(const std::string& path, const FileMark& mark);

}  // namespace runfile
