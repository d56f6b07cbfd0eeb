#include <filesystem>
#include <iostream>
#include <system_error>

#include "catalogue.h"

const char kExeFolderUnknownText[] =
    "A program mappája nem állapítható meg, ezért az üzenetkatalógus (ZAV.ini) sem "
    "található. A futásfájlok a munkakönyvtár ZAV mappájába kerülnek.";

namespace {

namespace fs = std::filesystem;

std::string WithSlash(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

struct Folders {
    std::string exe;
    std::string data;
    bool known = false;
};

// argv[0] as given to InitFolders, the fallback when /proc/self/exe cannot be read.
std::string& ProgramPath() {
    static std::string path;
    return path;
}

const Folders& TheFolders() {
    static const Folders folders = [] {
        Folders f;
        f.exe = LocateExeFolder("/proc/self/exe", ProgramPath());
        f.known = !f.exe.empty();
        if (!f.known) f.exe = "./";
        f.data = f.exe + "ZAV/";
        return f;
    }();
    return folders;
}

}  // namespace

std::string LocateExeFolder(const std::string& selfLink, const std::string& argv0) {
    std::error_code error;
    const fs::path exe = fs::read_symlink(selfLink, error);
    if (!error && exe.is_absolute()) return WithSlash(exe.parent_path());
    if (argv0.empty()) return {};
    const fs::path program = fs::absolute(argv0, error).lexically_normal();
    if (error || !fs::is_regular_file(program, error)) return {};
    return WithSlash(program.parent_path());
}

const std::string& ExeFolder() {
    return TheFolders().exe;
}

const std::string& DataFolder() {
    return TheFolders().data;
}

bool ExeFolderKnown() {
    return TheFolders().known;
}

void InitFolders(const char* argv0) {
    static bool reported = false;
    if (argv0 != nullptr && ProgramPath().empty()) ProgramPath() = argv0;
    if (!ExeFolderKnown() && !reported) {
        reported = true;
        std::cerr << "cannot find the program's folder (neither /proc/self/exe nor the program "
                     "path '"
                  << ProgramPath() << "' leads to it); using the working directory\n";
    }
    std::error_code ignored;  // a failure shows when a run file is opened there
    fs::create_directories(DataFolder(), ignored);
}
