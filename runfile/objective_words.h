// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An exercise's objective in its words, as a teacher writes it in the [celok] section and as the
// end block records it after "&CEL& " ("max T2 300", "min EL 420 0 6", "nincs_veszleallitas").
// The console reads exercises with it; the evaluator reads the recorded objectives back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runfile {

enum class ObjectiveKind {
    Max,                  // quantity never above limit
    Min,                  // quantity at least limit at every tick from `from` on
    NoEmergencyShutdown,  // neither the operator's nor the plant's
    Score,                // final score at least limit
    SafeShutdown,         // safely shut down at the end
};

struct ObjectiveWords {
    ObjectiveKind kind = ObjectiveKind::Max;
    std::string quantity;  // Max, Min: one of ObjectiveQuantities()
    double limit = 0;
    double from = 0;  // Min: s from the start of the exercise
};

// Names of the quantities `max` and `min` accept (T1 ... T6, EL, Q1 ... Q3).
const std::vector<std::string_view>& ObjectiveQuantities();

enum class ObjectiveFault {
    Syntax,            // wrong number of words
    UnknownObjective,  // subject: the objective or quantity
    BadValue,          // subject: the number or the time
};

struct ObjectiveWordsError {
    ObjectiveFault fault = ObjectiveFault::Syntax;
    std::string subject;
};

// Reads one objective from its words (at least one). Empty error on success.
std::optional<ObjectiveWordsError> ParseObjectiveWords(const std::vector<std::string>& words,
                                                       ObjectiveWords& objective);

// The same from a line of words separated by blanks (spaces or tabs); nothing when malformed.
std::optional<ObjectiveWords> ObjectiveFromText(std::string_view text);

}  // namespace runfile
