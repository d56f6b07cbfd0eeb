// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a session snapshot as text and reading it back, field by field (snapshot_fields.h).
#include "session_snapshot.h"

#include <limits>
#include <memory>
#include <string_view>

#include "snapshot_fields.h"
#include "snapshot_ranges.h"

namespace console {

namespace {

// The section names written and read; a section not among them draws a warning in UnusedEntries.
constexpr std::string_view kInfoSection = "snapshot";
constexpr std::string_view kRunSection = "run";
constexpr std::string_view kPanelSection = "panel";
constexpr std::string_view kPlantSection = "plant";
constexpr std::string_view kTargetSection = "target";
constexpr std::string_view kModelSection = "model";
constexpr std::string_view kSections[] = {kInfoSection,  kRunSection,    kPanelSection,
                                          kPlantSection, kTargetSection, kModelSection};

std::string ColourText(const Rgb& colour) {
    const char bytes[] = {static_cast<char>(colour.r), static_cast<char>(colour.g),
                          static_cast<char>(colour.b)};
    std::string text = "#";
    text += FormatSnapshotHex(std::string_view(bytes, 3));
    return text;
}

// Exactly '#' plus six characters; the three indexed bytes rely on that length check.
std::optional<Rgb> ParseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const std::optional<std::string> bytes = ParseSnapshotHex(text.substr(1));
    if (!bytes) return std::nullopt;
    return Rgb{static_cast<std::uint8_t>((*bytes)[0]), static_cast<std::uint8_t>((*bytes)[1]),
               static_cast<std::uint8_t>((*bytes)[2])};
}

using HeaderBytes = decltype(TTargetRecord::Header);

// Writes each field as a `key = value` line.
class FieldWriter {
  public:
    explicit FieldWriter(SnapshotTextWriter& out) : out_(out) {}

