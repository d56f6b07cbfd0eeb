// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "catalogue.h"
#include "class_grades.h"
#include "curve_chart.h"
#include "grade_export.h"
#include "loaded_run.h"
#include "log_table.h"
#include "output_file.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "run_summary.h"

namespace evalcore {

namespace {

// On a terminal every character is one column wide.
int CharacterCount(std::string_view utf8Text) {
    int count = 0;
    // Counts the bytes that are not UTF-8 continuation bytes, so "ő", which is two bytes, counts
    // as one column.
    for (unsigned char c : utf8Text) count += (c & 0xC0) != 0x80;
    return count;
}

// Loads path; writes a refusal, or what the loader found damaged, to err. False on a refusal.
bool LoadOrReport(LoadedRun& run, const std::string& path, std::ostream& err,
                  const QuantitySet& kept = AllQuantities()) {
    // Both texts can be written: the refusal first, then the note, which is also written for an
    // accepted file.
    const LoadOutcome outcome = run.Load(path, CharacterCount, kept);
    if (!outcome.ok) err << outcome.messageText << '\n';
    if (!outcome.noteText.empty()) err << outcome.noteText << '\n';
    return outcome.ok;
}

// Refuses to write over the run file that is being read.
bool RefuseOutputOverInput(const std::string& input, const std::string& output, std::ostream& err) {
    // True means the message has been written and the caller must stop with exit status 2; false
    // means the paths name different files.
    if (!IsSameFile(input, output)) return false;
    err << "The output " << output << " is the run file itself; choose another file\n";
    return true;
}

// The last point of each quantity in each record: calls row(record, shown) for every record but
// the lead record (the values before any record), shown[q] the point of quantity q the record
// holds last, -1 for none.
template <typename Row>
void ForEachRecord(const RunTable& table, Row row) {
    // next[q] is a cursor into quantity q's points that only moves forward, so each quantity's
    // points must come in ascending record order. With points at records 0, 0 and 2, record 0
    // shows point 1, record 1 shows -1 and record 2 shows point 2.
    std::array<int, kQuantityCount> next{};
    std::array<int, kQuantityCount> shown{};
    for (int record = 0; record < table.RecordCount(); ++record) {
        for (int q = 0; q < kQuantityCount; ++q) {
            shown[q] = -1;
            while (next[q] < table.PointCount(q) && table.Record(q, next[q]) == record) {
                shown[q] = next[q]++;
            }
        }
        // The lead record is still scanned so its points are used up before record 1; only the
        // call for it is skipped.
        if (record == 0 && table.HasLeadRecord()) continue;
        row(record, shown);
    }
}

// The run-file tag of a value line between its ampersands ("&WW& " -> "WW").
std::string_view ShortTagOf(const runfile::ValueTag& tag) {
    const std::string_view name = runfile::ReaderTag(tag.tag);
    // Drops the first and last character: "&WW&" gives "WW".
    return name.substr(1, name.size() - 2);
}

// Writes "time_h" and the short tags, then one row per tick record: its time and, of each
// quantity, the last value the record holds.
void WriteCsvRows(const RunTable& table, std::ostream& out) {
    // The raw form ignores the locale: it always uses commas and '\n', and leaves the time cell
    // empty for a record without hours.
    out << "time_h";
    for (const runfile::ValueTag& tag : runfile::kValueTags) out << ',' << ShortTagOf(tag);
    out << '\n';
    ForEachRecord(table, [&](int record, const std::array<int, kQuantityCount>& shown) {
        if (table.RecordHours(record)) out << runfile::FormatGeneral(table.RecordTime(record));
        for (int q = 0; q < kQuantityCount; ++q) {
            out << ',';
            if (shown[q] >= 0) out << table.ValueText(q, shown[q]);
        }
        out << '\n';
    });
}

// Catalogue numbers of the heading cells of the run, tick, day, hour and minute columns.
constexpr int kMinuteHeading = 1350;
// Kept in step with kTimeTags, so the tag row has its five time cells under these five headings.
constexpr std::array<int, 5> kTimeHeadings = {902, 927, 928, 929, kMinuteHeading};
constexpr std::array<std::string_view, 5> kTimeTags = {"run", "tick", "day", "hour", "minute"};

// The heading of a quantity in record order: its name and, in brackets, its unit.
std::string QuantityHeading(int q) {
    // q is a position in runfile::kValueTags, so the headings follow the same order as the value
    // cells.
    const Quantity* quantity = FindQuantityByTag(runfile::ReaderTag(runfile::kValueTags[q].tag));
    std::string heading = QuantityCaption(*quantity);
    const std::string unit = QuantityUnit(*quantity);
    if (!unit.empty()) heading += " (" + unit + ")";
    return heading;
}

// The spreadsheet form: see WriteQuantitiesCsv.
void WriteCsvTable(const RunTable& table, const CommandLine& command, std::ostream& out) {
    const NumberLocale locale = command.locale;
    // Hungarian output starts with the UTF-8 mark.
    if (locale == NumberLocale::Hungarian) out << kUtf8Mark;
    std::vector<std::string> cells;
    for (int text : kTimeHeadings) cells.push_back(CsvText(CatalogueText(text), locale));
    for (int q = 0; q < kQuantityCount; ++q) cells.push_back(CsvText(QuantityHeading(q), locale));
    out << CsvRow(cells, locale);
    if (command.tags) {
        // The heading cells are reused for the tag row: the five time tags, then the short tag of
        // each quantity.
        cells.assign(kTimeTags.begin(), kTimeTags.end());
        for (const runfile::ValueTag& tag : runfile::kValueTags)
            cells.emplace_back(ShortTagOf(tag));
        out << CsvRow(cells, locale);
    }
    // starts holds the first record of each run; run is the index of the current run, and tick
    // counts records within it from 0.
    const std::vector<int> starts = RunStartRecords(table);
    std::size_t run = 0;
    int tick = 0;
    // Each row is written into one buffer that keeps its room, then to out: a string for every
    // cell of a long run cost many times the writing.
    const char separator = CsvSeparator(locale);
    std::string row;
    // The locale's decimal point in the number text written from start on.
    const auto localise = [&row, locale](std::size_t start) {
        if (locale == NumberLocale::Hungarian)
            std::replace(row.begin() + start, row.end(), '.', ',');
    };
    const auto number = [&row, &localise](std::string_view text) {
        const std::size_t start = row.size();
        row += text;
        localise(start);
    };
    ForEachRecord(table, [&](int record, const std::array<int, kQuantityCount>& shown) {
        // Records arrive in increasing order, so one check per record is enough: a record at
        // starts[1] or later moves to run 2 and sets tick back to 0.
        if (run + 1 < starts.size() && record >= starts[run + 1]) {
            ++run;
            tick = 0;
        }
        row.clear();
        row += std::to_string(run + 1);
        row += separator;
        row += std::to_string(tick++);
        row += separator;
        if (const auto hours = table.RecordHours(record)) {
            const double time = table.RecordTime(record);
            number(runfile::FormatFixed(time / 24, 0, 4));
            row += separator;
            number(runfile::FormatGeneral(*hours));
            row += separator;
            // Minutes are the time beyond *hours times 60, rounded to hundredths: a difference of
            // 0.25 h gives 15.
            number(runfile::FormatGeneral(std::round((time - *hours) * 60 * 100) / 100));
        } else {
            // Records without hours leave the day, hour and minute cells empty but keep their
            // separators, so the columns stay aligned.
            row += separator;
            row += separator;
        }
        for (int q = 0; q < kQuantityCount; ++q) {
            row += separator;
            // A quantity with no point in this record leaves its cell empty; its separator is
            // already written, so the columns stay aligned.
            if (shown[q] < 0) continue;
            const std::size_t start = row.size();
            table.AppendValueText(q, shown[q], row);
            localise(start);
        }
        // Rows end with CR LF here, unlike the raw form's single newline.
        row += "\r\n";
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    });
}

void WriteQuantities(const RunTable& table, const CommandLine& command, std::ostream& out) {
    // --raw takes priority, so --tags and the locale have no effect on the raw form.
    if (command.raw) {
        WriteCsvRows(table, out);
    } else {
        WriteCsvTable(table, command, out);
    }
}

// Writes through write(stream) to out, or to command.outPath when given. 0, or 2 after the
// reason.
int WriteOutput(const CommandLine& command, std::ostream& out, std::ostream& err,
                const std::function<void(std::ostream&)>& write) {
    // Without -o, write goes straight to out and the result is 0; any write failure shows only
    // through that stream.
    if (command.outPath.empty()) {
        write(out);
        return 0;
    }
    // The callback reports success through the flush of the stream laid over the device; a
    // non-empty returned text is the failure.
    const std::string failure = WriteOutputFile(command.outPath, [&write](QIODevice& device) {
        DeviceStreamBuf buffer(device);
        std::ostream file(&buffer);
        write(file);
        return static_cast<bool>(file.flush());
    });
    if (failure.empty()) return 0;
    err << "Cannot write " << command.outPath << ": " << failure << '\n';
    return 2;
}

std::optional<QSize> ParseSize(const std::string& text) {
    // Splits at the first 'x'; both sides must parse as integers from 1 to 10000. "427x273" is
    // accepted, while "0x5", "427X273" and "20000x1" give nothing.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = runfile::ParseInteger(std::string_view(text).substr(0, x));
    const auto height = runfile::ParseInteger(std::string_view(text).substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > 10000 || *height > 10000) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(*width), static_cast<int>(*height));
}

CommandLine Error(std::string message) {
    CommandLine command;
    command.mode = CommandLine::Mode::Error;
    command.error = std::move(message);
    return command;
}

}  // namespace

