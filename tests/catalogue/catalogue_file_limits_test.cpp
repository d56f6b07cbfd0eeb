// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue path that is not a regular file of sane size: refused at once, treated as missing,
// and said once on stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue.h"
#include "ini_file.h"

namespace {

namespace fs = std::filesystem;

class CatalogueFileLimits : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this suite side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            fs::path(::testing::TempDir()) / ("catalogue_file_limits_" + std::string(test->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const char* name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    // A file of size bytes that begins with head; the rest reads as zero bytes and takes no room.
    fs::path Sparse(const char* name, const std::string& head, std::uintmax_t size) const {
        const fs::path path = Write(name, head);
        fs::resize_file(path, size);
        return path;
    }
    fs::path Fifo(const char* name) const {
        const fs::path path = folder_ / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    fs::path LinkToDevZero(const char* name) const {
        fs::create_symlink("/dev/zero", folder_ / name);
        return folder_ / name;
    }

    fs::path folder_;
};

const std::string kEntry = "[General]\nS0001=Egy\n";
constexpr std::uintmax_t kLimit = IniFile::kMaxFileBytes;

// Fault: a ZAV.ini that was a pipe blocked the program at its first text; a link to /dev/zero
// read until memory ran out.
TEST_F(CatalogueFileLimits, IniFileReadsOnlyRegularFilesUpTo16MiB) {
    struct Case {
        const char* what;
        fs::path path;
        const char* refusal;  // empty: not refused
        bool read;
    };
    const Case cases[] = {
        {"missing", folder_ / "missing.ini", "", false},
#ifndef __EMSCRIPTEN__  // node makes no named pipes
        {"a pipe", Fifo("pipe.ini"), "not a regular file", false},
#endif
        {"a link to /dev/zero", LinkToDevZero("zero.ini"), "not a regular file", false},
        {"a folder", folder_, "not a regular file", false},
        {"16 MiB exactly", Sparse("limit.ini", kEntry, kLimit), "", true},
        {"one byte more", Sparse("over.ini", kEntry, kLimit + 1), "larger than 16 MiB", false},
#ifndef __EMSCRIPTEN__  // this Emscripten reads files beyond 2 GiB wrongly under node
        {"3 GB", Sparse("huge.ini", kEntry, 3ull << 30), "larger than 16 MiB", false},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string refusal;
        const std::optional<IniFile> ini = IniFile::FromFile(c.path.string(), &refusal);
        EXPECT_EQ(refusal, c.refusal);
        ASSERT_EQ(ini.has_value(), c.read);
        if (ini) {
            EXPECT_EQ(ini->Value("General", "S0001"), "Egy");
        }
    }
}

TEST_F(CatalogueFileLimits, UnusableCatalogueGivesNoneAndIsSaidOnceOnStderr) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node writes standard error past the descriptor GoogleTest captures";
#endif
    struct Case {
        const char* what;
        fs::path path;
        const char* said;  // the end of the stderr line; empty: nothing said
    };
    const Case cases[] = {
        {"missing: not said, as always", folder_ / "missing.ini", ""},
#ifndef __EMSCRIPTEN__  // node makes no named pipes
        {"a pipe", Fifo("pipe.ini"), "not read: not a regular file\n"},
#endif
        {"a link to /dev/zero", LinkToDevZero("zero.ini"), "not read: not a regular file\n"},
        {"too large", Sparse("over.ini", kEntry, kLimit + 1), "not read: larger than 16 MiB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseCatalogueFile(c.path.string());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(CatalogueText(1), "None");
        EXPECT_EQ(CatalogueText(2), "None");
        char buffer[8];
        EXPECT_STREQ(CatalogueTextBuf(buffer, sizeof buffer, 1), "None");
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, "message catalogue " + c.path.string() + " " + c.said);
        }
    }
}

}  // namespace
