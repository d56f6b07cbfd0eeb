// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a scenario file: one command per line, blank and '#' lines skipped.
#include <algorithm>
#include <charconv>
#include <exception>
#include <istream>
#include <streambuf>
#include <utility>

#include "console_core.h"
#include "number_text.h"
#include "scenario_runner.h"
#include "text_fields.h"

namespace console {

namespace {

// A count of 1 or more in plain decimal.
std::optional<int> ParseCount(const std::string& word) {
    // The whole word must be plain decimal: from_chars stops at any other character, so "12x"
    // leaves rest at 'x' and is refused. A sign, an empty word or an int overflow also fails. "-3"
    // and "0" parse but fall below 1, and "007" passes as 7. The cap keeps counts at one thousand
    // million at most.
    constexpr int kMaximum = 1000000000;
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [rest, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || rest != end || value < 1 || value > kMaximum) return std::nullopt;
    return value;
}

// Only the exact lowercase words match, so "On" or "ON" is refused like any other text.
std::optional<bool> ParseOnOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

std::optional<bool> ParseYesNo(const std::string& word) {
    if (word == "yes") return true;
    if (word == "no") return false;
    return std::nullopt;
}

// A tick interval of kTickSpeeds in seconds, with '.' or ',' as decimal point: 0.25, 0.5, 1, 2
// or 5.
std::optional<int> ParseSpeed(std::string word) {
    // Turns a decimal comma into a point, so "0,5" reads the same as "0.5".
    std::replace(word.begin(), word.end(), ',', '.');
    double seconds = 0;
    const char* end = word.data() + word.size();
    const auto [rest, error] = numbertext::Parse(word.data(), end, seconds);
    // The slowest interval is computed from kTickSpeeds at compile time, so adding a speed there
    // widens the accepted range without a change here.
    constexpr double kSlowest =
        std::max_element(kTickSpeeds.begin(), kTickSpeeds.end(),
                         [](const TickSpeed& a, const TickSpeed& b) { return a.ms < b.ms; })
            ->ms;
    // The range is checked before the int cast, so a huge or negative number never reaches the
    // conversion. A NaN also fails here, because it is never greater than 0.
    if (error != std::errc() || rest != end || !(seconds > 0 && seconds * 1000 <= kSlowest))
        return std::nullopt;
    // Rounds to the nearest millisecond, and the equality test then accepts only values that were
    // exact. "0.25" gives 250 and passes, "0.50" gives 500 and passes, but "0.2501" gives 250.1,
    // rounds to 250 and is refused because 250 ≠ 250.1.
    const int ms = static_cast<int>(seconds * 1000 + 0.5);
    if (!IsTickInterval(ms) || ms != seconds * 1000) return std::nullopt;
    return ms;
}

// The speeds offered, in seconds: "0.25, 0.5, 1, 2, 5".
std::string SpeedsInSeconds() {
    std::string text;
    for (const TickSpeed& speed : kTickSpeeds) {
        // The separator goes before every entry except the first, in kTickSpeeds order, fastest
        // first.
        if (!text.empty()) text += ", ";
        text += numbertext::Shortest(speed.ms / 1000.0);
    }
    return text;
}

// The text after the verb, without the blanks around it.
std::string Argument(const std::string& trimmed, const std::string& verb) {
    // The caller passes a line that begins with the verb. Dropping verb.size() bytes and then the
    // outer blanks keeps the inner blanks, so a file name with spaces stays whole. An argument
    // made only of blanks gives an empty text, which callers report as missing.
    std::string text = trimmed.substr(verb.size());
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> KeyCode(const std::string& name) {
    // Key names are case-sensitive.
    if (name == "Esc") return kVkEscape;
    if (name == "PgUp") return kVkPageUp;
    if (name == "PgDown") return kVkPageDown;
    if (name == "End") return kVkEnd;
    if (name == "Home") return kVkHome;
    // "F1" to "F12": the '0' check refuses "F01", ParseCount refuses "F0" and "F+1", and the bound
    // refuses "F13". For example, "F5" gives kVkF1 + 4.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const std::optional<int> n = ParseCount(name.substr(1));
        if (n && *n <= 12 && name[1] != '0') return kVkF1 + *n - 1;
    }
    return std::nullopt;
}

// Fills command from its words; returns an error text, empty when the line is well formed.
std::string ParseWords(const std::vector<std::string>& w, const std::string& trimmed,
                       ScenarioCommand& c) {
    using K = ScenarioCommandKind;
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    // Sets the kind before reporting an extra argument, so each no-argument verb is one line here.
    auto noArguments = [&](K kind) -> std::string {
        c.kind = kind;
        return args == 0 ? "" : "'" + verb + "' takes no argument";
    };
    if (verb == "name") {
        c.kind = K::Name;
        // Five bytes are "name" and the one character after it; the rest is kept verbatim, with
        // any further blanks. "name Run 1" gives "Run 1", and a bare "name" gives an empty text
        // without an error.
        c.text = trimmed.size() > 5 ? trimmed.substr(5) : std::string();
        return "";
    }
    if (verb == "test") {
        c.kind = K::Test;
        const std::optional<bool> flag = args == 1 ? ParseOnOff(w[1]) : std::nullopt;
        if (!flag) return "expected 'test on' or 'test off'";
        c.flag = *flag;
        return "";
    }
    if (verb == "timestep") {
        c.kind = K::TimeStep;
        if (args != 3) return "expected 'timestep D H M'";
        // The three words are kept as texts, without any check here.
        c.words.assign(w.begin() + 1, w.end());
        return "";
    }
    if (verb == "level") {
        c.kind = K::Level;
        if (args != 1 || (w[1] != "0" && w[1] != "1" && w[1] != "2"))
            return "expected 'level 0', 'level 1' or 'level 2'";
        // The check above allows only the single digits 0 to 2, so subtracting '0' gives the
        // level.
        c.number = w[1][0] - '0';
        return "";
    }
    if (verb == "fine") {
        c.kind = K::Fine;
        // When there are not exactly two arguments, flag stays empty and the || stops before w[1]
        // is read, so "fine" with no argument never indexes past w.
        const std::optional<bool> flag = args == 2 ? ParseOnOff(w[2]) : std::nullopt;
        if (!flag || w[1].size() != 1 || w[1][0] < '1' || w[1][0] > '4')
            return "expected 'fine I on' or 'fine I off' with I from 1 to 4";
        c.number = w[1][0] - '0';
        c.flag = *flag;
        return "";
    }
    if (verb == "start") return noArguments(K::Start);
    if (verb == "continue") return noArguments(K::Continue);
    if (verb == "stop") return noArguments(K::Stop);
    if (verb == "tick") {
        c.kind = K::Tick;
        // Without a count the command keeps its default count of 1.
        if (args > 1) return "expected 'tick' or 'tick N'";
        if (args == 1) {
            const std::optional<int> n = ParseCount(w[1]);
            if (!n) return "tick count must be a whole number from 1";
            c.count = *n;
        }
        return "";
    }
    if (verb == "key") {
        c.kind = K::Key;
        if (args < 1 || args > 2) return "expected 'key NAME' or 'key NAME N'";
        const std::optional<int> code = KeyCode(w[1]);
        if (!code) return "unknown key '" + w[1] + "' (Esc, PgUp, PgDown, End, Home, F1 ... F12)";
        c.number = *code;
        if (args == 2) {
            const std::optional<int> n = ParseCount(w[2]);
            // The repeat is capped because the runner calls FormKeyDown once per count.
            if (!n || *n > kMaxKeyRepeat)
                return "key count must be a whole number from 1 to " +
                       std::to_string(kMaxKeyRepeat);
            c.count = *n;
        }
        return "";
    }
    if (verb == "end") {
        c.kind = K::End;
        if (args < 1 || args > 2) return "expected 'end A' or 'end A B' with yes or no";
        // Answers are kept in the order written; the runner uses them from the front, one per
        // question.
        for (std::size_t i = 1; i < w.size(); ++i) {
            const std::optional<bool> answer = ParseYesNo(w[i]);
            if (!answer) return "answer '" + w[i] + "' is neither yes nor no";
            c.answers.push_back(*answer);
        }
        return "";
    }
    if (verb == "save" || verb == "load") {
        c.kind = verb == "save" ? K::Save : K::Load;
        // The file name is taken with Argument, not from w, so blanks inside it are kept.
        c.text = Argument(trimmed, verb);
        return c.text.empty() ? "expected '" + verb + " FILE'" : "";
    }
    if (verb == "exercise") {
        c.kind = K::Exercise;
        c.text = Argument(trimmed, verb);
        return c.text.empty() ? "expected 'exercise FILE'" : "";
    }
    if (verb == "speed") {
        c.kind = K::Speed;
        // Exactly one word is accepted; "speed 0,5" works through ParseSpeed's comma handling.
        const std::optional<int> ms = args == 1 ? ParseSpeed(w[1]) : std::nullopt;
        if (!ms) return "expected 'speed S' with S one of " + SpeedsInSeconds() + " (seconds)";
        c.number = *ms;
        return "";
    }
    // Verbs are case-sensitive, so "Start" ends up here.
    return "unknown command '" + verb + "'";
}

}  // namespace

// The 64 KiB buffer is allocated once and reused by every Refill.
ScenarioReader::ScenarioReader(std::istream& in) : in_(in), buffer_(64 * 1024) {}

// Takes what the stream holds buffered (up to the buffer's size), asking it for more only when it
// holds nothing. Reading through the stream buffer keeps the bytes that came before a read error,
// which the stream buffer reports by throwing.
bool ScenarioReader::Refill() {
    using Traits = std::streambuf::traits_type;
    // Resetting first means that a false return leaves pos_ == size_, so ReadLine sees nothing
    // left.
    pos_ = 0;
    size_ = 0;
    std::streambuf* source = in_.rdbuf();
    if (ended_ || source == nullptr) return false;
    try {
        // sgetc looks at the next byte without taking it, so only the end of the input, and not an
        // empty buffer, ends the reading.
        if (Traits::eq_int_type(source->sgetc(), Traits::eof())) {
            ended_ = true;
            return false;
        }
        // in_avail is 0 or -1 when nothing is buffered, and clamping to 1 makes sgetn still ask
        // the source. For example, 100 buffered bytes read 100, 1,000,000 read 65,536 and -1 reads
        // 1.
        const auto wanted = std::clamp<std::streamsize>(
            source->in_avail(), 1, static_cast<std::streamsize>(buffer_.size()));
        size_ = static_cast<std::size_t>(source->sgetn(buffer_.data(), wanted));
    } catch (const std::exception&) {
        ended_ = true;
        readError_ = true;
    }
    return size_ > 0;
}

ScenarioReader::LineRead ScenarioReader::ReadLine() {
    line_.clear();
    bool any = false;
    for (;;) {
        // A read error outranks a partial line, so bytes of an unfinished last line are dropped
        // then. At a clean end, a last line without a line end still counts when any bytes were
        // taken.
        if (pos_ == size_ && !Refill()) {
            if (readError_) return LineRead::Error;
            return any ? LineRead::Line : LineRead::End;
        }
        // afterCr_ survives refills and calls, so a CR LF split across two buffers is still one
        // line end and not an extra empty line.
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(pos_);
        const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(size_);
        const auto stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(stop - begin);
        if (!skipping_) {
            any = true;
            // line_ grows across refills, so room is what is left of the limit. For example, with
            // 1,048,000 bytes kept and 1,000 more in this chunk, room is 576: 576 are kept and
            // TooLong is returned. A line of exactly the limit fits.
            const std::size_t room = kMaxScenarioLineBytes - line_.size();
            if (length > room) {
                line_.append(begin, begin + static_cast<std::ptrdiff_t>(room));
                pos_ += room;
                skipping_ = true;  // the rest of this line is skipped at the next call
                return LineRead::TooLong;
            }
            line_.append(begin, stop);
        }
        // While skipping, the bytes are passed over without being kept.
        pos_ += length;
        // With no line end in this chunk, the line goes on in the next refill.
        if (stop == end) continue;
        afterCr_ = *stop == '\r';
        ++pos_;
        if (!skipping_) return LineRead::Line;
        skipping_ = false;  // the end of the long line: the next line starts here
    }
}

std::optional<ScenarioCommand> ScenarioReader::Next() {
    for (;;) {
        const LineRead read = ReadLine();
        if (read == LineRead::End || failed_) return std::nullopt;
        ScenarioCommand c;
        // Every physical line is counted, including blank, comment, too-long and unreadable ones.
        // The skipped tail of a long line is consumed inside the following ReadLine, so it adds no
        // number.
        c.line = ++lineNumber_;
        if (read == LineRead::Error) {
            failed_ = true;
            c.error = "the scenario file cannot be read from here on";
            return c;
        }
        if (read == LineRead::TooLong) {
            // Only the first 60 bytes of a too-long line are kept for reports.
            c.source = line_.substr(0, 60) + " ...";
            c.error = "line longer than " + std::to_string(kMaxScenarioLineBytes) + " bytes";
            return c;
        }
        std::string& line = line_;
        if (c.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        // These lines return nothing, and the loop reads on; a '#' after leading blanks is also a
        // comment.
        if (first == line.size() || line[first] == '#') continue;
        c.source = line;
        const std::string trimmed = line.substr(first);
        std::string error = ParseWords(SplitWords(trimmed), trimmed, c);
        if (!error.empty()) {
            // Whatever ParseWords already filled in stays, but the kind becomes Invalid, so the
            // runner stops at this line.
            c.kind = ScenarioCommandKind::Invalid;
            c.error = std::move(error);
        }
        return c;
    }
}

std::vector<ScenarioCommand> ParseScenario(std::istream& in) {
    ScenarioReader reader(in);
    std::vector<ScenarioCommand> commands;
    while (std::optional<ScenarioCommand> c = reader.Next()) commands.push_back(std::move(*c));
    return commands;
}

}  // namespace console
