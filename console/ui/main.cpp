// atomsim: the operator console. Without arguments it opens the window; --scenario FILE performs
// an operator scenario without a window and records its run file; --exercise FILE opens the window
// with a teacher's exercise loaded.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <csignal>
#include <cstring>
#include <iostream>

#include "catalogue.h"
#include "info_screens.h"
#include "language_setting.h"
#include "main_window.h"
#include "panel_zoom.h"
#include "scenario_runner.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "Usage: atomsim                   open the operator console\n"
           "       atomsim --scenario FILE   perform an operator scenario without a window\n"
           "       atomsim --exercise FILE   open the operator console with an exercise loaded\n"
           "       atomsim --help            show this help\n"
           "       atomsim --version         show the version\n"
        << DataFolderUsageText() << LanguageUsageText();
}

}  // namespace

int main(int argc, char** argv) {
    InitFolders(argc > 0 ? argv[0] : nullptr);
    // A write beyond the file-size limit fails and is reported instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const Language language = StartInChosenLanguage();
    WindowSettings settings;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            PrintUsage(std::cout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::cout << "atomsim 1.0.0\n";
            return 0;
        }
        if (std::strcmp(arg, "--scenario") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "atomsim: --scenario needs a file name\n";
                PrintUsage(std::cerr);
                return 2;
            }
            return console::RunScenarioFile(argv[i + 1], std::cout, std::cerr);
        }
        if (std::strcmp(arg, "--exercise") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "atomsim: --exercise needs a file name\n";
                PrintUsage(std::cerr);
                return 2;
            }
            settings.exerciseFile = argv[++i];
            continue;
        }
        if (std::strncmp(arg, "--", 2) == 0) {
            std::cerr << "atomsim: unknown option " << arg << "\n";
            PrintUsage(std::cerr);
            return 2;
        }
    }

    CacheLargeGlyphs();  // the panel drawn large for a large screen
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/atomsim.png")));
    // Qt's own texts (standard dialogs, box buttons) in Hungarian; without the translation, and
    // in English, they stay English.
    QTranslator qtTexts;
    if (language == Language::Hungarian &&
        qtTexts.load(QLocale(QLocale::Hungarian), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    if (!ExeFolderKnown())
        QMessageBox::warning(nullptr, app.applicationName(),
                             QString::fromUtf8(kExeFolderUnknownText));
    TForm1 form(settings);  // created first: its creation prepares the console
    InfoScreens info(&form);
    form.SetInfoScreens(&info);
    form.showMaximized();
    return app.exec();
}
