// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an exercise file: [gyakorlat] keys, [hibak] malfunctions, [celok] objectives.
#include "exercise_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <system_error>

#include "bounded_number.h"
#include "language.h"
#include "text_fields.h"

namespace console {

namespace {

// Upper bound for an igeny malfunction's value: DecimalWithin accepts 0..480 MW.
constexpr double kMaxDemandMW = 480;  // both generators' capacity
// 300 days × 24 = 7200 hours, the longest duration a malfunction line may give.
constexpr int kMaxDurationHours = kMaxExerciseDay * 24;

// Joins with one blank between words and none at either end, so Objective::text is the line in a
// normalised form; an empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// ParseExercise sets line before each call, so every error built through Error names the line
// being read. The two described flags make AddLine put '\n' between description lines but not
// before the first.
struct Reader {
    Exercise& exercise;
    int line = 0;
    bool described = false;                        // a leiras line was read
    std::map<std::string, bool> describedIn = {};  // a leiras[CODE] line was read

    ExerciseError Error(ExerciseProblem problem, std::string subject = {}) const {
        return {line, problem, std::move(subject)};
    }

    // "NAP ORA" at words[first], [first + 1]: seconds.
    std::optional<double> Time(const std::vector<std::string>& w, std::size_t first,
                               ExerciseError& error) const {
        // Day 0..300 and hour 0..23, e.g. "2 5" gives 2 × 86400 + 5 × 3600 = 190800 s. The caller
        // must make sure w has words at first and first + 1.
        const std::optional<int> day = numbertext::WholeWithin(w[first], 0, kMaxExerciseDay);
        const std::optional<int> hour = numbertext::WholeWithin(w[first + 1], 0, 23);
        if (!day || !hour) {
            error = Error(ExerciseProblem::BadValue, w[first] + " " + w[first + 1]);
            return std::nullopt;
        }
        return *day * 86400.0 + *hour * 3600.0;
    }

    // Keys with '[' go to LocalSetting. leiras may repeat, each line appending to the description.
    // Any other key, unknown ones included, is recorded in seen before it is checked, so its
    // second occurrence is a Duplicate.
    std::optional<ExerciseError> Setting(std::string_view key, std::string_view value,
                                         std::vector<std::string>& seen) {
        const std::string name(key);
        if (name.find('[') != std::string::npos) return LocalSetting(name, value, seen);
        if (name != "leiras") {
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                return Error(ExerciseProblem::Duplicate, name);
            seen.push_back(name);
        }
        if (name == "cim") {
            if (value.empty()) return Error(ExerciseProblem::BadValue, name);
            exercise.title = value;
        } else if (name == "leiras") {
            AddLine(exercise.description, described, value);
        } else if (name == "kezdoallapot") {
            if (value.empty()) return Error(ExerciseProblem::BadValue, name);
            exercise.initialState = value;
            exercise.initialStateLine = line;
        } else if (name == "szint") {
            const std::optional<int> level = numbertext::WholeWithin(value, 0, 2);
            // WholeWithin alone would not pin the spelling; the size check lets only the
            // one-character values "0", "1" and "2" through.
            if (!level || value.size() != 1) return Error(ExerciseProblem::BadValue, name);
            exercise.level = *level;
        } else if (name == "idolepes") {
            const std::vector<std::string> w = SplitWords(value);
            std::optional<int> d, h, m;
            // Three words, days 0..1, hours 0..24, minutes 0..60. With whole minutes only an
            // all-zero step totals 10 s or less: "0 0 1" is 60 s and accepted, "0 0 0" is refused.
            if (w.size() == 3) {
                d = numbertext::WholeWithin(w[0], 0, 1);
                h = numbertext::WholeWithin(w[1], 0, 24);
                m = numbertext::WholeWithin(w[2], 0, 60);
            }
            // As Start checks it: a step longer than 10 s.
            if (!d || !h || !m || *d * 86400 + *h * 3600 + *m * 60 <= 10)
                return Error(ExerciseProblem::BadValue, name);
            // Kept as written (days, hours, minutes), not converted to seconds.
            exercise.timeStep = std::array<int, 3>{*d, *h, *m};
        } else {
            return Error(ExerciseProblem::UnknownKey, name);
        }
        return std::nullopt;
    }

