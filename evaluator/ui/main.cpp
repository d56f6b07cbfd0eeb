// SPDX-License-Identifier: GPL-3.0-or-later
// atomeval: the evaluator window, or one of the command-line modes that open no window.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTranslator>
#include <csignal>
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

// The command-line modes write their own messages only; the toolkit's notes (fonts, platform
// plugin) would read as failures on the standard error.
void DropToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
        std::abort();
    }
}

}  // namespace

int main(int argc, char** argv) {
    InitFolders(argc > 0 ? argv[0] : nullptr);
    // A write beyond the file-size limit fails and is reported instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const Language language = StartInChosenLanguage();
    // The arguments are read before any application object exists, so wrong arguments get the
    // usage text even where no display could be opened.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const evalcore::CommandLine command =
        evalcore::ParseCommandLine(evalcore::WithoutToolkitOptions(args));
    if (command.mode != evalcore::CommandLine::Mode::Gui) {
        qInstallMessageHandler(DropToolkitMessages);
        if (command.mode == evalcore::CommandLine::Mode::Help) {
            const int status = evalcore::RunCommandLine(command, std::cout, std::cerr);
            std::cout << DataFolderUsageText() << LanguageUsageText();
            return status;
        }
        if (command.mode != evalcore::CommandLine::Mode::Png) {
            return evalcore::RunCommandLine(command, std::cout, std::cerr);
        }
        // Fonts and painting need a GUI application, but never a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(argc, argv);
        return evalcore::RunCommandLine(command, std::cout, std::cerr);
    }

    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/atomeval.png")));
    QTranslator qtTexts;
    InstallQtTranslation(qtTexts, language);
    if (!ExeFolderKnown())
        QMessageBox::warning(nullptr, app.applicationName(),
                             QString::fromUtf8(kExeFolderUnknownText));
    TForm1 frame;
    frame.FormActivate();
    frame.showMaximized();
    if (!command.file.empty()) frame.LoadFileAtStart(QString::fromStdString(command.file));
    return app.exec();
}