std::string UsageText() {
    // The quantity count is inserted from kQuantityCount, so the text matches the number of CSV
    // columns.
    return "Usage:\n"
           "  atomeval [FILE]                         open the window, loading FILE if given\n"
           "  atomeval --csv FILE [-o OUT.csv] [--locale hu|c] [--tags] [--raw]\n"
           "                                          write the " +
           std::to_string(kQuantityCount) +
           " quantities as CSV, to OUT.csv\n"
           "                                          if given, else to the standard output;\n"
           "                                          hu: ';' and ',', c (or en): ',' and '.';\n"
           "                                          default: the interface language's\n"
           "                                          --tags adds a row of the tags, --raw\n"
           "                                          writes the plain form (time_h and tags)\n"
           "  atomeval --png TAG FILE OUT.png [--size WxH] [--compare FILE2]\n"
           "                                          draw one curve picture (default 427x273),\n"
           "                                          with FILE2's curve beside it if given\n"
           "  atomeval --log FILE                     write the log and score table\n"
           "  atomeval --grade FILE|FOLDER... [--format csv|html] [--locale hu|c] [-o OUT]\n"
           "                                          one row per run of the files (a folder:\n"
           "                                          its .dat files), best score first\n"
           "  atomeval --help | --version\n"
           "TAG is the quantity's tag without its ampersands: Co, Bo, WW, SV1, HAT ...\n"
           "Output files appear only when complete and never replace the run file itself.\n"
           "Exit status: 0 on success, 2 when the file is refused (--grade: every file) or the\n"
           "output cannot be written.\n";
}

