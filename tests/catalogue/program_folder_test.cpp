// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the program's folder when /proc/self/exe cannot be read: from argv[0] resolved
// against the working directory, or not at all (never the working directory in silence).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue.h"

namespace {

namespace fs = std::filesystem;

// Fault: without /proc/self/exe the folders fell back to "./" without a word.
TEST(ProgramFolderLookup, FallsBackToArgv0ThenGivesUp) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string folder = self.parent_path().string() + "/";
    const std::string noLink = "/nonexistent/self/exe";
    const std::string relative = fs::relative(self, fs::current_path()).string();
    struct Case {
        const char* what;
        std::string link, argv0, folder;
    };
    const Case cases[] = {
        {"the link is read", "/proc/self/exe", "ignored", folder},
        {"no link: absolute argv[0]", noLink, self.string(), folder},
        {"no link: argv[0] relative to the working directory", noLink, relative, folder},
        {"no link: argv[0] with dot segments", noLink,
         self.parent_path().string() + "/./../" + self.parent_path().filename().string() + "/" +
             self.filename().string(),
         folder},
        {"no link: a bare name not in the working directory", noLink, "no_such_program", ""},
        {"no link: argv[0] names a folder", noLink, self.parent_path().string(), ""},
        {"no link, no argv[0]", noLink, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LocateExeFolder(c.link, c.argv0), c.folder);
    }
}

}  // namespace