    // Appends value as a new line of text; started is false only before the first line.
    static void AddLine(std::string& text, bool& started, std::string_view value) {
        if (started) text += '\n';
        started = true;
        text += value;
    }

    // `cim[CODE]` or `leiras[CODE]`: a text in another language than Hungarian. Any other key or
    // language tag is an unknown key.
    std::optional<ExerciseError> LocalSetting(const std::string& name, std::string_view value,
                                              std::vector<std::string>& seen) {
        // "cim[en]" gives base "cim" and code "en". The code is taken only when the name ends with
        // ']'. A code LanguageOfCode does not know, or the home language (whose texts go in plain
        // cim and leiras), is an UnknownKey.
        const std::size_t open = name.find('[');
        const std::string base = name.substr(0, open);
        const std::string code =
            name.back() == ']' ? name.substr(open + 1, name.size() - open - 2) : std::string();
        const std::optional<Language> language = LanguageOfCode(code);
        if ((base != "cim" && base != "leiras") || !language || *language == kHomeLanguage)
            return Error(ExerciseProblem::UnknownKey, name);
        if (base == "leiras") {
            AddLine(exercise.descriptions[code], describedIn[code], value);
            return std::nullopt;
        }
        // Duplicates are judged by the full name, so cim[en] and cim[de] may both appear, but
        // cim[en] twice may not.
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return Error(ExerciseProblem::Duplicate, name);
        seen.push_back(name);
        if (value.empty()) return Error(ExerciseProblem::BadValue, name);
        exercise.titles[code] = value;
        return std::nullopt;
    }

    // NAP ORA KIND ARGS
    std::optional<ExerciseError> MalfunctionLine(const std::vector<std::string>& w) {
        using K = MalfunctionKind;
        // Each of [hibak] and [celok] is capped at 1000 lines.
        if (exercise.malfunctions.size() >= kMaxExerciseLines)
            return Error(ExerciseProblem::TooMany, "hibak");
        if (w.size() < 3) return Error(ExerciseProblem::Syntax);
        ExerciseError error;
        Malfunction m;
        m.line = line;
        const std::optional<double> at = Time(w, 0, error);
        if (!at) return error;
        m.at = *at;
        // Equal times are allowed and earlier ones refused, which keeps malfunctions sorted by
        // time.
        if (!exercise.malfunctions.empty() && m.at < exercise.malfunctions.back().at)
            return Error(ExerciseProblem::TimeInPast, w[0] + " " + w[1]);
        const std::string& kind = w[2];
        // Number of words after the kind.
        const std::size_t args = w.size() - 3;
        // The optional last word: a duration in hours.
        auto duration = [&](std::size_t fixed) -> std::optional<ExerciseError> {
            if (args == fixed) return std::nullopt;
            if (args != fixed + 1) return Error(ExerciseProblem::Syntax);
            const std::optional<int> hours =
                numbertext::WholeWithin(w.back(), 1, kMaxDurationHours);
            if (!hours) return Error(ExerciseProblem::BadValue, w.back());
            m.duration = *hours * 3600.0;
            return std::nullopt;
        };
        auto unit = [&](int count) -> std::optional<ExerciseError> {
            // A non-number is a BadValue, while a number outside 1..count is a NoSuchUnit. The
            // caller has already made sure that w[3] exists.
            const std::optional<int> n = numbertext::WholeWithin(w[3], 0, 1000000);
            if (!n) return Error(ExerciseProblem::BadValue, w[3]);
            if (*n < 1 || *n > count) return Error(ExerciseProblem::NoSuchUnit, w[3]);
            m.unit = *n;
            return std::nullopt;
        };
        // kind, unit count (0: none), verb (empty: none), whether a duration may follow
        struct Form {
            std::string_view name;
            K kind;
            int units;
            std::string_view verb;
            bool timed;
        };
        // Entries with units > 0 take a unit number and a verb after the kind; the others take
        // only the verb. Entries with timed false accept nothing after the verb.
        static constexpr std::array<Form, 5> kForms{{
            {"szivattyu", K::PumpTrip, 6, "kiesik", true},
            {"turbina", K::TurbineStuck, 2, "beragad", true},
            {"generator", K::GeneratorOff, 2, "lekapcsol", false},
            {"rud", K::RodsStuck, 0, "beragad", true},
            {"bor", K::BoronFault, 0, "hiba", true},
        }};
        // Kinds with a numeric value and no verb: hutoviz is a per cent 0..100 and may take a
        // duration. igeny is MW 0..480 with exactly one argument. The value is parsed before
        // igeny's word count is checked, so a bad number there is reported as BadValue.
        if (kind == "hutoviz" || kind == "igeny") {
            m.kind = kind == "hutoviz" ? K::CoolingWater : K::Demand;
            if (args < 1) return Error(ExerciseProblem::Syntax);
            const std::optional<double> value =
                m.kind == K::CoolingWater ? numbertext::DecimalWithin(w[3], 0, 100)
                                          : numbertext::DecimalWithin(w[3], 0, kMaxDemandMW);
            if (!value) return Error(ExerciseProblem::BadValue, w[3]);
            m.value = *value;
            if (m.kind == K::Demand && args != 1) return Error(ExerciseProblem::Syntax);
            if (m.kind == K::CoolingWater)
                if (auto e = duration(1)) return e;
            exercise.malfunctions.push_back(m);
            return std::nullopt;
        }
        const auto form = std::find_if(kForms.begin(), kForms.end(),
                                       [&](const Form& f) { return f.name == kind; });
        if (form == kForms.end()) return Error(ExerciseProblem::UnknownKind, kind);
        m.kind = form->kind;
        // The verb sits at w[2 + fixed], so w[4] after a unit ("turbina 2 beragad") and w[3]
        // without one ("rud beragad").
        const std::size_t fixed = form->units > 0 ? 2 : 1;
        if (args < fixed) return Error(ExerciseProblem::Syntax);
        if (form->units > 0)
            if (auto e = unit(form->units)) return e;
        if (w[2 + fixed] != form->verb) return Error(ExerciseProblem::Syntax);
        if (form->timed) {
            if (auto e = duration(fixed)) return e;
        } else if (args != fixed) {
            return Error(ExerciseProblem::Syntax);
        }
        exercise.malfunctions.push_back(m);
        return std::nullopt;
    }

