// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the targets for finding the running program's own file. Linux
// (program_file_linux.cpp): the link /proc/self/exe. WebAssembly under node
// (program_file_node.cpp): no such link (the one there names node itself), but the path of the
// loader script node runs, which lies beside the .wasm.
#include <string>

// The path of the link to the running program's file; empty where the target has none.
const char* RunningProgramLink();

// The running program's path as the system knows it without argv[0]; empty where it does not.
std::string RunningProgramPath();
