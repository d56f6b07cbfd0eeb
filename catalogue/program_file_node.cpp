// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "program_file.h"

const char* RunningProgramLink() {
    return "";
}

std::string RunningProgramPath() {
    // node runs the loader script it was given as its first argument, made absolute.
    return emscripten_run_script_string(
        "typeof process == 'object' && process.argv.length > 1 ? process.argv[1] : ''");
}
