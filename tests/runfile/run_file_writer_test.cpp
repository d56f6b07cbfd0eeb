// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_file_format.h"
#include "run_file_test_support.h"

namespace runfile {
namespace {

// TimeLine truncates the seconds into whole days and the hour within the day. For example, 2 days
// + 18 h + 3599.9 s still gives hour 18, and 300 days minus one second gives day 299, hour 23. The
// labelled demand tail is printed without trailing zeros.
TEST(RunFileLinesTest, TimeLines) {
    struct Case {
        double seconds;
        double demand;
        const char* line;
    };
    const double day = 86400;
    const Case cases[] = {
        {0, 0, "&IDO& 0 DDD 0 HHH"},
        {2 * day + 18 * 3600, 460, "&IDO& 2 DDD 18 HHH Igény: 460 MW"},
        {2 * day + 18 * 3600 + 3599.9, 230.5, "&IDO& 2 DDD 18 HHH Igény: 230.5 MW"},
        {300 * day - 1, 0, "&IDO& 299 DDD 23 HHH"},
        {3600, -5, "&IDO& 0 DDD 1 HHH"},  // no demand tail unless the demand is above 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeLine(c.seconds, c.demand, "Igény"), c.line);
    }
}

// ShutdownWarningLine keeps the text up to and including the first '!' and gives an empty line
// when there is none; PenaltyLine picks its tag from its first argument, here 1 gives HXE and 13
// gives HEL.
TEST(RunFileLinesTest, MessageAndEndBlockLines) {
    EXPECT_EQ(MessageLine("  Reaktor leállt"), "&MSG&  Reaktor leállt");
    EXPECT_EQ(ShutdownWarningLine("A reaktor nincs leállítva! Biztosan kilép? Igen!"),
              "A reaktor nincs leállítva!");
    EXPECT_EQ(ShutdownWarningLine("Nincs felkiáltójel"), "");
    EXPECT_EQ(PenaltyLine(1, 2), "&HXE& 2");
    EXPECT_EQ(PenaltyLine(13, 7), "&HEL& 7");
    EXPECT_EQ(EnergyLine(1234), "&SCW& 1234");
    EXPECT_EQ(ScoreLine(1214), "&SCO& 1214");
    EXPECT_EQ(ScoreLine(-20), "&SCO& -20");
}

// The prefix is the first three characters of the name counted in UTF-8 characters, and the number
// is printed as three digits modulo 1000, so 1000 gives 000 and 1001 gives 001; the folder is
// prepended exactly as given.
TEST(RunFileLinesTest, CandidateNames) {
    struct Case {
        const char* name;
        int n;
        const char* file;
    };
    const Case cases[] = {
        {"Abcdef", 1, "/d/Abc_zav001.dat"}, {"abcde", 2, "/d/abc_zav002.dat"},
        {"ab", 1, "/d/ab_zav001.dat"},      {"", 1, "/d/_zav001.dat"},
        {"Őrző", 999, "/d/Őrz_zav999.dat"},  // three characters, not three bytes
        {"abc", 1000, "/d/abc_zav000.dat"}, {"abc", 1001, "/d/abc_zav001.dat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunFileCandidate("/d/", c.name, c.n), c.file);
    }
}

// Each of the first three characters is kept or turned into '_'. Separators, NUL, reserved
// punctuation, control characters including C1, and each invalid UTF-8 byte become '_', as does a
// leading dot. For example, "\\\\srv" becomes two underscores and an s; a dot after the first
// character and accented letters are kept.
TEST(RunFileLinesTest, UnsafePrefixCharactersBecomeUnderscores) {
    struct Case {
        std::string name;
        std::string prefix;
    };
    const Case cases[] = {
        {"../x", "_._"},
        {"a/b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"\\\\srv", "__s"},
        {"<>:\"|?*", "___"},
        {"a\tb\x7f", "a_b"},
        {"a\xc2\x85z", "a_z"},  // C1 control character
        {"\xff\xfe"
         "ab",
         "__a"},       // malformed UTF-8
        {".x", "_x"},  // would hide the file
        {"x.y", "x.y"},
        {"Éva", "Éva"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeNamePrefix(c.name), c.prefix);
    }
}

using RunFileWriterTest = ScratchFolderTest;

// Create takes the lowest number whose file does not exist yet and leaves the existing files'
// contents untouched.
TEST_F(RunFileWriterTest, NameSearchTakesTheFirstFreeNumber) {
    RunFileWriter first;
    ASSERT_TRUE(first.Create(Folder(), "Abcdef"));
    EXPECT_EQ(first.Path(), Folder() + "Abc_zav001.dat");

    WriteFile("abc_zav001.dat", "keep 1");
    WriteFile("abc_zav002.dat", "keep 2");
    RunFileWriter third;
    ASSERT_TRUE(third.Create(Folder(), "abcde"));
    EXPECT_EQ(third.Path(), Folder() + "abc_zav003.dat");
    EXPECT_EQ(ReadFile(Folder() + "abc_zav001.dat"), "keep 1");
    EXPECT_EQ(ReadFile(Folder() + "abc_zav002.dat"), "keep 2");

    RunFileWriter shortName;
    ASSERT_TRUE(shortName.Create(Folder(), "ab"));
    EXPECT_EQ(shortName.Path(), Folder() + "ab_zav001.dat");
    RunFileWriter emptyName;
    ASSERT_TRUE(emptyName.Create(Folder(), ""));
    EXPECT_EQ(emptyName.Path(), Folder() + "_zav001.dat");
}

// Even names made of path parts must yield a regular file directly inside the data folder; the
// last check makes sure "../x" did not land in the parent folder.
TEST_F(RunFileWriterTest, UnsafeNamesStayInsideTheDataFolder) {
    const std::string names[] = {"../x", "a/b", std::string("\0zz", 3), "/", "..", "."};
    for (const std::string& name : names) {
        RunFileWriter writer;
        ASSERT_TRUE(writer.Create(Folder(), name)) << name;
        const std::filesystem::path path(writer.Path());
        EXPECT_EQ(path.parent_path().string() + "/", Folder()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    }
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(Folder()).parent_path() / "x_zav001.dat"));
}

// Create does not make a missing folder and leaves the writer closed when it fails.
TEST_F(RunFileWriterTest, FailsWithoutOverwritingWhenNoNameIsFree) {
    RunFileWriter writer;
    EXPECT_FALSE(writer.Create(Folder() + "missing/", "abc"));
    EXPECT_FALSE(writer.IsOpen());

    // This fills all 1000 names, 001 to 999 plus 000 (which 1000 maps to), so the search has no
    // free number left; the empty folder argument makes each candidate a bare name that WriteFile
    // joins to the folder.
    for (int n = 1; n <= 1000; ++n) WriteFile(RunFileCandidate("", "abc", n), "old");
    EXPECT_FALSE(writer.Create(Folder(), "abc"));  // every name taken: no endless search
    EXPECT_EQ(ReadFile(Folder() + "abc_zav001.dat"), "old");
}

// Text is converted from UTF-8 to Windows-1250, and a character with no code there (日) becomes
// '?'. Create writes the header and name lines straight away. Each WriteLine adds CR LF and turns
// any CR or LF inside the text into a space, and after Close both writes and flushes fail.
TEST_F(RunFileWriterTest, LinesOnDiskAreWindows1250WithCrLf) {
    RunFileWriter writer;
    ASSERT_TRUE(writer.Create(Folder(), "Kovács Ödön 日"));
    // Header and name are on disk at once, before any flush by the caller.
    EXPECT_EQ(ReadFile(writer.Path()),
              "#~~~ZAV-II~~~#\r\nKov\xe1"
              "cs \xd6"
              "d\xf6n ?\r\n");

    EXPECT_TRUE(writer.WriteLine(MessageLine("Hő €")));
    EXPECT_TRUE(writer.WriteLine("two\nlines\r"));  // one call is one line
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(ReadFile(writer.Path()),
              "#~~~ZAV-II~~~#\r\nKov\xe1"
              "cs \xd6"
              "d\xf6n ?\r\n&MSG&H\xf5 \x80\r\ntwo lines \r\n");
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.WriteLine("closed"));
    EXPECT_FALSE(writer.Flush());
}

}  // namespace
}  // namespace runfile
