// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten/emscripten.h>

#include <vector>

#include "program_file.h"

// node runs the loader script it was given as its first argument, made absolute; in a browser
// there is none. Compiled into the loader, not evaluated: a page's policy may forbid eval.
EM_JS(int, AtomProgramPathBytes, (), {
    var path = typeof process == "object" && process.argv.length > 1 ? process.argv[1] : "";
    return lengthBytesUTF8(path);
});
EM_JS(void, AtomProgramPath, (char* buffer, int size), {
    var path = typeof process == "object" && process.argv.length > 1 ? process.argv[1] : "";
    stringToUTF8(path, buffer, size);
});

const char* RunningProgramLink() {
    return "";
}

std::string RunningProgramPath() {
    std::vector<char> buffer(static_cast<std::size_t>(AtomProgramPathBytes()) + 1);
    AtomProgramPath(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}
