// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_file.h"

const char* RunningProgramLink() {
    return "/proc/self/exe";
}

std::string RunningProgramPath() {
    return {};  // the link finds it
}
