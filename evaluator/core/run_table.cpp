// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "number_text.h"
#include "run_file_format.h"

namespace evalcore {

namespace {

constexpr double kNoHours = std::numeric_limits<double>::quiet_NaN();
constexpr double kNoDemand = std::numeric_limits<double>::quiet_NaN();

// The demand a time line ends with ("... HHH <caption>: 460 MW"): the number between the last
// ": " and " MW", with '.' or ',' as its decimal point. NaN without one.
double DemandOf(std::string_view line) {
    const std::size_t hours = line.find("HHH");
    if (hours == std::string_view::npos) return kNoDemand;
    std::string_view rest = line.substr(hours + 3);
    const std::size_t colon = rest.rfind(": ");
    if (colon == std::string_view::npos || !rest.ends_with(" MW")) return kNoDemand;
    rest = rest.substr(colon + 2, rest.size() - colon - 2 - 3);
    std::string text(rest);
    for (char& c : text)
        if (c == ',') c = '.';
    const auto value = runfile::ParseReal(text);
    if (!value || !std::isfinite(*value)) return kNoDemand;
    return *value;
}

enum class LineKind { Other, Separator, Time, Message, Value, Score, Objective };

struct LineClass {
    LineKind kind = LineKind::Other;
    int index = 0;  // quantity or score key
};

// The characters between the first two ampersands of a tag ("&SV1&" -> "SV1") packed into one
// number, so a line's tag is found with one search instead of a comparison per tag.
constexpr std::uint32_t Packed(std::string_view name) {
    std::uint32_t key = static_cast<std::uint32_t>(name.size());
    for (char c : name) key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

struct KnownTag {
    std::uint32_t key;
    LineClass line;
};

std::vector<KnownTag> KnownTags() {
    std::vector<KnownTag> tags;
    const auto add = [&tags](std::string_view readerTag, LineKind kind, int index) {
        tags.push_back({Packed(readerTag.substr(1, readerTag.size() - 2)), {kind, index}});
    };
    for (int q = 0; q < kQuantityCount; ++q) {
        add(runfile::ReaderTag(runfile::kValueTags[q].tag), LineKind::Value, q);
    }
    for (int k = 0; k < static_cast<int>(kScoreKeys.size()); ++k) {
        add(kScoreKeys[k], LineKind::Score, k);
    }
    add(runfile::kTimeTag, LineKind::Time, 0);
    add(runfile::kMessageTag, LineKind::Message, 0);
    add(runfile::ReaderTag(runfile::kObjectiveTag), LineKind::Objective, 0);
    std::sort(tags.begin(), tags.end(),
              [](const KnownTag& a, const KnownTag& b) { return a.key < b.key; });
    return tags;
}

// Every tag the readers know has two or three characters between its ampersands, and a line
// is matched over the tag's length only; so at most one tag can match a line.
LineClass Classify(std::string_view line) {
    static const std::vector<KnownTag> kTags = KnownTags();
    if (line.size() < 4 || line[0] != '&') return {};
    std::size_t nameLength = 0;
    if (line[3] == '&') {
        nameLength = 2;
    } else if (line.size() >= 5 && line[4] == '&') {
        nameLength = 3;
    } else {
        return line == runfile::kSeparatorLine ? LineClass{LineKind::Separator, 0} : LineClass{};
    }
    const std::uint32_t key = Packed(line.substr(1, nameLength));
    const auto found =
        std::lower_bound(kTags.begin(), kTags.end(), key,
                         [](const KnownTag& tag, std::uint32_t k) { return tag.key < k; });
    if (found == kTags.end() || found->key != key) return {};
    return found->line;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::array<double, 16> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The digits of text, with its sign, when it is what FormatFixed(value, 0, decimals) writes: an
// optional '-', digits without a leading zero and exactly `decimals` decimals, 15 digits at
// most. The digits are then an exact integer, and one division by 10^decimals rounds it as
// from_chars rounds the text. Empty for any other text, and for a negative zero ("-0.00"),
// whose sign the digits cannot carry.
std::optional<std::int64_t> PlainFixedDigits(std::string_view text, int decimals) {
    const bool negative = text.starts_with('-');
    std::size_t i = negative ? 1 : 0;
    const std::size_t integerStart = i;
    if (decimals < 0 || decimals > 15) return {};
    // Never more than 15 digits are taken, so the integer cannot overflow.
    std::int64_t digits = 0;
    int taken = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (++taken > 15) return {};
        digits = digits * 10 + (text[i] - '0');
    }
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == '0')) return {};
    if (integerDigits + static_cast<std::size_t>(decimals) > 15) return {};
    if (decimals > 0) {
        if (i == text.size() || text[i] != '.') return {};
        const std::size_t fractionStart = ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (++taken > 15) return {};
            digits = digits * 10 + (text[i] - '0');
        }
        if (i - fractionStart != static_cast<std::size_t>(decimals)) return {};
    }
    if (i != text.size() || (negative && digits == 0)) return {};
    return negative ? -digits : digits;
}

