#include <filesystem>
#include <system_error>

#include "catalogue.h"

namespace {

std::string FindExeFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

const std::string& ExeFolder() {
    static const std::string folder = FindExeFolder();
    return folder;
}

const std::string& DataFolder() {
    static const std::string folder = ExeFolder() + "ZAV/";
    return folder;
}

void InitFolders() {
    std::error_code ignored;  // a failure shows when a run file is opened there
    std::filesystem::create_directories(DataFolder(), ignored);
}
