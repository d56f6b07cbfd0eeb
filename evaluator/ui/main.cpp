// atomeval: the evaluator window, or one of the command-line modes that open no window.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTranslator>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "command_line.h"
#include "language_setting.h"
#include "main_window.h"
#include "qt_translation.h"

namespace {

bool IsCommandLineMode(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    for (const char* option : {"--csv", "--log", "--png", "--help", "-h", "--version"}) {
        if (args[0] == option) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    InitFolders(argc > 0 ? argv[0] : nullptr);
    const Language language = StartInChosenLanguage();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsCommandLineMode(args)) {
        const evalcore::CommandLine command = evalcore::ParseCommandLine(args);
        if (command.mode == evalcore::CommandLine::Mode::Help) {
            const int status = evalcore::RunCommandLine(command, std::cout, std::cerr);
            std::cout << DataFolderUsageText() << LanguageUsageText();
            return status;
        }
        if (command.mode != evalcore::CommandLine::Mode::Png) {
            return evalcore::RunCommandLine(command, std::cout, std::cerr);
        }
        // Fonts and painting need a GUI application, but no display.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(argc, argv);
        return evalcore::RunCommandLine(command, std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    QTranslator qtTexts;
    if (language == Language::Hungarian) InstallQtTranslation(qtTexts);  // English needs none
    // Qt has taken its own options out of the arguments by now.
    std::vector<std::string> rest;
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        rest.push_back(arg.toStdString());
    const evalcore::CommandLine command = evalcore::ParseCommandLine(rest);
    if (command.mode != evalcore::CommandLine::Mode::Gui) {
        return evalcore::RunCommandLine(command, std::cout, std::cerr);
    }
    if (!ExeFolderKnown())
        QMessageBox::warning(nullptr, app.applicationName(),
                             QString::fromUtf8(kExeFolderUnknownText));
    TForm1 frame;
    frame.FormActivate();
    frame.showMaximized();
    if (!command.file.empty()) frame.LoadFileAtStart(QString::fromStdString(command.file));
    return app.exec();
}