    // Each overload matches one field type passed by the Visit functions, and each writes one key
    // line. A list writes its count line and then its items.
    void operator()(const std::string& key, double value) {
        out_.Put(key, FormatSnapshotDouble(value));
    }
    // Written as "true" or "false".
    void operator()(const std::string& key, bool value) { out_.Put(key, value ? "true" : "false"); }
    void operator()(const std::string& key, std::int32_t value) {
        out_.Put(key, std::to_string(value));
    }
    void operator()(const std::string& key, std::uint32_t value) {
        out_.Put(key, std::to_string(value));
    }
    void operator()(const std::string& key, std::uint64_t value) {
        out_.Put(key, std::to_string(value));
    }
    void operator()(const std::string& key, const std::string& value) {
        out_.Put(key, QuoteSnapshotString(value));
    }
    // The count goes under the list's own key, and the items follow; the reader reads them back
    // under snapshot_fields::Item(key, i).
    void operator()(const std::string& key, const MessageList& list) {
        out_.Put(key, std::to_string(list.size()));
        snapshot_fields::VisitEach(*this, key, list);
    }
    void operator()(const std::string& key, const Rgb& colour) {
        out_.Put(key, ColourText(colour));
    }
    void operator()(const std::string& key, const HeaderBytes& bytes) {
        // The header array is written as the hex of its raw bytes.
        out_.Put(key, FormatSnapshotHex(std::string_view(
                          reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }

  private:
    SnapshotTextWriter& out_;
};

// Reads each field from one section. The first problem is kept; later fields are then skipped.
class FieldReader {
  public:
    // error is shared by reference with ReadSessionSnapshot across all sections, so after the
    // first problem, every later read anywhere returns at once.
    FieldReader(std::string_view name, const SnapshotSection& section,
                std::optional<SnapshotError>& error)
        : name_(name), section_(section), error_(error) {}

    void operator()(const std::string& key, double& value) {
        Read(key, value, [](std::string_view t) { return ParseSnapshotDouble(t); });
    }
    void operator()(const std::string& key, bool& value) {
        Read(key, value, [](std::string_view t) { return ParseSnapshotBool(t); });
    }
    void operator()(const std::string& key, std::int32_t& value) {
        Read(key, value, [](std::string_view t) -> std::optional<std::int32_t> {
            // The parse bounds are the int32 limits, so the cast never changes the value; the
            // unsigned reader below works the same way.
            const auto n = ParseSnapshotInteger(t, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
            if (!n) return std::nullopt;
            return static_cast<std::int32_t>(*n);
        });
    }
    void operator()(const std::string& key, std::uint32_t& value) {
        Read(key, value, [](std::string_view t) -> std::optional<std::uint32_t> {
            const auto n = ParseSnapshotUnsigned(t, std::numeric_limits<std::uint32_t>::max());
            if (!n) return std::nullopt;
            return static_cast<std::uint32_t>(*n);
        });
    }
    void operator()(const std::string& key, std::uint64_t& value) {
        Read(key, value, [](std::string_view t) {
            return ParseSnapshotUnsigned(t, std::numeric_limits<std::uint64_t>::max());
        });
    }
    void operator()(const std::string& key, std::string& value) {
        Read(key, value, [](std::string_view t) { return UnquoteSnapshotString(t); });
    }
    void operator()(const std::string& key, MessageList& list) {
        // A count beyond the section's lines cannot be right: refused before anything is kept.
        std::uint64_t count = 0;
        // Each item needs its own line besides the count line, so a count above the section's
        // entry count is refused before the loop runs. For example, 10 entries with a count of
        // 1000 give BadValue. When the count fails, it stays 0 and the list ends empty.
        Read(key, count,
             [&](std::string_view t) { return ParseSnapshotUnsigned(t, section_.entries.size()); });
        list.clear();
        // Stops at the first missing or bad item, leaving the items read until then.
        for (std::uint64_t i = 0; i < count && !error_; ++i) {
            std::string item;
            (*this)(snapshot_fields::Item(key, i), item);
            list.push_back(std::move(item));
        }
    }
    void operator()(const std::string& key, Rgb& colour) {
        Read(key, colour, [](std::string_view t) { return ParseColour(t); });
    }
    void operator()(const std::string& key, HeaderBytes& bytes) {
        Read(key, bytes, [](std::string_view t) -> std::optional<HeaderBytes> {
            const std::optional<std::string> raw = ParseSnapshotHex(t);
            // The hex must decode to exactly the header's length.
            if (!raw || raw->size() != HeaderBytes().size()) return std::nullopt;
            HeaderBytes header{};
            for (std::size_t i = 0; i < header.size(); ++i)
                header[i] = static_cast<std::uint8_t>((*raw)[i]);
            return header;
        });
    }

    // A key that may be missing: value stays empty then.
    template <class T, class Parse>
    void Optional(const std::string& key, std::optional<T>& value, Parse parse) {
        // Reset first, so a value from an earlier read never outlives an absent key. A key that is
        // present but bad is still an error.
        value.reset();
        if (section_.entries.find(key) == section_.entries.end()) return;
        T read{};
        Read(key, read, parse);
        if (!error_) value = read;
    }

    // The line of a key that has been read (0 when it was not found).
    int LineOf(const std::string& key) const {
        // Lets a check made after reading point at the key's line.
        const auto it = section_.entries.find(key);
        return it == section_.entries.end() ? 0 : it->second.line;
    }

    void Fail(int line, SnapshotProblem problem, const std::string& key) {
        // Only the first failure is kept.
        if (!error_) error_ = SnapshotError{line, problem, Subject(key)};
    }

  private:
    std::string Subject(const std::string& key) const { return SnapshotSubject(name_, key); }

    template <class T, class Parse>
    void Read(const std::string& key, T& value, Parse parse) {
        if (error_) return;
        const auto it = section_.entries.find(key);
        // A missing key is reported at the line of its section.
        if (it == section_.entries.end())
            return Fail(section_.line, SnapshotProblem::MissingKey, key);
        // Marks the entry as read; UnusedEntries warns about every entry of a known section that
        // is left unmarked.
        it->second.used = true;
        const auto parsed = parse(it->second.value);
        if (!parsed) return Fail(it->second.line, SnapshotProblem::BadValue, key);
        value = *parsed;
    }

    std::string_view name_;
    const SnapshotSection& section_;
    std::optional<SnapshotError>& error_;
};

template <class V, class Info>
void VisitInfo(V& v, Info& info) {
    // Shared by writer and reader, so both use the same keys; ClockHours is handled apart because
    // it may be missing.
    v("Version", info.Version);
    v("Operator", info.Operator);
    v("Saved", info.Saved);
    v("RunFile", info.RunFile);
    v("RunFileSize", info.RunFileSize);
    v("RunFileTailHash", info.RunFileTailHash);
}

// Reads one section with visit(reader); a missing section is a refusal.
template <class Visit>
void ReadSection(const SnapshotDocument& document, std::string_view name,
                 std::optional<SnapshotError>& error, Visit visit) {
    // Once any problem is set, later sections are not read, so only the first problem is reported.
    if (error) return;
    const auto it = document.sections.find(name);
    if (it == document.sections.end()) {
        error = SnapshotError{0, SnapshotProblem::MissingSection, SnapshotSubject(name)};
        return;
    }
    FieldReader reader(name, it->second, error);
    visit(reader);
}

std::vector<SnapshotWarning> UnusedEntries(const SnapshotDocument& document) {
    std::vector<SnapshotWarning> warnings;
    for (const auto& [name, section] : document.sections) {
        bool known = false;
        // An unknown section is warned once at its own line, without listing its keys.
        for (const std::string_view s : kSections) known = known || s == name;
        if (!known) {
            warnings.push_back({section.line, SnapshotSubject(name)});
            continue;
        }
        for (const auto& [key, entry] : section.entries)
            if (!entry.used) warnings.push_back({entry.line, SnapshotSubject(name, key)});
    }
    return warnings;
}

}  // namespace

// The sections are written in the same order in which ReadSessionSnapshot reads them.
std::string WriteSessionSnapshot(const SessionSnapshot& s) {
    SnapshotTextWriter out;
    FieldWriter fields(out);
    out.Comment("atomsim snapshot: a console session to be resumed (docs/snapshots.md)");
    out.Section(kInfoSection);
    VisitInfo(fields, s.Info);
    // Written only when set, matching the reader's Optional, which accepts its absence.
    if (s.Info.ClockHours) out.Put(kClockHoursKey, std::to_string(*s.Info.ClockHours));
    out.Section(kRunSection);
    VisitRunControl(fields, s.Run);
    out.Section(kPanelSection);
    VisitPanel(fields, s.Panel);
    out.Section(kPlantSection);
    VisitPlantState(fields, "", s.Model.Plant);
    out.Section(kTargetSection);
    VisitTarget(fields, s.Model.Target);
    out.Section(kModelSection);
    VisitModelGlobals(fields, s.Model);
    return out.Text();
}

SnapshotRead ReadSessionSnapshot(std::istream& in) {
    SnapshotRead result;
    SnapshotDocument document;
    // A text parse error is kept, and every ReadSection below then does nothing.
    std::optional<SnapshotError> error = ParseSnapshotText(in, document);

    // The version first: a later format may have other keys, and is refused as such.
    auto snapshot = std::make_unique<SessionSnapshot>();
    ReadSection(document, kInfoSection, error, [&](FieldReader& reader) {
        // Version is read and compared before the other info keys; with a mismatch set as the
        // error, the reads in VisitInfo return at once.
        reader("Version", snapshot->Info.Version);
        if (snapshot->Info.Version != kSnapshotVersion)
            error = SnapshotError{reader.LineOf("Version"), SnapshotProblem::Version,
                                  std::to_string(snapshot->Info.Version)};
        VisitInfo(reader, snapshot->Info);
        reader.Optional(
            std::string(kClockHoursKey), snapshot->Info.ClockHours,
            [](std::string_view t) { return ParseSnapshotInteger(t, 0, kMaxClockHours); });
    });
    ReadSection(document, kRunSection, error, [&](FieldReader& reader) {
        VisitRunControl(reader, snapshot->Run);
        // The interval must be one of kTickSpeeds. If its read already failed, Fail keeps that
        // earlier error.
        if (!IsTickInterval(snapshot->Run.TickIntervalMs))
            reader.Fail(reader.LineOf("TickIntervalMs"), SnapshotProblem::BadValue,
                        "TickIntervalMs");
    });
    ReadSection(document, kPanelSection, error,
                [&](FieldReader& reader) { VisitPanel(reader, snapshot->Panel); });
    ReadSection(document, kPlantSection, error,
                [&](FieldReader& reader) { VisitPlantState(reader, "", snapshot->Model.Plant); });
    ReadSection(document, kTargetSection, error,
                [&](FieldReader& reader) { VisitTarget(reader, snapshot->Model.Target); });
    ReadSection(document, kModelSection, error,
                [&](FieldReader& reader) { VisitModelGlobals(reader, snapshot->Model); });

    // Ranges are checked only once every section has been read without a problem.
    if (!error) error = CheckRanges(*snapshot, document);
    if (error) {
        result.error = *error;
        return result;
    }
    // Warnings are collected only for a snapshot that is accepted.
    result.warnings = UnusedEntries(document);
    result.snapshot = std::move(*snapshot);
    return result;
}

}  // namespace console
