// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files: a complete one read back, and every kind of bad file refused at its line.
#include "exercise_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "language.h"

namespace {

using console::ExerciseProblem;
using console::MalfunctionKind;
using console::ObjectiveKind;

std::optional<console::ExerciseError> Parse(const std::string& text, console::Exercise& e) {
    std::istringstream in(text);
    return console::ParseExercise(in, e);
}

TEST(ExerciseFile, ReadsEverySectionKeyMalfunctionAndObjective) {
    const std::string text =
        "\xEF\xBB\xBF# comment\r\n"
        "[gyakorlat]\r\n"
        "cim = Szivattyú kiesése\r\n"
        "leiras = Első sor.\r\n"
        "leiras =\r\n"
        "leiras = Harmadik sor.\r\n"
        "kezdoallapot = hideg\r\n"
        "szint = 2\r\n"
        "idolepes = 0 1 30\r\n"
        "\r\n"
        "[hibak]\r\n"
        "0 6 szivattyu 3 kiesik 12\r\n"
        "0 6 turbina 2 beragad\r\n"
        "1 0 generator 1 lekapcsol\r\n"
        "1 2 hutoviz 60.5 5\r\n"
        "2 0 rud beragad 1\r\n"
        "2 0 bor hiba\r\n"
        "3 23 igeny 400\r\n"
        "[celok]\r\n"
        "max   T2 300\r\n"
        "min EL 440 3 0\r\n"
        "nincs_veszleallitas\r\n"
        "pont -5\r\n"
        "biztonsagos_leallas\r\n";
    console::Exercise e;
    ASSERT_FALSE(Parse(text, e));
    EXPECT_EQ(e.title, "Szivattyú kiesése");
    EXPECT_EQ(e.description, "Első sor.\n\nHarmadik sor.");
    EXPECT_TRUE(e.ColdStart());
    EXPECT_EQ(e.level, 2);
    EXPECT_EQ(e.timeStep, (std::array<int, 3>{0, 1, 30}));

    ASSERT_EQ(e.malfunctions.size(), 7u);
    const auto& m = e.malfunctions;
    EXPECT_EQ(m[0].kind, MalfunctionKind::PumpTrip);
    EXPECT_EQ(m[0].at, 6 * 3600.0);
    EXPECT_EQ(m[0].unit, 3);
    EXPECT_EQ(m[0].duration, 12 * 3600.0);
    EXPECT_EQ(m[0].line, 12);
    EXPECT_EQ(m[1].kind, MalfunctionKind::TurbineStuck);
    EXPECT_FALSE(m[1].duration);
    EXPECT_EQ(m[2].kind, MalfunctionKind::GeneratorOff);
    EXPECT_EQ(m[2].at, 86400.0);
    EXPECT_EQ(m[3].kind, MalfunctionKind::CoolingWater);
    EXPECT_EQ(m[3].value, 60.5);
    EXPECT_EQ(m[3].duration, 5 * 3600.0);
    EXPECT_EQ(m[4].kind, MalfunctionKind::RodsStuck);
    EXPECT_EQ(m[5].kind, MalfunctionKind::BoronFault);
    EXPECT_EQ(m[6].kind, MalfunctionKind::Demand);
    EXPECT_EQ(m[6].value, 400);

    ASSERT_EQ(e.objectives.size(), 5u);
    const auto& o = e.objectives;
    EXPECT_EQ(o[0].kind, ObjectiveKind::Max);
    EXPECT_EQ(o[0].text, "max T2 300");
    EXPECT_EQ(o[0].quantity, "T2");
    EXPECT_EQ(o[0].limit, 300);
    EXPECT_EQ(o[1].kind, ObjectiveKind::Min);
    EXPECT_EQ(o[1].from, 3 * 86400.0);
    EXPECT_EQ(o[2].kind, ObjectiveKind::NoEmergencyShutdown);
    EXPECT_EQ(o[3].kind, ObjectiveKind::Score);
    EXPECT_EQ(o[3].limit, -5);
    EXPECT_EQ(o[4].kind, ObjectiveKind::SafeShutdown);
}

TEST(ExerciseFile, BadFilesAreRefusedWithTheirLine) {
    // Lines 1 to 3 of every case but the first few: a valid [gyakorlat] section.
    const std::string head = "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n";
    struct Case {
        std::string text;
        int line;
        ExerciseProblem problem;
    };
    const Case cases[] = {
        {"cim = A\n", 1, ExerciseProblem::Syntax},
        {"[gyakorlat]\ncim = A\n", 0, ExerciseProblem::MissingKey},
        {"[gyakorlat]\nkezdoallapot = hideg\n", 0, ExerciseProblem::MissingKey},
        {"[hibak]\n", 0, ExerciseProblem::MissingSection},
        {"[gyakorlat\n", 1, ExerciseProblem::Syntax},
        {head + "[valami]\n", 4, ExerciseProblem::UnknownSection},
        {head + "[gyakorlat]\n", 4, ExerciseProblem::Duplicate},
        {head + "cim = B\n", 4, ExerciseProblem::Duplicate},
        {head + "szerzo = X\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim\n", 4, ExerciseProblem::Syntax},
        {"[gyakorlat]\ncim =\nkezdoallapot = hideg\n", 2, ExerciseProblem::BadValue},
        {head + "szint = 3\n", 4, ExerciseProblem::BadValue},
        {head + "szint = 01\n", 4, ExerciseProblem::BadValue},
        {head + "idolepes = 0 0 0\n", 4, ExerciseProblem::BadValue},
        {head + "idolepes = 0 25 0\n", 4, ExerciseProblem::BadValue},
        {head + "idolepes = 0 1\n", 4, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 tornado\n", 5, ExerciseProblem::UnknownKind},
        {head + "[hibak]\n0 1 szivattyu 7 kiesik\n", 5, ExerciseProblem::NoSuchUnit},
        {head + "[hibak]\n0 1 szivattyu 0 kiesik\n", 5, ExerciseProblem::NoSuchUnit},
        {head + "[hibak]\n0 1 turbina 3 beragad\n", 5, ExerciseProblem::NoSuchUnit},
        {head + "[hibak]\n0 1 generator 3 lekapcsol\n", 5, ExerciseProblem::NoSuchUnit},
        {head + "[hibak]\n0 1 szivattyu x kiesik\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 szivattyu 2 beragad\n", 5, ExerciseProblem::Syntax},
        {head + "[hibak]\n0 1 szivattyu 2\n", 5, ExerciseProblem::Syntax},
        {head + "[hibak]\n0 1 szivattyu 2 kiesik 0\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 szivattyu 2 kiesik 3 4\n", 5, ExerciseProblem::Syntax},
        {head + "[hibak]\n0 1 generator 1 lekapcsol 5\n", 5, ExerciseProblem::Syntax},
        {head + "[hibak]\n0 5 rud beragad\n0 4 bor hiba\n", 6, ExerciseProblem::TimeInPast},
        {head + "[hibak]\n1 0 rud beragad\n0 23 bor hiba\n", 6, ExerciseProblem::TimeInPast},
        {head + "[hibak]\n-1 0 rud beragad\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 24 rud beragad\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n301 0 rud beragad\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1\n", 5, ExerciseProblem::Syntax},
        {head + "[hibak]\n0 1 hutoviz 120\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 hutoviz -5\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 hutoviz nan\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 igeny 600\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 igeny 1e3\n", 5, ExerciseProblem::BadValue},
        {head + "[hibak]\n0 1 igeny 300 2\n", 5, ExerciseProblem::Syntax},
        {head + "[celok]\nmax T2\n", 5, ExerciseProblem::Syntax},
        {head + "[celok]\nmax XY 3\n", 5, ExerciseProblem::UnknownObjective},
        {head + "[celok]\nmax T2 inf\n", 5, ExerciseProblem::BadValue},
        {head + "[celok]\nmin EL 440\n", 5, ExerciseProblem::Syntax},
        {head + "[celok]\nmin EL 440 3 24\n", 5, ExerciseProblem::BadValue},
        {head + "[celok]\npont sok\n", 5, ExerciseProblem::BadValue},
        {head + "[celok]\nnincs_veszleallitas most\n", 5, ExerciseProblem::Syntax},
        {head + "[celok]\ngyoztes_leszek\n", 5, ExerciseProblem::UnknownObjective},
        // Texts in another language: a known language other than Hungarian, title or
        // description only, a title once and not empty.
        {head + "cim[de] = Titel\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[hu] = Cim\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[] = X\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[en = X\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[en]x = X\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[EN] = X\n", 4, ExerciseProblem::UnknownKey},
        {head + "kezdoallapot[en] = hideg\n", 4, ExerciseProblem::UnknownKey},
        {head + "szint[en] = 1\n", 4, ExerciseProblem::UnknownKey},
        {head + "cim[en] = X\ncim[en] = Y\n", 5, ExerciseProblem::Duplicate},
        {head + "cim[en] =\n", 4, ExerciseProblem::BadValue},
    };
    for (const Case& c : cases) {
        console::Exercise e;
        const auto error = Parse(c.text, e);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_EQ(error->problem, c.problem) << c.text;
    }
}

TEST(ExerciseFile, TextsInEnglishAreShownWithEnglishChosenAndHungarianIsTheDefault) {
    const std::string text =
        "[gyakorlat]\n"
        "cim = Szivattyú kiesése\n"
        "cim[en] = Pump trip\n"
        "leiras = Első sor.\n"
        "leiras[en] = First line.\n"
        "leiras = Második sor.\n"
        "leiras[en] =\n"
        "leiras[en] = Third line.\n"
        "kezdoallapot = hideg\n";
    console::Exercise e;
    ASSERT_FALSE(Parse(text, e));
    EXPECT_EQ(e.title, "Szivattyú kiesése");  // what the run file records
    EXPECT_EQ(e.description, "Első sor.\nMásodik sor.");
    EXPECT_EQ(console::ShownTitle(e), "Szivattyú kiesése");
    EXPECT_EQ(console::ShownDescription(e), "Első sor.\nMásodik sor.");
    UseLanguage(Language::English);
    EXPECT_EQ(console::ShownTitle(e), "Pump trip");
    EXPECT_EQ(console::ShownDescription(e), "First line.\n\nThird line.");

    // Without English texts, English shows the Hungarian ones.
    ASSERT_FALSE(Parse("[gyakorlat]\ncim = Cím\nleiras = Leírás\nkezdoallapot = hideg\n", e));
    EXPECT_EQ(console::ShownTitle(e), "Cím");
    EXPECT_EQ(console::ShownDescription(e), "Leírás");
    // An English description alone: none in Hungarian.
    ASSERT_FALSE(Parse("[gyakorlat]\ncim = C\nleiras[en] = Text\nkezdoallapot = hideg\n", e));
    EXPECT_EQ(console::ShownDescription(e), "Text");
    UseLanguage(Language::Hungarian);
    EXPECT_EQ(console::ShownDescription(e), "");
}

TEST(ExerciseFile, TooManyLinesAndTooManyBytesAreRefused) {
    std::string text = "[gyakorlat]\ncim = A\nkezdoallapot = hideg\n[hibak]\n";
    for (std::size_t i = 0; i <= console::kMaxExerciseLines; ++i) text += "0 0 rud beragad\n";
    console::Exercise e;
    auto error = Parse(text, e);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->problem, ExerciseProblem::TooMany);
    EXPECT_EQ(error->line, static_cast<int>(5 + console::kMaxExerciseLines));

    error = Parse(std::string(console::kMaxExerciseBytes + 1, '#'), e);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->problem, ExerciseProblem::TooLarge);
}

TEST(ExerciseFile, SnapshotIsFoundBesideTheExerciseOrTheFileIsRefused) {
    const auto folder = std::filesystem::temp_directory_path() / "exercise_file_snapshot";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "e.gyak").string();
    std::ofstream(path) << "[gyakorlat]\ncim = A\n\nkezdoallapot = teljes.sav\n";

    console::ExerciseRead read = console::ReadExerciseFile(path);
    ASSERT_FALSE(read.exercise);
    EXPECT_EQ(read.error.problem, ExerciseProblem::MissingSnapshot);
    EXPECT_EQ(read.error.line, 4);

    std::ofstream(folder / "teljes.sav") << "any\n";
    read = console::ReadExerciseFile(path);
    ASSERT_TRUE(read.exercise);
    EXPECT_EQ(read.snapshotPath, (folder / "teljes.sav").string());

    read = console::ReadExerciseFile((folder / "missing.gyak").string());
    EXPECT_EQ(read.error.problem, ExerciseProblem::Unreadable);
    read = console::ReadExerciseFile(folder.string());
    EXPECT_EQ(read.error.problem, ExerciseProblem::Unreadable);
    std::filesystem::remove_all(folder);
}

}  // namespace
