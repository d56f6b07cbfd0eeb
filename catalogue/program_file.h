#pragma once
// The seam between the targets for finding the running program: the link the system keeps to the
// program's own file. Linux: /proc/self/exe (program_file_linux.cpp). WebAssembly under node:
// none, as the link there names node itself; the program path node hands over as argv[0], the
// loader script beside the .wasm, finds the folder (program_file_node.cpp).

// The path of the link to the running program's file; empty where the target has none.
const char* RunningProgramLink();