QFont DefaultChartFont() {
    return QFont(QStringLiteral("Arial"), 8);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    using Mode = CommandLine::Mode;
    CommandLine command;
    // The locale starts from the interface language, and --locale overrides it. With no arguments
    // the command keeps its default mode and has no file.
    command.locale = NumberLocaleOf(CurrentLanguage());
    if (args.empty()) return command;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        command.mode = Mode::Help;
    } else if (first == "--version") {
        command.mode = Mode::Version;
    } else if (first == "--log") {
        if (args.size() != 2) return Error("--log needs exactly one run file");
        command.mode = Mode::Log;
        command.file = args[1];
    } else if (first == "--csv" || first == "--grade") {
        const bool grade = first == "--grade";
        std::vector<std::string> positional;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "-o") {
                // A second -o, a missing value or an empty value is an error.
                if (i + 1 == args.size() || !command.outPath.empty() || args[i + 1].empty()) {
                    return Error("-o needs one output file");
                }
                command.outPath = args[++i];
            } else if (args[i] == "--locale") {
                const auto locale =
                    i + 1 < args.size() ? ParseNumberLocale(args[i + 1]) : std::nullopt;
                if (!locale) return Error("--locale needs hu or c");
                command.locale = *locale;
                ++i;
            } else if (grade && args[i] == "--format") {
                if (i + 1 == args.size() || (args[i + 1] != "csv" && args[i + 1] != "html")) {
                    return Error("--format needs csv or html");
                }
                command.format =
                    args[++i] == "html" ? CommandLine::Format::Html : CommandLine::Format::Csv;
            } else if (!grade && args[i] == "--tags") {
                command.tags = true;
            } else if (!grade && args[i] == "--raw") {
                command.raw = true;
            } else if (args[i].size() > 1 && args[i][0] == '-') {
                return Error("unknown option " + args[i] + " for " + first);
            } else {
                positional.push_back(args[i]);
            }
        }
        // For --grade every positional argument is a file or folder, expanded later by
        // GradeInputs; -o, --locale and --format are already parsed.
        if (grade) {
            if (positional.empty()) return Error("--grade needs run files or folders");
            command.mode = Mode::Grade;
            command.gradeInputs = positional;
            return command;
        }
        if (positional.size() != 1) return Error("--csv needs exactly one run file");
        command.mode = Mode::Csv;
        command.file = positional[0];
    } else if (first == "--png") {
        std::vector<std::string> positional;
        // --png accepts no other options: anything else, dashes included, is positional, and the
        // count check below rejects extras.
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--size") {
                if (i + 1 == args.size()) return Error("--size needs WxH");
                const auto size = ParseSize(args[++i]);
                if (!size) return Error("--size needs WxH, e.g. 427x273: " + args[i]);
                command.size = *size;
            } else if (args[i] == "--compare") {
                if (i + 1 == args.size() || !command.compareFile.empty() || args[i + 1].empty()) {
                    return Error("--compare needs one run file");
                }
                command.compareFile = args[++i];
            } else {
                positional.push_back(args[i]);
            }
        }
        if (positional.size() != 3) return Error("--png needs TAG FILE OUT.png");
        command.mode = Mode::Png;
        command.tag = positional[0];
        command.file = positional[1];
        command.outPath = positional[2];
    } else if (first.size() > 1 && first[0] == '-') {
        return Error("unknown option " + first);
    } else {
        // A plain first argument is the one file to open in the window.
        if (args.size() != 1) return Error("only one run file can be opened at start");
        command.file = first;
    }
    return command;
}

