// SPDX-License-Identifier: GPL-3.0-or-later
// Objective sentences: one catalogue text per kind, the quantity's name and unit, the time.
#include "objective_sentence.h"

#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "run_file_format.h"

namespace runfile {

namespace {

// Catalogue numbers of the sentences and their parts.
constexpr int kNoEmergencyShutdown = 1430;
constexpr int kMaxSentence = 1431;       // %1 quantity, %2 limit
constexpr int kMinSentence = 1432;       // %1 quantity, %2 limit: from the start
constexpr int kMinLaterSentence = 1433;  // %1 quantity, %2 limit, %3 time (1434 ... 1436)
constexpr int kAfterHours = 1434;        // %1 hours
constexpr int kAfterDays = 1435;         // %1 days
constexpr int kAfterDaysHours = 1436;    // %1 days, %2 hours
constexpr int kScoreSentence = 1437;     // %1 score
constexpr int kSafeShutdown = 1438;
constexpr int kFirstQuantityName = 1439;  // T1 ... T6, EL, Q1 ... Q3: 1439 ... 1448
constexpr int kDegrees = 760;
constexpr int kMegawatts = 761;
constexpr int kDays = 110;
constexpr int kHours = 111;

// Looks the name up in ObjectiveQuantities() and maps its position onto the catalogue: "EL" is at
// index 6, giving text 1445; a name not in the list comes back unchanged.
std::string QuantityName(std::string_view quantity) {
    const auto& names = ObjectiveQuantities();
    const auto found = std::find(names.begin(), names.end(), quantity);
    if (found == names.end()) return std::string(quantity);
    return CatalogueText(kFirstQuantityName + static_cast<int>(found - names.begin()));
}

// Names starting with 'T' are temperatures in degrees; EL, Q1 to Q3 and an empty name get
// megawatts.
std::string Unit(std::string_view quantity) {
    return CatalogueText(!quantity.empty() && quantity.front() == 'T' ? kDegrees : kMegawatts);
}

// The cast drops any fraction toward zero, so 6.9 hours prints as "6".
std::string Whole(double value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

std::string FilledText(int n, const std::vector<std::string>& values) {
    std::string text = CatalogueText(n);
    // Counting down makes "%10" get replaced before "%1" could match its first two characters.
    for (std::size_t i = values.size(); i-- > 0;) {  // %10 before %1
        std::string mark = "%";
        mark += std::to_string(i + 1);
        // Only the first occurrence of each mark is replaced, and a mark missing from the text is
        // skipped.
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), values[i]);
    }
    return text;
}

std::string ObjectiveSentence(const ObjectiveWords& o) {
    // For example, limit 420 on EL gives "420 MW".
    const std::string limit = FormatGeneral(o.limit) + " " + Unit(o.quantity);
    switch (o.kind) {
        case ObjectiveKind::Max:
            return FilledText(kMaxSentence, {QuantityName(o.quantity), limit});
        case ObjectiveKind::Min: {
            // A zero or negative start time uses the from-the-start sentence instead of a time
            // phrase.
            if (o.from <= 0) return FilledText(kMinSentence, {QuantityName(o.quantity), limit});
            // Leftover minutes are dropped: 108000 s gives 1 day and 6 hours (kAfterDaysHours),
            // 21600 s gives 0 days and so kAfterHours with "6", and 172800 s gives kAfterDays with
            // "2".
            const double days = std::floor(o.from / 86400);
            const double hours = std::floor((o.from - days * 86400) / 3600);
            const std::string after =
                days == 0    ? FilledText(kAfterHours, {Whole(hours)})
                : hours == 0 ? FilledText(kAfterDays, {Whole(days)})
                             : FilledText(kAfterDaysHours, {Whole(days), Whole(hours)});
            return FilledText(kMinLaterSentence, {QuantityName(o.quantity), limit, after});
        }
        case ObjectiveKind::NoEmergencyShutdown:
            return CatalogueText(kNoEmergencyShutdown);
        case ObjectiveKind::Score:
            return FilledText(kScoreSentence, {FormatGeneral(o.limit)});
        case ObjectiveKind::SafeShutdown:
            return CatalogueText(kSafeShutdown);
    }
    // Reached only for a kind value outside the enumeration, which yields an empty sentence.
    return {};
}

// Text that does not parse as an objective is shown as recorded rather than dropped.
std::string ObjectiveSentence(std::string_view recordedText) {
    if (const auto objective = ObjectiveFromText(recordedText))
        return ObjectiveSentence(*objective);
    return std::string(recordedText);
}

std::string QuantityValueText(std::string_view quantity, double value) {
    // Width 0 means no padding, so the text is just the number with one decimal and its unit.
    return FormatFixed(value, 0, 1) + " " + Unit(quantity);
}

std::string DaysHoursText(double seconds) {
    // Clamping keeps negative times at zero and the long long cast in range; 108000 s gives 30
    // hours, so 1 day and 6 hours.
    const double hoursInAll = std::floor(std::clamp(seconds, 0.0, 1e15) / 3600);
    const double days = std::floor(hoursInAll / 24);
    return Whole(days) + " " + CatalogueText(kDays) + " " + Whole(hoursInAll - days * 24) + " " +
           CatalogueText(kHours);
}

}  // namespace runfile
