// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <sstream>

#include "curve_chart.h"
#include "language.h"
#include "loaded_run.h"
#include "run_table.h"
#include "test_support.h"

namespace evalcore {
namespace {

using evaltest::Output;
using evaltest::RunArgs;

using Mode = CommandLine::Mode;

struct ParseCase {
    // Command-line words given to ParseCommandLine, in the order a user would type them.
    std::vector<std::string> args;
    Mode mode;
    // Expected file, tag and output path. Every Mode::Error case expects all three to be empty, so
    // a refused command line keeps none of the parts it had already read.
    std::string file, tag, outPath;
    // Expected picture size. Every case that does not carry --size expects kDefault, including the
    // modes that never write a picture.
    QSize size;
};

// Each ParseCase below becomes one run of the Modes test.
class ParseCommandLineTable : public ::testing::TestWithParam<ParseCase> {};

// Parses the words and compares every field of the resulting CommandLine with the case. A single
// test therefore catches a wrong mode as well as a stray field left over from a refused parse.
TEST_P(ParseCommandLineTable, Modes) {
    const ParseCase& c = GetParam();
    const CommandLine command = ParseCommandLine(c.args);
    // On a wrong mode the parser's error text is printed too, so a failing case shows why the
    // parser refused.
    EXPECT_EQ(command.mode, c.mode) << command.error;
    EXPECT_EQ(command.file, c.file);
    EXPECT_EQ(command.tag, c.tag);
    EXPECT_EQ(command.outPath, c.outPath);
    EXPECT_EQ(command.size, c.size);
}

// Size used when --size is absent. The PNG tests below draw their reference pictures at this size
// for the default case.
const QSize kDefault{427, 273};

// The rules the table fixes: no words or a lone file opens the GUI; --csv and --log need a file;
// --png needs a tag, a file and an output path; --size takes WxH. A zero dimension, text that is
// not a size, an unknown option, or a second file each give Mode::Error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineTable,
    ::testing::Values(
        ParseCase{{}, Mode::Gui, "", "", "", kDefault},
        ParseCase{{"a.dat"}, Mode::Gui, "a.dat", "", "", kDefault},
        ParseCase{{"--csv", "a.dat"}, Mode::Csv, "a.dat", "", "", kDefault},
        ParseCase{{"--log", "a.dat"}, Mode::Log, "a.dat", "", "", kDefault},
        ParseCase{{"--png", "SV1", "a.dat", "o.png"}, Mode::Png, "a.dat", "SV1", "o.png", kDefault},
        ParseCase{{"--png", "WW", "a.dat", "o.png", "--size", "800x600"},
                  Mode::Png,
                  "a.dat",
                  "WW",
                  "o.png",
                  {800, 600}},
        ParseCase{{"--help"}, Mode::Help, "", "", "", kDefault},
        ParseCase{{"--version"}, Mode::Version, "", "", "", kDefault},
        ParseCase{{"--csv"}, Mode::Error, "", "", "", kDefault},
        ParseCase{{"--png", "WW", "a.dat"}, Mode::Error, "", "", "", kDefault},
        ParseCase{{"--png", "WW", "a", "o", "--size", "0x10"}, Mode::Error, "", "", "", kDefault},
        ParseCase{{"--png", "WW", "a", "o", "--size", "big"}, Mode::Error, "", "", "", kDefault},
        ParseCase{{"--frobnicate"}, Mode::Error, "", "", "", kDefault},
        ParseCase{{"a.dat", "b.dat"}, Mode::Error, "", "", "", kDefault}));

// One CSV row: the time, then a cell per quantity with the given ones filled.
std::string CsvRow(const std::string& time, const std::map<int, std::string>& cells) {
    // The row starts with the time, then adds a comma and a cell for each quantity index.
    // CsvRow("12", {{0, "2.90"}}) gives "12,2.90" followed by empty cells, one comma each. The
    // expected output below therefore matches only when kQuantityCount equals the 28 quantity
    // names in the header.
    std::string row = time;
    for (int i = 0; i < evalcore::kQuantityCount; ++i)
        row += "," + (cells.count(i) ? cells.at(i) : std::string());
    return row + "\n";
}

// Runs the whole command line on the fixture. The ticks at 0, 6 and 12 hours give one row each,
// written as the texts the file recorded.
TEST(CommandLineCsv, OneRowPerTickWithTheRecordedTexts) {
    const Output result = RunArgs({"--csv", evaltest::FixturePath("run.dat"), "--raw"});
    ASSERT_EQ(result.code, 0) << result.err;
    // One time column, then the quantities in column order; the cell indices given to CsvRow
    // follow this order.
    const std::string header =
        "time_h,Co,Bo,Ur,Xe,WW,PV,PG,T1,T2,DT,Q1,RR,FL,T3,T4,SG,SV1,SV2,Q2,T5,T6,V3,Q3,G1,G2,EL,"
        "HAT,GWS\n";
    // Columns: Co 0, WW 4, RR 11. The third tick's WW text is no number: left empty.
    EXPECT_EQ(result.out, header + CsvRow("0", {{0, "0.00"}, {4, "0.00"}, {11, "-0.0012"}}) +
                              CsvRow("6", {{0, "50.00"}, {4, "700.50"}, {11, "0.0012"}}) +
                              CsvRow("12", {{0, "2.90"}}));
}

// Each message becomes a row. Only the first row of a tick carries its elapsed time; later rows of
// the same tick start with an empty cell and a tab. Leading spaces of a message are kept. The last
// three rows follow the tick rows.
TEST(CommandLineLog, TableRowsSeparatedByTabs) {
    const Output result = RunArgs({"--log", evaltest::FixturePath("run.dat")});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "T109\tT115\n"
              "0 nap 0 óra\tElső üzenet\n"
              "\t  behúzott\n"
              "\tHarmadik\n"
              "\tVészleállítás\n"
              "0 nap 6 óra\tMagában\n"
              "0 nap 12 óra\tNegyedik\n"
              "T389\tT306:2\n"
              "T340\tGWh:1234\n"
              "T390\tT390:-20\n");
}

