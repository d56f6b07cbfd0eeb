// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Advisory whole-file locks: one writer per run file. The system releases a lock when its file
// is closed or its process ends, however it ends, so a kill never leaves a file locked. The
// system calls for locking are in file_lock.cpp alone; a platform without such locks replaces
// that file (a lock that always succeeds keeps every other behaviour).
namespace runfile {

// Takes an exclusive lock on the open file fd without waiting. False only when another open of
// the file (normally another process) holds a lock on it; a file system without locks counts
// as locked by the caller.
bool TryLockExclusively(int fd);

}  // namespace runfile
