// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's exercise (.gyak): the starting plant, the scheduled malfunctions and the objectives.
// The format is described in docs/exercises.md. The reader refuses the whole file at its first
// fault, naming the line.
#include <array>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.h"
#include "objective_words.h"

namespace console {

inline constexpr std::size_t kMaxExerciseBytes = 1024 * 1024;
inline constexpr std::size_t kMaxExerciseLines = 1000;  // malfunctions, objectives: each
inline constexpr int kMaxExerciseDay = 300;             // the campaign's length
inline constexpr std::string_view kColdStart = "hideg";

enum class MalfunctionKind {
    PumpTrip,      // unit: pump 1..6; the pump stops and cannot be switched on
    TurbineStuck,  // unit: line 1..2; the steam valve keeps its flow
    GeneratorOff,  // unit: 1..2; disconnected once
    CoolingWater,  // value: per cent of the cooling-water flow
    RodsStuck,     // rod keys refused
    BoronFault,    // boron keys refused
    Demand,        // value: the grid's demand in MW, split over both generators
};

struct Malfunction {
    int line = 0;
    double at = 0;  // s from the start of the exercise
    MalfunctionKind kind = MalfunctionKind::PumpTrip;
    int unit = 0;
    double value = 0;
    std::optional<double> duration;  // s; empty: for the rest of the run
};

using ObjectiveKind = runfile::ObjectiveKind;

// One line of [celok]: its kind, quantity, limit and time (objective_words.h).
struct Objective : runfile::ObjectiveWords {
    int line = 0;
    std::string text;  // the line's words joined by one blank
};

struct Exercise {
    std::string title;
    std::string description;  // lines joined with '\n'
    // The texts in other languages (`cim[en]`, `leiras[en]`), by language code.
    std::map<std::string, std::string> titles;
    std::map<std::string, std::string> descriptions;
    std::string initialState;  // kColdStart or a snapshot file, as written
    int initialStateLine = 0;
    std::optional<int> level;                    // 0..2
    std::optional<std::array<int, 3>> timeStep;  // days, hours, minutes
    std::vector<Malfunction> malfunctions;       // in time order
    std::vector<Objective> objectives;

    bool ColdStart() const { return initialState == kColdStart; }
};

enum class ExerciseProblem {
    Unreadable,
    TooLarge,
    Syntax,            // neither a section, a `key = value` line nor a word line where expected
    UnknownSection,    // subject: the section
    Duplicate,         // subject: the section or key
    UnknownKey,        // subject: the key
    MissingSection,    // subject: the section
    MissingKey,        // subject: the key
    BadValue,          // subject: the value
    UnknownKind,       // subject: the malfunction kind
    NoSuchUnit,        // subject: the unit number
    TimeInPast,        // subject: the time; earlier than the line before
    TooMany,           // subject: the section
    UnknownObjective,  // subject: the objective or quantity
    MissingSnapshot,   // subject: the snapshot path
};

using ExerciseError = FileError<ExerciseProblem>;

using runfile::ObjectiveQuantities;

// The title and the description in the language in use (CurrentLanguage()); the Hungarian ones
// where the file has none in that language.
const std::string& ShownTitle(const Exercise& exercise);
const std::string& ShownDescription(const Exercise& exercise);

// Reads an exercise (UTF-8, LF or CR LF). Empty error on success.
std::optional<ExerciseError> ParseExercise(std::istream& in, Exercise& exercise);

struct ExerciseRead {
    std::optional<Exercise> exercise;
    std::string snapshotPath;  // the initial snapshot beside the exercise; empty for a cold start
    ExerciseError error;
};

// Reads the file at path; a snapshot initial state must exist as a regular file (relative names
// are taken beside the exercise file).
ExerciseRead ReadExerciseFile(const std::string& path);

}  // namespace console