double ValueOfDigits(std::int64_t digits, int decimals) {
    return static_cast<double>(digits) / kPowersOfTen[decimals];
}

std::string_view TrimmedValueText(std::string_view line, std::size_t tagLength) {
    std::string_view text = runfile::FieldAfterTag(line, tagLength);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Consecutive records whose own time lines give one hour.
struct HourGroup {
    std::size_t first;
    std::size_t count;
    double hours;
};

std::vector<HourGroup> HourGroups(const std::vector<double>& recordHours, std::size_t from) {
    std::vector<HourGroup> groups;
    bool open = false;
    for (std::size_t r = from; r < recordHours.size(); ++r) {
        if (std::isnan(recordHours[r])) {
            open = false;
        } else if (open && groups.back().hours == recordHours[r]) {
            ++groups.back().count;
        } else {
            groups.push_back({r, 1, recordHours[r]});
            open = true;
        }
    }
    return groups;
}

// A time line gives whole hours only, so the console's one-minute records of an hour share
// one. They are placed evenly inside it: n records at hour + k/n. The first and the last hour of
// a stretch of consecutive hours may hold fewer records (a run stopped at 10:25, resumed at
// 10:40): they take the spacing of their neighbour's hour, the first one ending with the hour.
// This is exact for a constant time step that divides the hour. A record without a time line
// that converts takes the time of the record before it. Returns the most records an hour holds
// (1 without records).
std::size_t SpreadHours(const std::vector<double>& recordHours, std::vector<double>& times,
                        std::size_t from) {
    const std::vector<HourGroup> groups = HourGroups(recordHours, from);
    std::size_t densest = 1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const HourGroup& group = groups[g];
        densest = std::max(densest, group.count);
        if (group.count == 1) continue;  // on its hour, unless a neighbour says otherwise
        const bool previousHour = g > 0 && groups[g - 1].hours == group.hours - 1;
        const bool nextHour = g + 1 < groups.size() && groups[g + 1].hours == group.hours + 1;
        double step = 1.0 / static_cast<double>(group.count);
        double start = 0;
        if (!previousHour && nextHour && groups[g + 1].count > group.count) {
            step = 1.0 / static_cast<double>(groups[g + 1].count);
            start = 1 - step * static_cast<double>(group.count);
        } else if (previousHour && !nextHour && groups[g - 1].count > group.count) {
            step = 1.0 / static_cast<double>(groups[g - 1].count);
        }
        for (std::size_t k = 0; k < group.count; ++k) {
            times[group.first + k] = group.hours + start + step * static_cast<double>(k);
        }
    }
    // Lone records at the start or end of a stretch of denser hours.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const HourGroup& group = groups[g];
        if (group.count != 1) continue;
        const bool previousHour = g > 0 && groups[g - 1].hours == group.hours - 1;
        const bool nextHour = g + 1 < groups.size() && groups[g + 1].hours == group.hours + 1;
        if (!previousHour && nextHour && groups[g + 1].count > 1) {
            times[group.first] = group.hours + 1 - 1.0 / static_cast<double>(groups[g + 1].count);
        }
    }
    for (std::size_t r = from + 1; r < times.size(); ++r) {
        if (std::isnan(recordHours[r])) times[r] = times[r - 1];
    }
    return densest;
}

}  // namespace

// One pass over the lines. Records start as the CSV rows always did: at a separator line, or at
// a time line when the record so far already has a time line or values; a record with neither
// is taken over by the next one.
class RunTable::Builder {
  public:
    // expectedRecords: room kept ahead in each list of points and records; what stays unused
    // costs address space only, while growing a list of a long run copies it.
    Builder(RunTable& table, const QuantitySet& kept, std::size_t expectedRecords)
        : table_(table), kept_(kept), expectedRecords_(expectedRecords) {
        table_.recordHours_.reserve(expectedRecords);
        table_.recordTime_.reserve(expectedRecords);
        table_.recordDemand_.reserve(expectedRecords);
    }

    void Line(std::string_view line) {
        // The value lines of a record come in table order: the next one is tried first.
        if (expected_ < kQuantityCount && kTags[expected_].Starts(line)) {
            ValueLine(line, expected_);
            return;
        }
        const LineClass kind = Classify(line);
        switch (kind.kind) {
            case LineKind::Separator:
                StartRecord();
                break;
            case LineKind::Time:
                TimeLine(line);
                break;
            case LineKind::Message:
                table_.messages_.push_back(
                    {std::exchange(pendingTime_, std::nullopt),
                     std::string(runfile::FieldAfterTag(line, runfile::kMessageTag.size(), true)),
                     CurrentRecord()});
                break;
            case LineKind::Value:
                ValueLine(line, kind.index);
                break;
            case LineKind::Score:
                if (const auto number = runfile::ParseInteger(runfile::FieldAfterTag(line, 5))) {
                    table_.scoreLines_.push_back({kind.index, *number, CurrentRecord()});
                }
                break;
            case LineKind::Objective:
                ObjectiveLine(line);
                break;
            case LineKind::Other:
                break;
        }
    }

