// SPDX-License-Identifier: GPL-3.0-or-later
// atomsim-headless: the console's headless scenario runner alone, without Qt: `--scenario FILE`
// performs an operator scenario and records its run file exactly as `atomsim --scenario FILE`
// does, with the same report and exit statuses. Built natively and for WebAssembly under node.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "catalogue.h"
#include "ini_file.h"
#include "language.h"
#include "scenario_runner.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: atomsim-headless --scenario FILE   perform an operator scenario\n"
           "       atomsim-headless --help            show this help\n"
           "       atomsim-headless --version         show the version\n"
        << DataFolderUsageText() << LanguageUsageText();
}

// The language the windowed console keeps in its settings file (atomsim.conf under
// $XDG_CONFIG_HOME, by default ~/.config), empty when none is kept.
std::string KeptLanguageCode() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (config != nullptr && config[0] == '/')
        folder = config;
    else if (home != nullptr && home[0] != '\0')
        folder = std::string(home) + "/.config";
    else
        return {};
    const auto settings = IniFile::FromFile(folder + "/atomsim/atomsim.conf");
    if (!settings) return {};
    return settings->Value("General", "language").value_or("");
}

}  // namespace

int main(int argc, char** argv) {
    InitFolders(argc > 0 ? argv[0] : nullptr);
    UseLanguage(ChooseLanguage(KeptLanguageCode(), std::getenv("LC_ALL"),
                               std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            PrintUsage(std::cout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::cout << "atomsim-headless 1.0.0\n";
            return 0;
        }
        if (std::strcmp(arg, "--scenario") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "atomsim-headless: --scenario needs a file name\n";
                PrintUsage(std::cerr);
                return 2;
            }
            return console::RunScenarioFile(argv[i + 1], std::cout, std::cerr);
        }
        std::cerr << "atomsim-headless: unknown option " << arg << "\n";
        PrintUsage(std::cerr);
        return 2;
    }
    PrintUsage(std::cerr);
    return 2;
}