    std::optional<ExerciseError> ObjectiveLine(const std::vector<std::string>& w) {
        if (exercise.objectives.size() >= kMaxExerciseLines)
            return Error(ExerciseProblem::TooMany, "celok");
        Objective o;
        o.line = line;
        // The text is kept for the report, which falls back to it when results outnumber the
        // parsed objectives.
        o.text = Joined(w);
        // The word parsing is shared with runfile; its faults are mapped onto the exercise's
        // problems with the subject it names.
        if (auto refused = runfile::ParseObjectiveWords(w, o)) {
            switch (refused->fault) {
                case runfile::ObjectiveFault::Syntax:
                    return Error(ExerciseProblem::Syntax);
                case runfile::ObjectiveFault::UnknownObjective:
                    return Error(ExerciseProblem::UnknownObjective, refused->subject);
                case runfile::ObjectiveFault::BadValue:
                    return Error(ExerciseProblem::BadValue, refused->subject);
            }
        }
        exercise.objectives.push_back(o);
        return std::nullopt;
    }
};

std::optional<ExerciseError> ReadAll(std::istream& in, std::string& text) {
    switch (ReadBounded(in, text, kMaxExerciseBytes)) {
        case StreamRead::Ok:
            return std::nullopt;
        case StreamRead::TooLarge:
            return ExerciseError{0, ExerciseProblem::TooLarge, ""};
        case StreamRead::Unreadable:
            break;
    }
    return ExerciseError{0, ExerciseProblem::Unreadable, ""};
}

}  // namespace

std::optional<ExerciseError> ParseExercise(std::istream& in, Exercise& exercise) {
    // The exercise is reset first; on an error it keeps whatever was read before the faulty line.
    exercise = {};
    std::string text;
    if (auto error = ReadAll(in, text)) return error;
    std::string_view rest(text);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // UTF-8 mark

    enum class Section { None, Settings, Malfunctions, Objectives };
    static constexpr std::array<std::string_view, 3> kSections{"gyakorlat", "hibak", "celok"};
    std::array<bool, 3> sectionSeen{};
    Section section = Section::None;
    std::vector<std::string> seenKeys;
    // 0 means not seen, since line numbers start at 1.
    std::array<int, 2> keyLines{};  // of cim and kezdoallapot: both are required
    Reader reader{exercise};
    // Each pass takes the text up to '\n', or the rest when none is left. A final '\n' empties
    // rest, so it adds no further line.
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        reader.line = lineNumber;
        // Blank and # lines are skipped but still counted, so later errors name the right line.
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            // "[" alone or a missing ']' is Syntax. "[]" gives an empty name, which is reported as
            // UnknownSection.
            if (line.size() < 2 || line.back() != ']') return reader.Error(ExerciseProblem::Syntax);
            const std::string_view name = line.substr(1, line.size() - 2);
            const auto found = std::find(kSections.begin(), kSections.end(), name);
            if (found == kSections.end())
                return reader.Error(ExerciseProblem::UnknownSection, std::string(name));
            const auto index = static_cast<std::size_t>(found - kSections.begin());
            // The Duplicate subject is the whole header with its brackets.
            if (sectionSeen[index])
                return reader.Error(ExerciseProblem::Duplicate, std::string(line));
            sectionSeen[index] = true;
            // Section's values after None follow kSections' order, hence + 1.
            section = static_cast<Section>(index + 1);
            continue;
        }
        std::optional<ExerciseError> error;
        switch (section) {
            case Section::None:
                // A content line before any section header.
                return reader.Error(ExerciseProblem::Syntax);
            case Section::Settings: {
                const std::size_t equals = line.find('=');
                if (equals == std::string_view::npos) return reader.Error(ExerciseProblem::Syntax);
                const std::string_view key = Trimmed(line.substr(0, equals));
                error = reader.Setting(key, Trimmed(line.substr(equals + 1)), seenKeys);
                if (key == "cim") keyLines[0] = lineNumber;
                if (key == "kezdoallapot") keyLines[1] = lineNumber;
                break;
            }
            case Section::Malfunctions:
                error = reader.MalfunctionLine(SplitWords(line));
                break;
            case Section::Objectives:
                error = reader.ObjectiveLine(SplitWords(line));
                break;
        }
        if (error) return error;
    }
    if (!sectionSeen[0]) return ExerciseError{0, ExerciseProblem::MissingSection, "[gyakorlat]"};
    if (keyLines[0] == 0) return ExerciseError{0, ExerciseProblem::MissingKey, "cim"};
    if (keyLines[1] == 0) return ExerciseError{0, ExerciseProblem::MissingKey, "kezdoallapot"};
    return std::nullopt;
}

