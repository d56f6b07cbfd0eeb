// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const std::string kFixture = std::string(ATOM_TEST_DATA_DIR) + "/catalogue/messages.ini";

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { UseCatalogueFile(kFixture); }
};

struct TextCase {
    int n;
    const char* text;
};

TEST_F(CatalogueTest, LooksUpTheKeyOfEachNumber) {
    const TextCase cases[] = {
        {0, "zero"},
        {9999, "nines"},
        {257, "Hőmérséklet, nyomás, szűrő: túl magas"},
        {300, "trimmed value"},  // key case and blanks around key and value do not matter
        {301, "  quoted, with blanks  "},
        {302, "single"},
        {303, "\"unbalanced"},  // quotes are removed only as a pair
        {304, "first"},         // first key of the same name wins
        {306, ""},              // present but empty is not missing
        {307, "a=b=c"},
        {123456, "six digits"},  // characters 2..7 of 133456
        {-1, "negative one"},    // characters 2.. of 9999
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(CatalogueText(c.n), c.text) << "message " << c.n;
    }
}

TEST_F(CatalogueTest, MissingEntriesReadNone) {
    EXPECT_EQ(CatalogueText(1), "None");    // only in another section
    EXPECT_EQ(CatalogueText(305), "None");  // commented out
    EXPECT_EQ(CatalogueText(308), "None");  // in a later section of the same name
    EXPECT_EQ(CatalogueText(4000), "None");

    UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/catalogue/no-such-file.ini");
    EXPECT_EQ(CatalogueText(0), "None");
    UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/catalogue");  // a folder, not a file
    EXPECT_EQ(CatalogueText(0), "None");
}

TEST_F(CatalogueTest, BufferCopyNeverWritesPastItsSize) {
    const std::string full = CatalogueText(257);  // "Hő..." : 'ő' takes bytes 1 and 2
    struct BufCase {
        std::size_t size;
        std::string expected;
    };
    const BufCase cases[] = {
        {1, ""},
        {2, "H"},
        {3, "H"},  // would split 'ő'
        {4, "Hő"},
        {full.size(), full.substr(0, full.size() - 1)},
        {full.size() + 1, full},
        {full.size() + 10, full},
    };
    for (const BufCase& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_LT(c.size, sizeof buffer);
        EXPECT_EQ(CatalogueTextBuf(buffer, c.size, 257), buffer);
        EXPECT_EQ(std::string(buffer), c.expected) << "size " << c.size;
        for (std::size_t i = c.size; i < sizeof buffer; ++i) {
            ASSERT_EQ(buffer[i], '#') << "size " << c.size << " wrote byte " << i;
        }
    }
    char untouched = '#';
    CatalogueTextBuf(&untouched, 0, 257);
    EXPECT_EQ(untouched, '#');
}

TEST(FoldersTest, FollowTheProgramFileNotTheCurrentDirectory) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string exe = ExeFolder();
    std::filesystem::current_path(before);

    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_EQ(exe.back(), '/');
#ifdef __EMSCRIPTEN__
    EXPECT_TRUE(std::filesystem::exists(exe + "catalogue_test.js"));  // the loader node runs
#else
    EXPECT_TRUE(std::filesystem::exists(exe + "catalogue_test"));
#endif
    EXPECT_EQ(DataFolder(), exe + "ZAV/");

    InitFolders();
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    InitFolders();  // already there: nothing happens
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
}

}  // namespace
