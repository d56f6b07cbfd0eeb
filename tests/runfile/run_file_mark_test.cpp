// SPDX-License-Identifier: GPL-3.0-or-later
// A run file's mark (size and tail hash) and writing on at the end of an existing run file.
#include "run_file_mark.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "run_file_test_support.h"
#include "run_file_writer.h"

namespace runfile {
namespace {

TEST(FileMarkTest, Fnv1aOfKnownTexts) {
    // Empty text hashes to the starting value, since no byte changes it; the other two are known
    // results of 64-bit FNV-1a.
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

using FileMarkFileTest = ScratchFolderTest;

TEST_F(FileMarkFileTest, SizeAndHashOfTheLastFourKibibytes) {
    // 10000 + 4096 bytes, so the tail is exactly the 4096 't' bytes and the size is 14096.
    const std::string head(10000, 'h');
    const std::string tail(4096, 't');
    const std::string path = WriteFile("a.dat", head + tail);
    const std::optional<FileMark> mark = MarkOfFile(path);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->size, 14096u);
    EXPECT_EQ(mark->tailHash, Fnv1a64(tail));
    // A change before the tail keeps the mark; one inside it or a byte more does not.
    EXPECT_EQ(MarkOfFile(WriteFile("a.dat", std::string(10000, 'x') + tail)), mark);
    // Dropping the first tail byte and adding "u" keeps the size but changes the tail hash; an
    // extra line end changes both.
    EXPECT_NE(MarkOfFile(WriteFile("a.dat", head + tail.substr(1) + "u")), mark);
    EXPECT_NE(MarkOfFile(WriteFile("a.dat", head + tail + "\n")), mark);

    // A file shorter than 4096 bytes is hashed whole, and an empty file gives size 0 with the hash
    // of empty text.
    const std::optional<FileMark> small = MarkOfFile(WriteFile("b.dat", "short"));
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(*small, (FileMark{5, Fnv1a64("short")}));
    EXPECT_EQ(MarkOfFile(WriteFile("c.dat", "")), (FileMark{0, Fnv1a64("")}));
}

TEST_F(FileMarkFileTest, NoMarkForAMissingFileOrAFolder) {
    EXPECT_FALSE(MarkOfFile(Folder() + "missing.dat").has_value());
    EXPECT_FALSE(MarkOfFile(Folder()).has_value());
}

TEST_F(FileMarkFileTest, AppendGoesOnAtTheEndAndKeepsTheOpenFileWhenItCannot) {
    // An _zav001 file already exists for this name, so Create must pick _zav002.
    const std::string old = WriteFile("Abc_zav001.dat", "#~~~ZAV-II~~~#\r\nAbc\r\n&MSG&x\r\n");
    RunFileWriter writer;
    ASSERT_TRUE(writer.Create(Folder(), "Abc"));
    const std::string fresh = writer.Path();
    EXPECT_EQ(fresh, Folder() + "Abc_zav002.dat");

    // Append must refuse a missing path, a folder and a named pipe, and each refusal leaves the
    // fresh file open at its own path.
    std::vector<std::string> refusedPaths = {Folder() + "missing.dat", Folder()};
#ifndef __EMSCRIPTEN__  // node makes no named pipes
    const std::string fifo = Folder() + "pipe.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    refusedPaths.push_back(fifo);
#endif
    for (const std::string& refused : refusedPaths) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(writer.Append(refused));
        EXPECT_TRUE(writer.IsOpen());
        EXPECT_EQ(writer.Path(), fresh);
    }

    // A successful Append switches to the old file: the new line goes after its existing content,
    // and the fresh file keeps only its header and name lines.
    ASSERT_TRUE(writer.Append(old));
    EXPECT_EQ(writer.Path(), old);
    ASSERT_TRUE(writer.WriteLine("&MSG&y") && writer.Flush());
    EXPECT_EQ(ReadFile(old), "#~~~ZAV-II~~~#\r\nAbc\r\n&MSG&x\r\n&MSG&y\r\n");
    EXPECT_EQ(ReadFile(fresh), "#~~~ZAV-II~~~#\r\nAbc\r\n");
}

}  // namespace
}  // namespace runfile