    void Finish() {
        if (inRecord_ && !hasTimeLine_ && !hasValues_) {
            table_.recordHours_.pop_back();
            table_.recordTime_.pop_back();
            table_.recordDemand_.pop_back();
            const int last = table_.RecordCount() - 1;
            for (auto& message : table_.messages_) message.record = std::min(message.record, last);
            for (auto& score : table_.scoreLines_) score.record = std::min(score.record, last);
            for (auto& goal : table_.objectives_) goal.record = std::min(goal.record, last);
        }
        table_.recordsPerHour_ = static_cast<int>(
            SpreadHours(table_.recordHours_, table_.recordTime_, table_.hasLeadRecord_ ? 1 : 0));
        for (const double time : table_.recordTime_) {
            table_.timeMax_ = std::max(table_.timeMax_, time);
        }
    }

  private:
    int CurrentRecord() const { return static_cast<int>(table_.recordHours_.size()) - 1; }

    void StartRecord() {
        if (inRecord_ && !hasTimeLine_ && !hasValues_) {
            table_.recordTime_.back() = time_;
        } else {
            table_.recordHours_.push_back(kNoHours);
            table_.recordTime_.push_back(time_);
            table_.recordDemand_.push_back(kNoDemand);
        }
        inRecord_ = true;
        hasTimeLine_ = hasValues_ = false;
    }

    // TEXT|1 or TEXT|0; any other form is passed over.
    void ObjectiveLine(std::string_view line) {
        const std::string_view field =
            TrimmedValueText(line, runfile::ReaderTag(runfile::kObjectiveTag).size());
        const std::size_t bar = field.rfind('|');
        if (bar == std::string_view::npos || bar + 2 != field.size()) return;
        const char flag = field[bar + 1];
        if (flag != '0' && flag != '1') return;
        table_.objectives_.push_back(
            {std::string(field.substr(0, bar)), flag == '1', CurrentRecord()});
    }

    void TimeLine(std::string_view line) {
        if (!inRecord_ || hasTimeLine_ || hasValues_) StartRecord();
        hasTimeLine_ = true;
        table_.recordDemand_.back() = DemandOf(line);
        const auto tick = runfile::ParseTimeLine(line);
        if (!tick) return;
        time_ = tick->Hours();
        table_.recordHours_.back() = time_;
        table_.recordTime_.back() = time_;
        table_.timeMin_ = std::min(table_.timeMin_, time_);
        table_.timeMax_ = std::max(table_.timeMax_, time_);
        pendingTime_ = tick;
    }

    void ValueLine(std::string_view line, int quantity) {
        const ValueTag& tag = kTags[quantity];
        if (!kept_[quantity]) {
            // No point is kept: the value counts only for the record it would start or fill,
            // and only while no value has done so.
            expected_ = quantity + 1;
            if (inRecord_ ? hasValues_ : table_.hasLeadRecord_) return;
            const std::string_view text = TrimmedValueText(line, tag.name.size());
            if (PlainFixedDigits(text, tag.decimals) || runfile::ParseReal(text)) ValueRecord();
            return;
        }
        const std::string_view text = TrimmedValueText(line, tag.name.size());
        const auto digits = PlainFixedDigits(text, tag.decimals);
        std::optional<double> other;
        if (!digits) {
            other = runfile::ParseReal(text);
            if (!other) return;
        }
        const std::uint32_t record = ValueRecord();
        Column& column = table_.columns_[quantity];
        if (column.digits.capacity() == 0) column.digits.reserve(expectedRecords_);
        const auto point = static_cast<std::uint32_t>(column.digits.size());
        if (digits && *digits > INT32_MIN && *digits <= INT32_MAX) {
            column.digits.push_back(static_cast<std::int32_t>(*digits));
        } else {
            column.digits.push_back(kOtherValue);
            if (digits) {
                column.others.push_back({point, ValueOfDigits(*digits, tag.decimals), {}});
            } else {
                column.others.push_back({point, *other, std::string(text)});
            }
        }
        if (!column.records.empty()) {
            column.records.push_back(record);
        } else if (record != point) {  // the first point off the diagonal: spell them out
            column.records.reserve(column.digits.capacity());
            column.records.resize(point + 1);
            for (std::uint32_t i = 0; i < point; ++i) column.records[i] = i;
            column.records[point] = record;
        }
        expected_ = quantity + 1;
    }