int WriteQuantitiesCsv(const CommandLine& command, std::ostream& out, std::ostream& err) {
    // The output is checked against the input before loading, so nothing is read when they are the
    // same file.
    if (!command.outPath.empty() && RefuseOutputOverInput(command.file, command.outPath, err)) {
        return 2;
    }
    LoadedRun run;
    if (!LoadOrReport(run, command.file, err)) return 2;
    return WriteOutput(command, out, err, [&](std::ostream& stream) {
        WriteQuantities(*run.Table(), command, stream);
    });
}

int WriteClassGrades(const CommandLine& command, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> paths = GradeInputs(command.gradeInputs);
    if (!command.outPath.empty()) {
        // Every input is checked before any file is graded.
        for (const std::string& path : paths) {
            if (RefuseOutputOverInput(path, command.outPath, err)) return 2;
        }
    }
    const ClassGrades grades = GradeFiles(paths);
    // Notes are written to err before refusals, each on its own line.
    for (const std::string& note : grades.notes) err << note << '\n';
    for (const RefusedFile& file : grades.refused) err << file.path << ": " << file.reason << '\n';
    // Exit 2 when no run was graded: every file refused, files without runs, or no paths at all.
    // Only the last case gets its own message.
    if (grades.rows.empty()) {
        if (paths.empty()) err << "No run files (*.dat) to grade\n";
        return 2;
    }
    return WriteOutput(command, out, err, [&](std::ostream& stream) {
        if (command.format == CommandLine::Format::Html) {
            WriteGradesHtml(grades, command.locale, stream);
        } else {
            WriteGradesCsv(grades, command.locale, stream);
        }
    });
}

// Kept arguments are returned unchanged and in their original order.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args) {
    // Qt's own options: those followed by a value, then those standing alone.
    static const std::vector<std::string> kWithValue = {
        "-platform",     "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
        "-qwindowicon",  "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
        "-display",      "-geometry",           "-title",         "-name",   "-visual",
        "-qmljsdebugger"};
    static const std::vector<std::string> kAlone = {"-reverse", "-widgetcount", "-nograb",
                                                    "-dograb",  "-sync",        "-nocursor"};
    const auto known = [](const std::vector<std::string>& list, const std::string& arg) {
        return std::find(list.begin(), list.end(), arg) != list.end();
    };
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        // "--style" is matched as "-style"; a bare "--" is kept.
        if (option.starts_with("--") && option.size() > 2) option.erase(0, 1);
        // "-style=fusion" gives the name "-style" with its value inline, so nothing more is
        // skipped.
        const std::string name = option.substr(0, option.find('='));
        if (known(kWithValue, name)) {
            // When the value is in the next argument, that argument is skipped too; at the last
            // argument the skip just ends the loop.
            if (name == option) ++i;  // the value is the next argument
            continue;
        }
        // Lone options must match whole, so "-reverse=1" is kept.
        if (known(kAlone, option)) continue;
        rest.push_back(args[i]);
    }
    return rest;
}

