// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scratch folder per test and whole-file reading for the run file tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace runfile {

// Fixture that gives each test its own empty folder under the system temp directory, named from
// the suite and test name so that no two tests share a folder.
class ScratchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("runfile_" + std::string(info->test_suite_name()) + "_" + info->name());
        // Clearing before creating removes anything an earlier, interrupted run of the same test
        // left behind, so every test starts with an empty folder.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Folder path ending in '/', as DataFolder() gives it.
    std::string Folder() const { return folder_.string() + "/"; }

    // Writes the bytes verbatim, in binary mode with no newline translation, to name inside the
    // folder and returns the full path; the temporary stream closes at the end of the statement,
    // so the file is complete on return.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        const std::string path = Folder() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole file as raw bytes; a file that cannot be opened yields no characters and
        // so an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path folder_;
};

}  // namespace runfile