    // The record a value that converts belongs to: the current one, or the lead record before
    // any.
    std::uint32_t ValueRecord() {
        if (inRecord_) {
            hasValues_ = true;
        } else if (!table_.hasLeadRecord_) {
            table_.hasLeadRecord_ = true;
            table_.recordHours_.push_back(kNoHours);
            table_.recordTime_.push_back(0);
            table_.recordDemand_.push_back(kNoDemand);
        }
        return static_cast<std::uint32_t>(table_.recordHours_.size() - 1);
    }

    struct ValueTag {
        std::string_view name;  // reader form, "&Co&": four characters or more
        int decimals;
        std::uint32_t head;  // its first four bytes as one word
        // line.starts_with(name), without a call for the first four bytes.
        bool Starts(std::string_view line) const {
            if (line.size() < name.size()) return false;
            std::uint32_t lineHead;
            std::memcpy(&lineHead, line.data(), 4);
            return lineHead == head && std::equal(name.begin() + 4, name.end(), line.begin() + 4);
        }
    };
    static inline const std::array<ValueTag, kQuantityCount> kTags = [] {
        std::array<ValueTag, kQuantityCount> tags;
        for (int q = 0; q < kQuantityCount; ++q) {
            const std::string_view name = runfile::ReaderTag(runfile::kValueTags[q].tag);
            tags[q] = {name, runfile::kValueTags[q].decimals, 0};
            std::memcpy(&tags[q].head, name.data(), 4);
        }
        return tags;
    }();

    RunTable& table_;
    const QuantitySet kept_;
    const std::size_t expectedRecords_;
    int expected_ = 0;  // quantity of the value line likely to come next
    bool inRecord_ = false;
    bool hasTimeLine_ = false;
    bool hasValues_ = false;
    double time_ = 0;
    std::optional<runfile::TickTime> pendingTime_;
};

RunTable RunTable::Read(runfile::RunFileReader& reader, const QuantitySet& kept) {
    RunTable table;
    table.operatorName_ = reader.StudentName();
    // A record as the console writes it takes some 350 to 470 bytes.
    Builder builder(table, kept, static_cast<std::size_t>(reader.FileSize() / 320));
    std::string_view line;
    while (reader.NextLine(line)) builder.Line(line);
    builder.Finish();
    return table;
}

int RunTable::QuantityIndex(std::string_view readerTag) {
    for (int q = 0; q < kQuantityCount; ++q) {
        if (runfile::ReaderTag(runfile::kValueTags[q].tag) == readerTag) return q;
    }
    return -1;
}

std::optional<double> RunTable::RecordHours(int record) const {
    const double hours = recordHours_[record];
    if (std::isnan(hours)) return std::nullopt;
    return hours;
}

std::optional<double> RunTable::RecordDemand(int record) const {
    const double demand = recordDemand_[record];
    if (std::isnan(demand)) return std::nullopt;
    return demand;
}

int RunTable::PointCount(int quantity) const {
    return static_cast<int>(columns_[quantity].digits.size());
}

const RunTable::OtherValue* RunTable::FindOther(int quantity, int point) const {
    const auto& others = columns_[quantity].others;
    const auto found =
        std::lower_bound(others.begin(), others.end(), static_cast<std::uint32_t>(point),
                         [](const OtherValue& entry, std::uint32_t p) { return entry.point < p; });
    return found != others.end() && found->point == static_cast<std::uint32_t>(point) ? &*found
                                                                                      : nullptr;
}

double RunTable::Value(int quantity, int point) const {
    const std::int32_t digits = columns_[quantity].digits[point];
    if (digits != kOtherValue) return ValueOfDigits(digits, runfile::kValueTags[quantity].decimals);
    return FindOther(quantity, point)->value;
}

std::vector<double> RunTable::Values(int quantity) const {
    std::vector<double> values(static_cast<std::size_t>(PointCount(quantity)));
    for (int point = 0; point < PointCount(quantity); ++point)
        values[point] = Value(quantity, point);
    return values;
}

int RunTable::Record(int quantity, int point) const {
    const Column& column = columns_[quantity];
    return column.records.empty() ? point : static_cast<int>(column.records[point]);
}

std::string RunTable::ValueText(int quantity, int point) const {
    std::string text;
    AppendValueText(quantity, point, text);
    return text;
}

void RunTable::AppendValueText(int quantity, int point, std::string& text) const {
    if (columns_[quantity].digits[point] == kOtherValue) {
        const OtherValue* other = FindOther(quantity, point);
        if (!other->text.empty()) {
            text += other->text;
            return;
        }
    }
    numbertext::AppendFixed(text, Value(quantity, point), runfile::kValueTags[quantity].decimals);
}

}  // namespace evalcore
