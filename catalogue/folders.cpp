// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "catalogue.h"
#include "program_file.h"

const char kExeFolderUnknownText[] =
    "A program mappája nem állapítható meg, ezért az üzenetkatalógus (ZAV.ini) sem "
    "található. A futásfájlok a munkakönyvtár ZAV mappájába kerülnek.";

namespace {

namespace fs = std::filesystem;

// Appends a trailing slash unless one is already there, so callers can concatenate file names. An
// empty path becomes "/". The parent of "/usr/bin/zav" becomes "/usr/bin/".
std::string WithSlash(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

// Every path here ends in '/'. The whole set is computed once, by TheFolders.
struct Folders {
    std::string exe;
    std::string resources;
    std::string data;
    bool known = false;
    bool dataBesideProgram = true;
};

// argv[0] as given to InitFolders, the fallback when the link to the program cannot be read.
std::string& ProgramPath() {
    // InitFolders fills this; it only has an effect if that happens before the first TheFolders
    // call.
    static std::string path;
    return path;
}

const Folders& TheFolders() {
    // Runs on the first call only. Every folder query, and InitFolders itself, goes through here,
    // so an argv0 stored after the first query is never used.
    static const Folders folders = [] {
        Folders f;
        f.exe = LocateExeFolder(RunningProgramLink(),
                                ProgramPath().empty() ? RunningProgramPath() : ProgramPath());
        f.known = !f.exe.empty();
        // With the folder unknown, paths become relative to the working directory.
        if (!f.known) f.exe = "./";
        f.resources = LocateResourceFolder(f.exe);
        // LocateResourceFolder returns exe unchanged unless it found ZAV.ini under
        // ../share/atomsim/, so a differing folder means an installed layout.
        const bool installed = f.resources != f.exe;
        const DataFolderChoice data = ChooseDataFolder(
            f.exe, installed, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), FolderWritable);
        f.data = data.folder;
        f.dataBesideProgram = data.besideProgram;
        return f;
    }();
    return folders;
}

}  // namespace

std::string LocateExeFolder(const std::string& selfLink, const std::string& argv0) {
    std::error_code error;
    // Where the link is empty or unreadable, error is set and the code falls back to argv0.
    const fs::path exe = fs::read_symlink(selfLink, error);
    // A relative link target would resolve against the working directory rather than the link, so
    // it is not used.
    if (!error && exe.is_absolute()) return WithSlash(exe.parent_path());
    if (argv0.empty()) return {};
    // A bare name such as "zav", found through PATH, resolves against the working directory. The
    // regular-file check then usually fails, and the result is empty.
    const fs::path program = fs::absolute(argv0, error).lexically_normal();
    if (error || !fs::is_regular_file(program, error)) return {};
    return WithSlash(program.parent_path());
}

const std::string& ExeFolder() {
    return TheFolders().exe;
}

const std::string& ResourceFolder() {
    return TheFolders().resources;
}

const std::string& DataFolder() {
    return TheFolders().data;
}

bool DataFolderBesideProgram() {
    return TheFolders().dataBesideProgram;
}

std::string DataFolderUsageText() {
    return "Run files are kept in " + DataFolder() +
           "\n(ZAV beside a program that is not installed and may write there; else\n"
           "$XDG_DATA_HOME/atomsim/ZAV, by default ~/.local/share/atomsim/ZAV).\n";
}

bool ExeFolderKnown() {
    return TheFolders().known;
}

void InitFolders(const char* argv0) {
    // Static, so the message is printed at most once however often InitFolders is called.
    static bool reported = false;
    // Only the first non-null argv0 is kept.
    if (argv0 != nullptr && ProgramPath().empty()) ProgramPath() = argv0;
    if (!ExeFolderKnown() && !reported) {
        reported = true;
        std::cerr << "cannot find the program's folder (neither /proc/self/exe nor the program "
                     "path '"
                  << ProgramPath() << "' leads to it); using the working directory\n";
    }
    std::error_code ignored;  // a failure shows when a run file is opened there
    // Runs on every call; an existing folder is left as it is.
    fs::create_directories(DataFolder(), ignored);
}

std::string LocateResourceFolder(const std::string& exeFolder) {
    std::error_code error;
    // Example: exe "/opt/x/bin/" checks "/opt/x/bin/ZAV.ini" first, then
    // "/opt/x/share/atomsim/ZAV.ini". When neither exists, the exe folder is used.
    if (fs::is_regular_file(exeFolder + "ZAV.ini", error)) return exeFolder;
    const fs::path installed = fs::path(exeFolder + "../share/atomsim/").lexically_normal();
    if (fs::is_regular_file(installed / "ZAV.ini", error)) return WithSlash(installed);
    return exeFolder;
}

DataFolderChoice ChooseDataFolder(const std::string& exeFolder, bool installed,
                                  const char* xdgDataHome, const char* home,
                                  const std::function<bool(const std::string&)>& writable) {
    const std::string beside = exeFolder + "ZAV/";
    // Only a program that is not installed tries the folder beside itself first.
    if (!installed) {
        // A ZAV that is missing, or not a folder, is as writable as the folder it would be made in.
        std::error_code error;
        const std::string probed = fs::is_directory(beside, error) ? beside : exeFolder;
        if (writable(probed)) return {beside, true};
    }
    auto set = [](const char* text) { return text != nullptr && *text != '\0'; };
    // A relative XDG_DATA_HOME is ignored, and the choice falls through to HOME.
    if (set(xdgDataHome) && xdgDataHome[0] == '/')
        return {WithSlash(fs::path(xdgDataHome) / "atomsim" / "ZAV"), false};
    if (set(home))
        return {WithSlash(fs::path(home) / ".local" / "share" / "atomsim" / "ZAV"), false};
    return {beside, true};  // nowhere else to go: the failure shows when a run file is opened
}

bool FolderWritable(const std::string& folder) {
    // The probe file below shows that a file can really be created there; access checks only
    // permissions.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    std::string probe = WithSlash(folder) + ".atomsim-probe-XXXXXX";
    // mkstemp replaces the X's in place, so probe holds the real name for unlink.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
