#include "program_file.h"

const char* RunningProgramLink() {
    return "/proc/self/exe";
}

std::string RunningProgramPath() {
    return {};  // the link finds it
}
