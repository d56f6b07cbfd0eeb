// SPDX-License-Identifier: GPL-3.0-or-later
// Scenario input that is not a file of sane lines: a device, a pipe, a folder, and a scenario of
// millions of commands. The headless console refuses the first ones at once and runs the last
// one in the memory of a short scenario.
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <new>
#include <sstream>

#include "catalogue.h"
#include "robustness_support.h"
#include "scenario_runner.h"

namespace {

using namespace robustness;

// Fault: `--scenario /dev/zero` read one endless line until memory ran out; a pipe blocked.
TEST(ScenarioFromADeviceAPipeOrAFolder, IsRefusedAtOnce) {
    ScratchFolder scratch;
    const fs::path fifo = scratch.Path() / "pipe.scenario";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", scratch.Path() / "zero.scenario");
    const fs::path paths[] = {"/dev/zero", scratch.Path() / "zero.scenario", fifo, scratch.Path()};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        std::ostringstream out, err;
        EXPECT_EQ(console::RunScenarioFile(path.string(), out, err), console::kScenarioError);
        EXPECT_EQ(err.str(),
                  "cannot read scenario file " + path.string() + ": not a regular file\n");
        EXPECT_EQ(out.str(), "");
    }

    const fs::path atomsim = BinFolder() / "atomsim";
    if (!fs::exists(atomsim)) GTEST_SKIP() << "atomsim is not built";
    const pid_t child = Spawn(atomsim, {"--scenario", "/dev/zero"}, scratch.Path() / "out.txt",
                              scratch.Path() / "err.txt");
    ASSERT_GT(child, 0);
    const ExitStatus status = Wait(child);
    EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
    EXPECT_EQ(status.code, console::kScenarioError);
}

// Fault: the whole scenario was parsed into memory before the first command ran; two million
// commands took several hundred megabytes.
TEST(ScenarioOfMillionsOfCommands, RunsInTheMemoryOfAShortOne) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer reserves address space of its own";
    constexpr int kCommands = 2'000'000;
    constexpr rlim_t kHeadroom = 128u << 20;  // the commands alone took about 400 MB
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "long.scenario";
    {
        std::ofstream file(path, std::ios::binary);
        file << "name Flat\nstart\n";  // test mode: nothing recorded after the name
        for (int i = 0; i < kCommands; ++i) file << "key F1\n";
        file << "stop\n";
    }
    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{AddressSpaceBytes() + kHeadroom, RLIM_INFINITY};
        if (limit.rlim_cur == kHeadroom || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(120);
        try {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream out, err;
            const int status = console::RunScenario(in, scratch.Folder(), out, err);
            ::_exit(status == console::kScenarioRecorded && out.str().ends_with("Fla_zav001.dat\n")
                        ? 0
                        : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(121);  // never back into the test runner from a forked copy
        }
    }
    ASSERT_GT(child, 0);
    const ExitStatus status = Wait(child);
    EXPECT_TRUE(status.exited) << "ended by signal " << status.code << " (out of memory?)";
    EXPECT_NE(status.code, 120) << "could not limit the address space";
    EXPECT_NE(status.code, 121) << "out of memory";
    EXPECT_EQ(status.code, 0);
}

}  // namespace
