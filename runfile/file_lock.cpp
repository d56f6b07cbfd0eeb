// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace runfile {

bool TryLockExclusively(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // Any error other than EWOULDBLOCK also returns true, so only a lock held elsewhere gives
    // false.
    return result == 0 || errno != EWOULDBLOCK;
}

}  // namespace runfile