int WriteLogTable(const std::string& path, std::ostream& out, std::ostream& err) {
    LoadedRun run;
    if (!LoadOrReport(run, path, err)) return 2;
    LogTable table;
    table.Fill(run.Table().get());
    // Writes rows 0 to LastFilledRow inclusive, two tab-separated cells each. VisibleText turns
    // tabs and newlines inside a cell into pictures, so each row stays on one line.
    for (int row = 0; row <= table.LastFilledRow(); ++row) {
        out << VisibleText(table.Cell(row, 0)) << '\t' << VisibleText(table.Cell(row, 1)) << '\n';
    }
    // After a successful load the result is 0; write failures on out are detected by
    // RunCommandLine.
    return 0;
}

int WriteCurvePicture(const CommandLine& command, std::ostream& err) {
    const Quantity* quantity = FindQuantityByShortTag(command.tag);
    if (quantity == nullptr) {
        // An unknown tag lists every known short tag and stops with 2 before any file is read.
        err << "Unknown quantity tag \"" << command.tag << "\"; known tags:";
        for (const Quantity& known : kQuantities) err << ' ' << ShortTag(known);
        err << '\n';
        return 2;
    }
    // Both the run file and the comparison file are checked against the output before either is
    // loaded.
    if (RefuseOutputOverInput(command.file, command.outPath, err)) return 2;
    if (!command.compareFile.empty() &&
        RefuseOutputOverInput(command.compareFile, command.outPath, err)) {
        return 2;
    }
    // The points of the one quantity drawn.
    QuantitySet kept;
    // Only the drawn quantity's points are kept, for both files.
    kept.set(static_cast<std::size_t>(RunTable::QuantityIndex(quantity->tag)));
    LoadedRun run;
    if (!LoadOrReport(run, command.file, err, kept)) return 2;
    LoadedRun comparison;
    if (!command.compareFile.empty() && !LoadOrReport(comparison, command.compareFile, err, kept)) {
        return 2;
    }
    CurveChart chart;
    chart.LoadCurve(run.Table(), quantity->tag, QuantityTitle(*quantity, run.StudentName()),
                    quantity->reference);
    // Without --compare the comparison run is never loaded, and its table is passed as it is.
    chart.SetComparison(comparison.Table());
    QImage image;
    chart.DrawCurve(image, command.size, DefaultChartFont());
    const std::string failure = WriteOutputFile(
        command.outPath, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
    if (failure.empty()) return 0;
    err << "Cannot write " << command.outPath << ": " << failure << '\n';
    return 2;
}

namespace {

int RunMode(const CommandLine& command, std::ostream& out, std::ostream& err) {
    using Mode = CommandLine::Mode;
    switch (command.mode) {
        case Mode::Help:
            out << UsageText();
            return 0;
        case Mode::Version:
            out << kVersionText << '\n';
            return 0;
        case Mode::Csv:
            return WriteQuantitiesCsv(command, out, err);
        case Mode::Log:
            return WriteLogTable(command.file, out, err);
        case Mode::Grade:
            return WriteClassGrades(command, out, err);
        case Mode::Png:
            return WriteCurvePicture(command, err);
        case Mode::Error:
            err << command.error << '\n' << UsageText();
            return 2;
        case Mode::Gui:
            // Gui, and any value outside the listed ones, gives 2: the window is not started here.
            break;
    }
    return 2;
}

}  // namespace

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err) {
    // Writes to out go through a buffer that records failures, while err is used as it is.
    CheckedStreamBuf checked(out.rdbuf());
    std::ostream checkedOut(&checked);
    const int code = RunMode(command, checkedOut, err);
    // Flushing first means a failure in the last buffered bytes is seen by the check.
    checkedOut.flush();
    // A non-zero code is returned unchanged; only a successful mode whose output failed to write
    // becomes 2.
    if (code != 0 || !checked.Failed()) return code;
    err << "Cannot write the output: " << checked.Error() << '\n';
    return 2;
}

std::string VisibleText(std::string_view utf8Text) {
    std::string visible;
    visible.reserve(utf8Text.size());
    // Bytes from 0x20 up, except 0x7F, are copied unchanged, so multi-byte UTF-8 sequences pass
    // through intact.
    for (const char c : utf8Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            visible += c;
            continue;
        }
        // U+2400 + byte, or U+2421 for DEL, in UTF-8: E2 90 80+n.
        const unsigned picture = byte == 0x7F ? 0x21 : byte;
        visible += '\xE2';
        visible += static_cast<char>(0x90);
        visible += static_cast<char>(0x80 + picture);
    }
    return visible;
}

}  // namespace evalcore
