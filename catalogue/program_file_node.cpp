#include "program_file.h"

const char* RunningProgramLink() {
    return "";
}