// Returns a reference into exercise, valid as long as it is. The Hungarian title is used when the
// file has none in the current language.
const std::string& ShownTitle(const Exercise& exercise) {
    const auto found = exercise.titles.find(std::string(LanguageCode(CurrentLanguage())));
    return found != exercise.titles.end() ? found->second : exercise.title;
}

const std::string& ShownDescription(const Exercise& exercise) {
    const auto found = exercise.descriptions.find(std::string(LanguageCode(CurrentLanguage())));
    return found != exercise.descriptions.end() ? found->second : exercise.description;
}

ExerciseRead ReadExerciseFile(const std::string& path) {
    ExerciseRead read;
    std::error_code error;
    std::ifstream file;
    // Only a regular file is opened, so a missing path or a directory both end as Unreadable.
    // Binary mode passes the bytes to the parser unchanged.
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        read.error = {0, ExerciseProblem::Unreadable, ""};
        return read;
    }
    Exercise exercise;
    if (const auto refused = ParseExercise(file, exercise)) {
        read.error = *refused;
        return read;
    }
    // A relative snapshot name is taken beside the exercise file: "/x/a.gyak" with "s.sav" gives
    // "/x/s.sav". The error points at the kezdoallapot line.
    if (!exercise.ColdStart()) {
        const std::filesystem::path initial(exercise.initialState);
        const std::filesystem::path snapshot =
            initial.is_absolute() ? initial : std::filesystem::path(path).parent_path() / initial;
        if (!std::filesystem::is_regular_file(snapshot, error)) {
            read.error = {exercise.initialStateLine, ExerciseProblem::MissingSnapshot,
                          snapshot.string()};
            return read;
        }
        read.snapshotPath = snapshot.string();
    }
    // exercise is set only here; on every earlier return it stays empty and error holds the
    // problem.
    read.exercise = std::move(exercise);
    return read;
}

}  // namespace console
