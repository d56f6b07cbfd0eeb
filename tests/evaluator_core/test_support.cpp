// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "catalogue.h"
#include "command_line.h"
#include "cp1250.h"

namespace evaltest {

namespace {

// Every catalogue number the evaluator uses reads "T<number>" in the test catalogue, so a test
// sees which text was taken.
const bool kCatalogueInstalled = [] {
    UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/evaluator/catalogue.ini");
    return true;
}();

}  // namespace

std::string FixturePath(const std::string& name) {
    return std::string(ATOM_TEST_DATA_DIR) + "/evaluator/" + name;
}

std::string WriteTempRunFile(const std::string& name, const std::vector<std::string>& lines) {
    // In a folder of the test's own: ctest runs the tests side by side, and two of them writing
    // the same fixture name would read each other's half-written file.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string own =
        test == nullptr ? "none" : std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : own)
        if (c == '/') c = '_';
    const std::string folder = ::testing::TempDir() + "evaluator_core/" + own + "/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << Utf8ToCp1250(line) << "\r\n";
    return path;
}

void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "evaluator_core_test";
    static char* argv[] = {name, nullptr};
    static auto app = std::make_unique<QGuiApplication>(argc, argv);
}

Output RunArgs(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = evalcore::RunCommandLine(evalcore::ParseCommandLine(args), out, err);
    return {code, out.str(), err.str()};
}

}  // namespace evaltest