// The file has a header line, a name, a time line of 1 day 2 hours, a message, an empty message,
// and a value. The empty message must still yield a row of an empty time cell, a tab and nothing
// else.
TEST(CommandLineLog, ARowWithoutTextAtTheEndIsStillARow) {
    const std::string path = evaltest::WriteTempRunFile(
        "empty_message.dat",
        {"#~~~ZAV-II~~~#", "Nev", "&IDO& 1 DDD 2 HHH", "&MSG&Első", "&MSG&", "&Co& 1.00"});
    const Output result = RunArgs({"--log", path});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "T109\tT115\n1 nap 2 óra\tElső\n\t\n");
}

// Each loader failure ends with exit code 2 and nothing on stdout. stderr holds the file path, a
// newline, then the loader's text on its own line.
TEST(CommandLineErrors, LoaderTextsAndExitCode2) {
    const std::string missing = evaltest::FixturePath("missing.dat");
    const std::string wrong = evaltest::FixturePath("wrong_header.dat");
    const std::string run = evaltest::FixturePath("run.dat");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--csv", missing}, missing + "\nT262\n"},
        {{"--log", wrong}, wrong + "\nT281\n"},
        {{"--png", "WW", missing, "o.png"}, missing + "\nT262\n"},
    };
    // The mode word args[0] is streamed with each check, so a failure names the command that
    // broke.
    for (const auto& [args, wantErr] : cases) {
        const Output result = RunArgs(args);
        EXPECT_EQ(result.code, 2) << args[0];
        EXPECT_EQ(result.err, wantErr) << args[0];
        EXPECT_EQ(result.out, "");
    }
    // An unknown tag is also exit code 2. The message names the tag and lists the known ones.
    const Output unknownTag = RunArgs({"--png", "XYZ", run, "o.png"});
    EXPECT_EQ(unknownTag.code, 2);
    EXPECT_NE(unknownTag.err.find("XYZ"), std::string::npos);
    // The spaces around SV1 make the match a whole entry of the list, not part of another tag.
    EXPECT_NE(unknownTag.err.find(" SV1 "), std::string::npos) << "lists the known tags";
    // A parse error, not only a load error, gives exit code 2.
    EXPECT_EQ(RunArgs({"--csv"}).code, 2);
}

