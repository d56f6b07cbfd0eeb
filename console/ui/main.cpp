// SPDX-License-Identifier: GPL-3.0-or-later
// atomsim: the operator console. Without arguments it opens the window; --scenario FILE performs
// an operator scenario without a window and records its run file; --exercise FILE (or FILE.gyak)
// opens the window with a teacher's exercise loaded, FILE.sav with a snapshot resumed.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTranslator>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "command_line.h"
#include "info_screens.h"
#include "language_setting.h"
#include "main_window.h"
#include "panel_zoom.h"
#include "qt_translation.h"
#include "scenario_runner.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: atomsim                   open the operator console\n"
           "       atomsim FILE.gyak         open the operator console with an exercise loaded\n"
           "       atomsim FILE.sav          open the operator console and resume a snapshot\n"
           "       atomsim --scenario FILE   perform an operator scenario without a window\n"
           "       atomsim --exercise FILE   open the operator console with an exercise loaded\n"
           "       atomsim --help            show this help\n"
           "       atomsim --version         show the version\n"
        << DataFolderUsageText() << LanguageUsageText();
}

}  // namespace

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails and is reported instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The folders (and the data folder made) only for what uses them: not for the help, the
    // version or a wrong argument.
    const char* programPath = argc > 0 ? argv[0] : nullptr;
    const ConsoleCommandLine command =
        ParseConsoleCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (command.action) {
        case ConsoleCommandLine::Action::Help:
            PrintUsage(std::cout);
            return 0;
        case ConsoleCommandLine::Action::Version:
            std::cout << "atomsim 1.0.0\n";
            return 0;
        case ConsoleCommandLine::Action::Error:
            std::cerr << "atomsim: " << command.error << "\n";
            PrintUsage(std::cerr);
            return 2;
        case ConsoleCommandLine::Action::Scenario:
            InitFolders(programPath);
            StartInChosenLanguage();
            return console::RunScenarioFile(command.scenarioFile, std::cout, std::cerr);
        case ConsoleCommandLine::Action::Window:
            break;
    }
    InitFolders(programPath);
    const Language language = StartInChosenLanguage();
    WindowSettings settings;
    settings.exerciseFile = command.exerciseFile;
    settings.snapshotFile = command.snapshotFile;

    LimitGlyphCache();  // the panel's text drawn at every size
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/atomsim.png")));
    // Qt's own texts (standard dialogs, box buttons) in Hungarian; without the translation, and
    // in English, they stay English.
    QTranslator qtTexts;
    InstallQtTranslation(qtTexts, language);
    if (!ExeFolderKnown())
        QMessageBox::warning(nullptr, app.applicationName(),
                             QString::fromUtf8(kExeFolderUnknownText));
    TForm1 form(settings);  // created first: its creation prepares the console
    InfoScreens info(&form);
    form.SetInfoScreens(&info);
    form.showMaximized();
    return app.exec();
}
