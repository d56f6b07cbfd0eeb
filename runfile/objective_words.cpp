// SPDX-License-Identifier: GPL-3.0-or-later
// The grammar of one objective: max Q LIMIT, min Q LIMIT NAP ORA, pont N, and the two words alone.
#include "objective_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "bounded_number.h"

namespace runfile {

namespace {

constexpr double kMaxObjectiveLimit = 1e9;  // any quantity or score is far below
constexpr int kMaxObjectiveDay = 300;       // the campaign's length

// A decimal number with '.' as its point, within the limits.
std::optional<double> Limit(std::string_view text) {
    // A value outside plus or minus 1e9 is rejected like malformed text.
    return numbertext::DecimalWithin(text, -kMaxObjectiveLimit, kMaxObjectiveLimit);
}

}  // namespace

const std::vector<std::string_view>& ObjectiveQuantities() {
    // The order matters: QuantityName turns a name's position here into its catalogue number.
    static const std::vector<std::string_view> kNames = {"T1", "T2", "T3", "T4", "T5",
                                                         "T6", "EL", "Q1", "Q2", "Q3"};
    return kNames;
}

std::optional<ObjectiveWordsError> ParseObjectiveWords(const std::vector<std::string>& w,
                                                       ObjectiveWords& o) {
    using K = ObjectiveKind;
    using F = ObjectiveFault;
    // Without a verb there is nothing to read, so this counts as a syntax fault.
    if (w.empty()) return ObjectiveWordsError{F::Syntax, {}};
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    if (verb == "max" || verb == "min") {
        // The kind is stored before the word count is checked, so on any error the objective may
        // be partly filled.
        o.kind = verb == "max" ? K::Max : K::Min;
        // max takes a quantity and a limit; min also takes the day and hour from which it applies.
        if (args != (o.kind == K::Max ? 2u : 4u)) return ObjectiveWordsError{F::Syntax, {}};
        const auto& names = ObjectiveQuantities();
        // The match is exact and case-sensitive, so "el" is an unknown objective.
        if (std::find(names.begin(), names.end(), w[1]) == names.end())
            return ObjectiveWordsError{F::UnknownObjective, w[1]};
        o.quantity = w[1];
        const std::optional<double> limit = Limit(w[2]);
        if (!limit) return ObjectiveWordsError{F::BadValue, w[2]};
        o.limit = *limit;
        if (o.kind == K::Min) {
            // Day 0 to 300 and hour 0 to 23; "min EL 420 0 6" gives a start of 21600 s.
            const std::optional<int> day = numbertext::WholeWithin(w[3], 0, kMaxObjectiveDay);
            const std::optional<int> hour = numbertext::WholeWithin(w[4], 0, 23);
            // Day and hour are reported together because either one makes the start time unusable.
            if (!day || !hour) return ObjectiveWordsError{F::BadValue, w[3] + " " + w[4]};
            o.from = *day * 86400.0 + *hour * 3600.0;
        }
    } else if (verb == "pont") {
        o.kind = K::Score;
        if (args != 1) return ObjectiveWordsError{F::Syntax, {}};
        // The sign is removed before the range check, which starts at 0, and put back afterwards:
        // "-50" is read as 50 and stored as -50.
        const bool negative = !w[1].empty() && w[1].front() == '-';
        const std::optional<int> score =
            numbertext::WholeWithin(std::string_view(w[1]).substr(negative ? 1 : 0), 0, 1000000000);
        if (!score) return ObjectiveWordsError{F::BadValue, w[1]};
        o.limit = negative ? -*score : *score;
    } else if (verb == "nincs_veszleallitas" || verb == "biztonsagos_leallas") {
        o.kind = verb == "nincs_veszleallitas" ? K::NoEmergencyShutdown : K::SafeShutdown;
        if (args != 0) return ObjectiveWordsError{F::Syntax, {}};
    } else {
        return ObjectiveWordsError{F::UnknownObjective, verb};
    }
    return std::nullopt;
}

std::optional<ObjectiveWords> ObjectiveFromText(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    // Runs of blanks collapse, and leading or trailing ones add no empty words; a blank or empty
    // text gives no words and so a syntax fault.
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    ObjectiveWords objective;
    // The fault details are discarded; callers only learn that the text is no objective.
    if (ParseObjectiveWords(words, objective)) return std::nullopt;
    return objective;
}

}  // namespace runfile
