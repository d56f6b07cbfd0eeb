#include "command_line.h"

#include <QImage>
#include <QString>
#include <array>
#include <optional>

#include "curve_chart.h"
#include "loaded_run.h"
#include "log_table.h"
#include "quantity_table.h"
#include "run_file_format.h"

namespace evalcore {

namespace {

// On a terminal every character is one column wide.
int CharacterCount(std::string_view utf8Text) {
    int count = 0;
    for (unsigned char c : utf8Text) count += (c & 0xC0) != 0x80;
    return count;
}

// Loads path; on a refusal writes its text to err and returns false.
bool LoadOrReport(LoadedRun& run, const std::string& path, std::ostream& err) {
    const LoadOutcome outcome = run.Load(path, CharacterCount);
    if (!outcome.ok) err << outcome.messageText << '\n';
    return outcome.ok;
}

std::optional<QSize> ParseSize(const std::string& text) {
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
    return "Usage:\n"
           "  atomeval [FILE]                         open the window, loading FILE if given\n"
           "  atomeval --csv FILE                     write the 28 quantities as CSV\n"
           "  atomeval --png TAG FILE OUT.png [--size WxH]\n"
           "                                          draw one curve picture (default 427x273)\n"
           "  atomeval --log FILE                     write the log and score table\n"
           "  atomeval --help | --version\n"
           "TAG is the quantity's tag without its ampersands: Co, Bo, WW, SV1, HAT ...\n";
}

QFont DefaultChartFont() {
    return QFont(QStringLiteral("Arial"), 8);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    using Mode = CommandLine::Mode;
    CommandLine command;
    if (args.empty()) return command;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        command.mode = Mode::Help;
    } else if (first == "--version") {
        command.mode = Mode::Version;
    } else if (first == "--csv" || first == "--log") {
        if (args.size() != 2) return Error(first + " needs exactly one run file");
        command.mode = first == "--csv" ? Mode::Csv : Mode::Log;
        command.file = args[1];
    } else if (first == "--png") {
        std::vector<std::string> positional;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--size") {
                if (i + 1 == args.size()) return Error("--size needs WxH");
                const auto size = ParseSize(args[++i]);
                if (!size) return Error("--size needs WxH, e.g. 427x273: " + args[i]);
                command.size = *size;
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
        if (args.size() != 1) return Error("only one run file can be opened at start");
        command.file = first;
    }
    return command;
}

int WriteQuantitiesCsv(const std::string& path, std::ostream& out, std::ostream& err) {
    LoadedRun run;
    if (!LoadOrReport(run, path, err)) return 2;
    constexpr std::size_t kCount = runfile::kValueTags.size();
    std::array<std::string_view, kCount> tags;
    out << "time_h";
    for (std::size_t i = 0; i < kCount; ++i) {
        tags[i] = runfile::ReaderTag(runfile::kValueTags[i].tag);
        out << ',' << tags[i].substr(1, tags[i].size() - 2);
    }
    out << '\n';

    std::optional<double> tickHours;
    std::array<std::string, kCount> values;
    const auto writeTick = [&] {
        if (!tickHours) return;
        out << runfile::FormatGeneral(*tickHours);
        for (auto& value : values) {
            out << ',' << value;
            value.clear();
        }
        out << '\n';
    };
    runfile::RunFileReader& reader = *run.Reader();
    reader.Rewind();
    std::string line;
    while (reader.NextLine(line)) {
        if (runfile::HasTag(line, runfile::kTimeTag)) {
            if (const auto tick = runfile::ParseTimeLine(line)) {
                writeTick();
                tickHours = tick->Hours();
            }
            continue;
        }
        for (std::size_t i = 0; i < kCount; ++i) {
            if (!runfile::HasTag(line, tags[i])) continue;
            std::string_view text = runfile::FieldAfterTag(line, tags[i].size());
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            const auto value = runfile::ParseReal(text);
            if (value && std::isfinite(*value)) values[i] = std::string(text);
            break;
        }
    }
    writeTick();
    return 0;
}

int WriteLogTable(const std::string& path, std::ostream& out, std::ostream& err) {
    LoadedRun run;
    if (!LoadOrReport(run, path, err)) return 2;
    LogTable table;
    table.Fill(run.Reader());
    for (int row = 0; row <= table.LastFilledRow(); ++row) {
        out << table.Cell(row, 0) << '\t' << table.Cell(row, 1) << '\n';
    }
    return 0;
}

int WriteCurvePicture(const CommandLine& command, std::ostream& err) {
    const Quantity* quantity = FindQuantityByShortTag(command.tag);
    if (quantity == nullptr) {
        err << "Unknown quantity tag \"" << command.tag << "\"; known tags:";
        for (const Quantity& known : kQuantities) err << ' ' << ShortTag(known);
        err << '\n';
        return 2;
    }
    LoadedRun run;
    if (!LoadOrReport(run, command.file, err)) return 2;
    CurveChart chart;
    chart.LoadCurve(run.Reader(), quantity->tag, QuantityTitle(*quantity, run.StudentName()),
                    quantity->reference);
    QImage image;
    chart.DrawCurve(image, command.size, DefaultChartFont());
    if (!image.save(QString::fromStdString(command.outPath), "PNG")) {
        err << "Cannot write " << command.outPath << '\n';
        return 2;
    }
    return 0;
}

int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err) {
    using Mode = CommandLine::Mode;
    switch (command.mode) {
        case Mode::Help:
            out << UsageText();
            return 0;
        case Mode::Version:
            out << kVersionText << '\n';
            return 0;
        case Mode::Csv:
            return WriteQuantitiesCsv(command.file, out, err);
        case Mode::Log:
            return WriteLogTable(command.file, out, err);
        case Mode::Png:
            return WriteCurvePicture(command, err);
        case Mode::Error:
            err << command.error << '\n' << UsageText();
            return 2;
        case Mode::Gui:
            break;
    }
    return 2;
}

}  // namespace evalcore