// Writes the picture through the command line, then draws the same chart by hand and compares
// pixel by pixel. The first pass uses the default size; the second asks for 300x200 with --size.
TEST(CommandLinePng, WritesThePictureTheChartDraws) {
    evaltest::EnsureGuiApplication();
    const std::string run = evaltest::FixturePath("run.dat");
    const std::string out = ::testing::TempDir() + "co.png";
    for (const QSize size : {QSize(427, 273), QSize(300, 200)}) {
        std::vector<std::string> args = {"--png", "Co", run, out};
        // Only the non-default size adds --size, so the first pass checks the size used when the
        // option is absent.
        if (size != QSize(427, 273)) {
            args.push_back("--size");
            args.push_back("300x200");
        }
        const Output result = RunArgs(args);
        ASSERT_EQ(result.code, 0) << result.err;

        LoadedRun loaded;
        ASSERT_TRUE(loaded.Load(run, [](std::string_view) { return 0; }).ok);
        CurveChart chart;
        // The curve, title and reference the command line is expected to use for Co; any
        // difference in them changes the pixels.
        chart.LoadCurve(loaded.Table(), "&Co&", "T302  Kovács Éva", 100);
        QImage want;
        chart.DrawCurve(want, size, DefaultChartFont());
        // The written PNG is read back and converted to one fixed pixel format before the
        // comparison, since an image read from a file may come in another format.
        const QImage written(QString::fromStdString(out));
        EXPECT_EQ(written.size(), size);
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), want);
    }
}

// The labels of a picture written on a Hungarian interface carry the decimal comma, those of
// an English one the point: the half-day run's time ticks are tenths of a day.
TEST(CommandLinePng, LabelsTakeTheDecimalMarkOfTheInterfaceLanguage) {
    // Both passes run the whole command line under the interface language set just before. The
    // written picture must match a chart drawn by hand at the default size.
    evaltest::EnsureGuiApplication();
    const std::string run = evaltest::FixturePath("run.dat");
    // Each language's written picture, kept so the two can be compared after the loop.
    std::map<Language, QImage> written;
    for (const Language language : {Language::Hungarian, Language::English}) {
        // Set before RunArgs, so the command line reads the language in force at that moment.
        UseLanguage(language);
        const std::string out = ::testing::TempDir() + "mark.png";
        const Output result = RunArgs({"--png", "Co", run, out});
        ASSERT_EQ(result.code, 0) << result.err;
        written[language] =
            QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);

        LoadedRun loaded;
        ASSERT_TRUE(loaded.Load(run, [](std::string_view) { return 0; }).ok);
        CurveChart chart;
        chart.LoadCurve(loaded.Table(), "&Co&", "T302  Kovács Éva", 100);
        QImage want;
        chart.DrawCurve(want, QSize(427, 273), DefaultChartFont());
        EXPECT_EQ(written[language], want);
        // Tick 1 of the half-day axis is one tenth of a day, so only the decimal mark can differ
        // between the languages.
        const std::string tenth = TimeTickLabel(chart.TimeAxis(), 1);
        EXPECT_EQ(tenth, language == Language::English ? "0.1" : "0,1");
    }
    // Hungarian is restored because the other tests expect the Hungarian texts and decimal comma.
    UseLanguage(Language::Hungarian);
    EXPECT_NE(written[Language::Hungarian], written[Language::English])
        << "the same texts but for the decimal mark";
}

// The version line is matched exactly. The help only has to contain the --png usage.
TEST(CommandLineInfo, HelpAndVersion) {
    EXPECT_EQ(RunArgs({"--version"}).out, "atomeval 1.0.0\n");
    const Output help = RunArgs({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--png TAG FILE OUT.png"), std::string::npos);
}

}  // namespace
}  // namespace evalcore
