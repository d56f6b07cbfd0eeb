// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Snapshot files on disk: written atomically, read with the checks a file given by a user needs.
#include <optional>
#include <string>
#include <string_view>

#include "session_snapshot.h"

namespace console {

// Writes bytes to path so that path holds either its old content or all of the new: a temporary
// file in the same folder (".NAME.XXXXXX", locked while it exists), flushed to the disk, then
// renamed over path (and the folder flushed).
// Empty on success; otherwise the system's reason, and path is as it was.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes from folder the temporary files (".NAME.sav.XXXXXX") that saves of consoles which have
// ended (a kill, a power cut) left behind; those still being written are locked and stay.
void RemoveStaleSnapshotTemporaries(const std::string& folder);

// The first maxBytes bytes (or fewer) of the regular file at path; empty when it cannot be read.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes);

// Reads the snapshot at path: a regular file of at most kMaxSnapshotBytes.
SnapshotRead ReadSessionSnapshotFile(const std::string& path);

}  // namespace console
