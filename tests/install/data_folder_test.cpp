// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program finds its catalogue, descriptions and sounds, and where it keeps run files:
// beside itself in a build folder or a portable copy, in ../share/atomsim and the user's own data
// folder when installed or when its folder cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "catalogue.h"

namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the XXXXXX with a unique name. The destructor adds owner permissions back
// before removing the tree, so folders a test made read-only can still be deleted; errors from
// both calls are ignored.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "atomsim-folders-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // Folder creates the path if needed and returns it with a trailing slash, the form the folder
    // functions take and return, so results compare as plain strings.
    std::string Folder(const std::string& relative) const {
        fs::create_directories(path_ / relative);
        return (path_ / relative).string() + "/";
    }
    // Touch creates the parent folders and writes a minimal "[General]" file.
    void Touch(const std::string& relative) const {
        fs::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative) << "[General]\n";
    }

  private:
    fs::path path_;
};

// Build folder: ZAV.ini beside the program wins over ../share/atomsim. Installed: only the share
// copy exists. Bare: nothing exists, so the answer stays beside the program. Odd: a folder named
// ZAV.ini beside the program does not count, so the share copy is chosen.
TEST(ResourceFolder, BesideTheProgramElseInShareAtomsim) {
    ScratchFolder scratch;
    const std::string build = scratch.Folder("build/bin");
    scratch.Touch("build/bin/ZAV.ini");
    scratch.Touch("build/share/atomsim/ZAV.ini");  // beside wins
    const std::string installed = scratch.Folder("usr/bin");
    scratch.Touch("usr/share/atomsim/ZAV.ini");
    const std::string bare = scratch.Folder("bare/bin");
    const std::string folderNamedLikeTheFile = scratch.Folder("odd/bin");
    scratch.Folder("odd/bin/ZAV.ini");
    scratch.Touch("odd/share/atomsim/ZAV.ini");

    EXPECT_EQ(LocateResourceFolder(build), build);
    EXPECT_EQ(LocateResourceFolder(installed), scratch.Folder("usr/share/atomsim"));
    EXPECT_EQ(LocateResourceFolder(bare), bare);  // nothing anywhere: as before, beside
    EXPECT_EQ(LocateResourceFolder(folderNamedLikeTheFile), scratch.Folder("odd/share/atomsim"));
}

// No real folders besides exe and withZav are touched: the writable set stands in for the probe,
// which answers true only for listed paths. An empty or relative XDG_DATA_HOME falls back to
// HOME's .local/share, and with neither variable set the choice stays beside the program even when
// that folder is read-only or installed.
TEST(DataFolderChoice, BesideWhenNotInstalledAndWritableElseTheUsersOwn) {
    ScratchFolder scratch;
    const std::string exe = scratch.Folder("program");
    const std::string withZav = scratch.Folder("with_zav");
    scratch.Folder("with_zav/ZAV");
    const std::string xdgHome = "/home/anna/.xdg";
    const std::string ownFolder = "/home/anna/.xdg/atomsim/ZAV/";
    const std::string homeFolder = "/home/anna/.local/share/atomsim/ZAV/";
    struct Case {
        const char* what;
        std::string exe;
        bool installed;
        const char* xdg;
        const char* home;
        std::set<std::string> writable;
        std::string folder;
        bool beside;
    };
    const Case cases[] = {
        {"a writable build folder", exe, false, nullptr, "/home/anna", {exe}, exe + "ZAV/", true},
        {"a read-only folder", exe, false, xdgHome.c_str(), "/home/anna", {}, ownFolder, false},
        {"read-only, XDG_DATA_HOME unset",
         exe,
         false,
         nullptr,
         "/home/anna",
         {},
         homeFolder,
         false},
        {"read-only, XDG_DATA_HOME empty", exe, false, "", "/home/anna", {}, homeFolder, false},
        {"read-only, XDG_DATA_HOME relative",
         exe,
         false,
         "xdg",
         "/home/anna",
         {},
         homeFolder,
         false},
        {"read-only, neither set: beside as before",
         exe,
         false,
         nullptr,
         nullptr,
         {},
         exe + "ZAV/",
         true},
        {"an existing ZAV decides, writable",
         withZav,
         false,
         nullptr,
         "/home/anna",
         {withZav + "ZAV/"},
         withZav + "ZAV/",
         true},
        {"an existing ZAV decides, read-only",
         withZav,
         false,
         nullptr,
         "/home/anna",
         {withZav},
         homeFolder,
         false},
        {"installed, writable (root)", exe, true, nullptr, "/home/anna", {exe}, homeFolder, false},
        {"installed, XDG_DATA_HOME set",
         exe,
         true,
         xdgHome.c_str(),
         "/home/anna",
         {},
         ownFolder,
         false},
        {"installed, neither set", exe, true, nullptr, nullptr, {}, exe + "ZAV/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda answers the writability question for whichever folder ChooseDataFolder asks
        // about.
        const DataFolderChoice choice = ChooseDataFolder(
            c.exe, c.installed, c.xdg, c.home,
            [&](const std::string& folder) { return c.writable.count(folder) > 0; });
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.besideProgram, c.beside);
    }
}

// Regression: ZAV as a regular file in a writable folder stays the choice (the failure shows when
// the run file is opened, as it always did), rather than moving the run files elsewhere.
TEST(DataFolderChoice, AFileNamedZavAsksTheProgramFolder) {
    ScratchFolder scratch;
    const std::string exe = scratch.Folder("program");
    // ZAV exists as a regular file, not a folder. The probe must be asked about the program folder
    // itself, and the choice stays exe + "ZAV/".
    scratch.Touch("program/ZAV");
    std::string asked;
    const DataFolderChoice choice =
        ChooseDataFolder(exe, false, nullptr, "/home/anna", [&](const std::string& folder) {
            asked = folder;
            return true;
        });
    EXPECT_EQ(asked, exe);
    EXPECT_EQ(choice.folder, exe + "ZAV/");
}

// This uses the real filesystem. The probe must leave no file behind, and both a missing path and
// a regular file count as not writable.
TEST(FolderWritable, AsksTheSystemAndReallyWrites) {
    ScratchFolder scratch;
    const std::string folder = scratch.Folder("open");
    EXPECT_TRUE(FolderWritable(folder));
    EXPECT_TRUE(fs::is_empty(folder));  // the probe is gone again
    EXPECT_FALSE(FolderWritable(folder + "missing/"));
    scratch.Touch("open/file");
    EXPECT_FALSE(FolderWritable(folder + "file"));
    if (::geteuid() != 0) {  // root writes whatever the mode says
        // Mode 0555 removes write permission for everyone, and the ScratchFolder destructor
        // restores it so the folder can be deleted.
        const std::string locked = scratch.Folder("locked");
        ::chmod(locked.c_str(), 0555);
        EXPECT_FALSE(FolderWritable(locked));
    }
}

}  // namespace
