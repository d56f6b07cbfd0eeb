// SPDX-License-Identifier: GPL-3.0-or-later
// A campaign saved after N ticks, the program ended, then resumed in a new program for the rest
// records the very run file of the campaign run in one go, apart from the line marking the resume.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "console_test_support.h"
#include "run_file_format.h"

namespace {

using console_test::ReadRunFile;
using console_test::ScratchFolder;

// Both generators overloaded until the first one has lost its capacity to damage and the
// second has been damaged as well (the damage draws of both share one random source); then the
// easy level pausing at every warning, the advanced level with an automatic emergency shutdown
// and its stop notice, the operator's emergency shutdown, a stop and a continue.
const char* const kCampaign[] = {
    "test off",  "timestep 0 0 1", "start",    "level 2",      "key F1",  "key F2",
    "key F3",    "key F4",         "key F5",   "key F6",       "tick",    "key F7 50",
    "key F9 44", "key F11",        "key F12",  "key Home 100", "tick 30", "key PgDown 10",
    "tick 12",   "key F8 6",       "key F9 6", "tick 30",      "level 0", "tick 5",
    "level 1",   "key PgDown 30",  "tick 40",  "key Esc",      "tick 5",  "stop",
    "continue",  "tick 3",         "stop",     "end yes yes"};

// The campaign with every `tick N` written as N lines `tick`.
std::vector<std::string> CampaignLines() {
    std::vector<std::string> lines;
    for (const std::string command : kCampaign) {
        if (command.rfind("tick ", 0) == 0) {
            lines.insert(lines.end(), std::stoul(command.substr(5)), "tick");
        } else {
            lines.push_back(command);
        }
    }
    return lines;
}

std::string Script(const std::vector<std::string>& lines) {
    std::string script = "name Tester\n";
    for (const std::string& line : lines) script += line + "\n";
    return script;
}

int RunHeadless(const std::string& script, const std::string& folder, std::string& err) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    std::istringstream in(script);
    std::ostringstream out, errors;
    const int status = console::RunScenario(in, folder, out, errors);
    err = errors.str();
    return status;
}

struct Split {
    const char* name;
    int ticks;         // ticks performed before the save
    int moreCommands;  // commands after that tick performed before the save too
};

void PrintTo(const Split& split, std::ostream* out) {
    *out << split.name;
}

class ResumedCampaign : public ::testing::TestWithParam<Split> {};

TEST_P(ResumedCampaign, RecordsTheSameRunFileAsTheCampaignInOneGo) {
    const Split split = GetParam();
    const std::vector<std::string> lines = CampaignLines();

    ScratchFolder scratch;
    const std::string whole = scratch.Folder() + "whole/";
    const std::string parts = scratch.Folder() + "parts/";
    std::filesystem::create_directory(whole);
    std::filesystem::create_directory(parts);
    std::string err;
    ASSERT_EQ(RunHeadless(Script(lines), whole, err), 0) << err;

    std::size_t at = 0;
    for (int ticks = 0; ticks < split.ticks; ++at)
        if (lines.at(at) == "tick") ++ticks;
    at += static_cast<std::size_t>(split.moreCommands);
    std::vector<std::string> first(lines.begin(), lines.begin() + static_cast<long>(at));
    first.push_back("save campaign.sav");  // the first program ends here, as if killed
    std::vector<std::string> second = {"load campaign.sav"};
    if (lines.at(at) != "continue") second.push_back("continue");
    second.insert(second.end(), lines.begin() + static_cast<long>(at), lines.end());

    ASSERT_EQ(RunHeadless(Script(first), parts, err), 0) << err;
    ASSERT_EQ(RunHeadless(Script(second), parts, err), 0) << err;

    // The second program's own run file held only its header and name lines: it is gone.
    EXPECT_FALSE(std::filesystem::exists(parts + "Tes_zav002.dat"));
    std::vector<std::string> resumed = ReadRunFile(parts + "Tes_zav001.dat");
    const std::string mark =
        std::string(runfile::kMessageTag) + CatalogueText(820) + " campaign.sav";
    const auto note = std::find(resumed.begin(), resumed.end(), mark);
    ASSERT_NE(note, resumed.end());
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), mark), 1);
    ASSERT_GE(note - resumed.begin(), 2);
    EXPECT_EQ(*(note - 2), runfile::kSeparatorLine);  // first message line of its record
    resumed.erase(note);
    const std::vector<std::string> expected = ReadRunFile(whole + "Tes_zav001.dat");
    for (std::size_t i = 0; i < std::min(resumed.size(), expected.size()); ++i)
        ASSERT_EQ(resumed[i], expected[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(resumed.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Splits, ResumedCampaign,
                         ::testing::Values(Split{"RightAfterStart", 0, 3},
                                           Split{"BetweenTheTwoGeneratorsDamages", 50, 0},
                                           Split{"WhileTheSecondGeneratorIsDamaged", 72, 0},
                                           Split{"InsideTheEasyLevelsPauses", 75, 0},
                                           Split{"JustAfterTheAutomaticEmergencyShutdown", 84, 0},
                                           Split{"JustAfterTheOperatorsEmergencyShutdown", 118, 1},
                                           Split{"WhileStopped", 123, 1},
                                           Split{"AfterContinue", 125, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
