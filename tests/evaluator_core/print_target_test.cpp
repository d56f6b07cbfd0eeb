// SPDX-License-Identifier: GPL-3.0-or-later
// Where printouts go: a file chosen in the printer setup takes one printout, then each asks.
#include "print_target.h"

#include <gtest/gtest.h>

#include <set>

namespace evalcore {
namespace {

TEST(NextPrintTarget, AFileIsPrintedToOnceWithoutAsking) {
    using enum PrintTarget;
    const struct {
        const char* pdfFile;
        const char* lastPrinted;
        bool printerInstalled;
        PrintTarget want;
    } cases[] = {
        {"/t/setup.pdf", "", true, ChosenFile},   // chosen in the setup, not printed to yet
        {"/t/setup.pdf", "", false, ChosenFile},  //
        {"/t/setup.pdf", "/t/setup.pdf", true, AskForFile},  // a later printout
        {"/t/setup.pdf", "/t/setup.pdf", false, AskForFile},
        {"/t/new.pdf", "/t/setup.pdf", true, ChosenFile},  // another file chosen in the setup
        {"", "", true, Printer},
        {"", "/t/setup.pdf", true, Printer},  // the setup went back to the printer
        {"", "", false, AskForFile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextPrintTarget(c.pdfFile, c.lastPrinted, c.printerInstalled), c.want)
            << c.pdfFile << " / " << c.lastPrinted << " / " << c.printerInstalled;
    }
}

TEST(FreshFileName, FirstNumberedNameThatNoFileHas) {
    const std::set<std::string> existing = {"/t/log.pdf", "/t/log-2.pdf", "/t/a-1000.pdf"};
    const auto exists = [&existing](const std::string& name) { return existing.count(name) > 0; };
    const struct {
        const char* path;
        const char* want;
    } cases[] = {
        {"/t/log.pdf", "/t/log-3.pdf"},       {"/t/log-2.pdf", "/t/log-3.pdf"},
        {"/t/curves.pdf", "/t/curves-2.pdf"}, {"/t/a-1000.pdf", "/t/a-1000-2.pdf"},
        {"/t/-5.pdf", "/t/-5-2.pdf"},         {"/t/nyomtat", "/t/nyomtat-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(FreshFileName(c.path, exists), c.want) << c.path;
}

}  // namespace
}  // namespace evalcore
