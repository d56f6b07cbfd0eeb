// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtf_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

#include "cp1250.h"

namespace rtf {

// The runs' texts are joined with no separator.
std::string Paragraph::PlainText() const {
    std::string text;
    for (const TextRun& run : runs) text += run.text;
    return text;
}

// Paragraphs are joined by '\n' with no trailing newline; a document without paragraphs gives an
// empty string.
std::string Document::PlainText() const {
    std::string text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) text += '\n';
        text += paragraphs[i].PlainText();
    }
    return text;
}

bool LooksLikeRtf(std::string_view bytes) {
    // The prefix check is exact and case-sensitive, so leading whitespace makes the bytes count as
    // plain text.
    return bytes.starts_with("{\\rtf");
}

namespace {

// 24 half-points is 12 pt, the size used until \fs sets another.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 1638;  // about 819 pt
// 31680 twips is 22 inches; \li and \fi are clamped to plus or minus this.
constexpr int kMaxIndentTwips = 31680;
constexpr int kMaxUnicodeSkip = 16;
// Longer control words are still consumed whole, but only their first 32 letters are kept, so they
// match no known word.
constexpr std::size_t kMaxWordLetters = 32;
// Only the first 10 digits build the value; more digits are consumed and ignored.
constexpr int kMaxParamDigits = 10;
// An \fcharset of 2 marks a symbol font; see InSymbolFont.
constexpr int kSymbolCharset = 2;

const std::string kBullet = "\u2022";
const std::string kReplacement = "\uFFFD";

// Destination decides where the bytes of the current group go: shown text, nowhere, the font table
// or the colour table.
enum class Destination { Text, Skip, FontTable, ColorTable };

// font -1 means no font entry. color 0 is never looked up, so the run keeps its default colour.
struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    int font = -1;
    int color = 0;
};

struct ParaFormat {
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int firstLineIndent = 0;
};

// GroupState is pushed at '{' and restored at '}', so formatting set inside a group ends with it.
struct GroupState {
    CharFormat chars;
    ParaFormat para;
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

struct FontEntry {
    std::string name;
    int charset = 0;
};

// word views the input, so it stays valid only while the input does.
struct ControlWord {
    std::string_view word;
    bool hasParam = false;
    int param = 0;
};

// Destinations whose contents are never shown.
bool IsSkippedDestination(std::string_view word) {
    // The list is searched linearly for each control word; an entry here hides its whole group.
    static constexpr std::array<std::string_view, 38> kSkipped = {
        "stylesheet",   "info",      "pict",     "object",    "header",
        "headerl",      "headerr",   "headerf",  "footer",    "footerl",
        "footerr",      "footerf",   "footnote", "listtable", "listoverridetable",
        "revtbl",       "rsidtbl",   "xmlnstbl", "themedata", "colorschememapping",
        "latentstyles", "datastore", "pn",       "pntxta",    "pntxtb",
        "filetbl",      "fldinst",   "comment",  "author",    "operator",
        "title",        "subject",   "keywords", "doccomm",   "generator",
        "nonshppict",   "shpinst",   "atnid"};
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Callers check IsHexDigit first; any other character would give a meaningless value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// The text is left out of the comparison; runs that match here are merged by AppendRun.
bool SameFormat(const TextRun& a, const TextRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.halfPoints == b.halfPoints && a.fontName == b.fontName && a.color == b.color;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Example: U+00E9 gives the two bytes C3 A9, and U+1F600 gives four bytes. Inputs come from 16-bit
// units or surrogate pairs, so they never exceed U+10FFFF.
std::string CodePointToUtf8(std::uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// UTF-8 of each Windows-1250 byte, built once.
const std::string& Cp1250Char(unsigned char byte) {
    // The table is built from Cp1250ToUtf8 on the first call and reused afterwards.
    static const std::array<std::string, 256> kTable = [] {
        std::array<std::string, 256> table;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            table[b] = Cp1250ToUtf8(std::string_view(&c, 1));
        }
        return table;
    }();
    return kTable[byte];
}

// Reader makes one pass over the input. State_ holds the current group's formatting and
// destination, stack_ holds the enclosing groups, and text collects into paragraph_ until a
// paragraph ends.
class Reader {
  public:
    explicit Reader(std::string_view input) : in_(input) {}

    ParseResult Run() {
        // Reading stops when the outermost group closes; anything after it is ignored.
        while (pos_ < in_.size() && !finished_) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
            } else if (c == '\\') {
                ++pos_;
                ReadEscape();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                TextByte(static_cast<unsigned char>(c));
            }
        }
        // An unclosed group is reported, but the text read so far is kept.
        if (!finished_ && !stack_.empty()) Problem("a group is not closed (missing '}')");
        // Text still pending at the end becomes a final paragraph.
        if (!paragraph_.runs.empty()) EndParagraph();
        return {std::move(document_), std::move(problem_)};
    }

  private:
    void Problem(const std::string& text) {
        // Only the first problem is kept.
        if (problem_.empty()) problem_ = text;
    }

    void OpenGroup() {
        pendingSkip_ = 0;
        // Groups past the depth limit are not pushed but counted, so their closing braces are
        // consumed without popping a real state.
        if (stack_.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
            ++overflowDepth_;
            Problem("groups nested deeper than " + std::to_string(kMaxGroupDepth));
            return;
        }
        stack_.push_back(state_);
    }

    void CloseGroup() {
        pendingSkip_ = 0;
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return;
        }
        // An unmatched '}' is reported and otherwise ignored.
        if (stack_.empty()) {
            Problem("'}' without a matching '{'");
            return;
        }
        // A font entry lacking its ';', as in {\f0 Arial}, is committed when its group closes.
        if (state_.destination == Destination::FontTable) CommitFont();
        // The last paragraph may lack \par: it ends with the document, in the format it had.
        if (stack_.size() == 1 && !paragraph_.runs.empty()) EndParagraph();
        state_ = stack_.back();
        stack_.pop_back();
        // Closing the outermost group ends the parse.
        if (stack_.empty()) finished_ = true;
    }

    void ReadEscape() {
        if (pos_ >= in_.size()) {
            Problem("the text ends inside an escape");
            return;
        }
        const char c = in_[pos_];
        // A control word is read whole even when it is skipped, so its digits never become text.
        if (IsLetter(c)) {
            const ControlWord word = ReadControlWord();
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                return;
            }
            Apply(word);
            return;
        }
        ++pos_;
        // Hex escapes count their own fallback skip in ReadHexEscape.
        if (c == '\'') {
            ReadHexEscape();
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (c) {
            case '{':
            case '}':
            case '\\':
                Emit(std::string(1, c));
                break;
            case '~':
                Emit("\u00A0");
                break;
            case '_':
                Emit("\u2011");
                break;
            case '*':
                // \* makes the current group ignorable, so an unknown destination that follows is
                // hidden with all its contents.
                state_.destination = Destination::Skip;
                break;
            case '\r':
            case '\n':
                // An escaped line break ends the paragraph, like \par.
                if (state_.destination == Destination::Text) EndParagraph();
                break;
            case '\t':
                Emit("\t");
                break;
            default:  // \- optional hyphen, \: index entry and unknown symbols show nothing
                break;
        }
    }

    ControlWord ReadControlWord() {
        ControlWord word;
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        // Example: "\fs28 " gives word "fs" with param 28, and the delimiting space is consumed.
        word.word = in_.substr(start, std::min(pos_ - start, kMaxWordLetters));
        bool negative = false;
        // A '-' counts as a sign only before a digit; otherwise it stays in the input.
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        long long value = 0;
        int digits = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            if (digits < kMaxParamDigits) value = value * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        if (digits > 0) {
            word.hasParam = true;
            // Example: "\fs99999999999" has 11 digits; the first 10 give 9999999999, which is
            // clamped to INT_MAX.
            value = std::min<long long>(value, INT_MAX);
            word.param = static_cast<int>(negative ? -value : value);
        }
        // Only one delimiting space is consumed; a second space is text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        return word;
    }

    void ReadHexEscape() {
        // Two hex digits are required. On failure, a single hex digit is consumed if present, and
        // the rest is read again as text.
        if (pos_ + 1 >= in_.size() || !IsHexDigit(in_[pos_]) || !IsHexDigit(in_[pos_ + 1])) {
            Problem("broken \\'hh escape");
            if (pos_ < in_.size() && IsHexDigit(in_[pos_])) ++pos_;
            return;
        }
        // Example: \'e9 gives 14 * 16 + 9 = 233.
        const int byte = HexValue(in_[pos_]) * 16 + HexValue(in_[pos_ + 1]);
        pos_ += 2;
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        TextByte(static_cast<unsigned char>(byte));
    }

    void TextByte(unsigned char byte) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (state_.destination) {
            case Destination::Skip:
                return;
            case Destination::FontTable:
                // In the font table, ';' ends an entry. Name bytes are decoded as Windows-1250,
                // and control bytes are dropped.
                if (byte == ';') {
                    CommitFont();
                } else if (byte >= 0x20) {
                    fontName_ += Cp1250Char(byte);
                }
                return;
            case Destination::ColorTable:
                // Each ';' ends one colour entry, so the usual leading ';' makes entry 0
                // automatic.
                if (byte == ';') CommitColor();
                return;
            case Destination::Text:
                break;
        }
        if (byte == '\t') {
            Emit("\t");
            return;
        }
        // Tabs are kept; every other byte below 0x20 is dropped.
        if (byte < 0x20) return;  // other control characters show nothing
        // In a symbol font, 0xB7 is shown as a bullet rather than as its Windows-1250 character.
        if (byte == 0xB7 && InSymbolFont()) {
            Emit(kBullet);
            return;
        }
        Emit(Cp1250Char(byte));
    }

    bool InSymbolFont() const {
        const auto it = fonts_.find(state_.chars.font);
        if (it == fonts_.end()) return false;
        // A font counts as a symbol font by charset 2 or by the exact name "Symbol".
        return it->second.charset == kSymbolCharset || it->second.name == "Symbol";
    }

    void CommitFont() {
        // Spaces are trimmed from both ends of the name.
        std::string name = fontName_;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        // An entry is stored only if \f gave an id and there is a name or a non-zero charset. A
        // later entry with the same id replaces the earlier one.
        if (fontId_ >= 0 && (!name.empty() || fontCharset_ != 0)) {
            fonts_[fontId_] = FontEntry{name, fontCharset_};
        }
        // The fields are reset even when nothing was stored, so one entry never leaks into the
        // next.
        fontName_.clear();
        fontCharset_ = 0;
        fontId_ = -1;
    }

    void CommitColor() {
        // Example: {\colortbl;\red255\green0\blue0;} gives entry 0 automatic and entry 1 red.
        colors_.push_back(colorSet_ ? color_ : Color{});
        color_ = Color{};
        colorSet_ = false;
    }

    void SetColorComponent(std::uint8_t& component, int value) {
        // Values are clamped to 0..255, so \red300 gives 255; a word without a parameter gives 0.
        component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        color_.automatic = false;
        colorSet_ = true;
    }

    void Apply(const ControlWord& w) {
        const std::string_view word = w.word;
        // "\b" and "\b1" turn a toggle on, and "\b0" turns it off.
        const bool on = !w.hasParam || w.param != 0;

        // Group-level words that matter in every destination.
        if (word == "bin") {
            // \binN skips N raw bytes in every destination, capped at the rest of the input. A
            // missing or non-positive N skips nothing.
            const std::size_t count =
                w.hasParam && w.param > 0 ? static_cast<std::size_t>(w.param) : 0;
            pos_ += std::min(count, in_.size() - pos_);
            return;
        }
        // The destination is set on the current group's state, so it lasts until that group
        // closes.
        if (word == "fonttbl") {
            state_.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            state_.destination = Destination::ColorTable;
            return;
        }
        // Skipped destinations are recognised in every destination, so their contents are never
        // shown.
        if (IsSkippedDestination(word)) {
            state_.destination = Destination::Skip;
            return;
        }

        switch (state_.destination) {
            case Destination::Skip:
                return;
            case Destination::FontTable:
                // In the font table only \f and \fcharset matter.
                if (word == "f" && w.hasParam) {
                    fontId_ = w.param;
                } else if (word == "fcharset" && w.hasParam) {
                    fontCharset_ = w.param;
                }
                return;
            case Destination::ColorTable:
                if (word == "red") SetColorComponent(color_.red, w.param);
                if (word == "green") SetColorComponent(color_.green, w.param);
                if (word == "blue") SetColorComponent(color_.blue, w.param);
                return;
            case Destination::Text:
                break;
        }

        CharFormat& chars = state_.chars;
        ParaFormat& para = state_.para;
        // \sect and \page end the paragraph the same way; no page break is kept.
        if (word == "par" || word == "sect" || word == "page") {
            EndParagraph();
        } else if (word == "line") {
            // The '\n' stays inside the run; FillTextDocument turns it into a line break within
            // the paragraph.
            Emit("\n");
        } else if (word == "tab") {
            Emit("\t");
        } else if (word == "bullet") {
            Emit(kBullet);
        } else if (word == "emdash") {
            Emit("\u2014");
        } else if (word == "endash") {
            Emit("\u2013");
        } else if (word == "lquote") {
            Emit("\u2018");
        } else if (word == "rquote") {
            Emit("\u2019");
        } else if (word == "ldblquote") {
            Emit("\u201C");
        } else if (word == "rdblquote") {
            Emit("\u201D");
        } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
            Emit(" ");
        } else if (word == "u" && w.hasParam) {
            EmitUnicode(w.param);
            pendingSkip_ = state_.unicodeSkip;
        } else if (word == "uc" && w.hasParam) {
            state_.unicodeSkip = std::clamp(w.param, 0, kMaxUnicodeSkip);
        } else if (word == "b") {
            chars.bold = on;
        } else if (word == "i") {
            chars.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
                   word == "uldash" || word == "ulth" || word == "ulwave") {
            chars.underline = on;
        } else if (word == "ulnone") {
            chars.underline = false;
        } else if (word == "fs" && w.hasParam && w.param > 0) {
            chars.halfPoints = std::min(w.param, kMaxHalfPoints);
        } else if (word == "f" && w.hasParam) {
            chars.font = w.param;
        } else if (word == "deff" && w.hasParam) {
            defaultFont_ = w.param;
            chars.font = w.param;
        } else if (word == "cf" && w.hasParam) {
            chars.color = w.param;
        } else if (word == "plain") {
            // \plain resets bold, italic, underline, size and colour, but keeps the default font.
            chars = CharFormat{};
            chars.font = defaultFont_;
        } else if (word == "pard") {
            // \pard resets alignment to left and both indents to 0.
            para = ParaFormat{};
        } else if (word == "ql") {
            para.alignment = Alignment::Left;
        } else if (word == "qc") {
            para.alignment = Alignment::Center;
        } else if (word == "qr") {
            para.alignment = Alignment::Right;
        } else if (word == "qj") {
            para.alignment = Alignment::Justify;
        } else if (word == "li" && w.hasParam) {
            para.leftIndent = std::clamp(w.param, -kMaxIndentTwips, kMaxIndentTwips);
        } else if (word == "fi" && w.hasParam) {
            para.firstLineIndent = std::clamp(w.param, -kMaxIndentTwips, kMaxIndentTwips);
        }
        // Every other control word (\rtf, \ansi, \ansicpg, \viewkind, \lang …) changes nothing
        // shown.
    }

    void EmitUnicode(int param) {
        std::uint32_t unit = static_cast<std::uint32_t>(param < 0 ? param + 65536 : param) & 0xFFFF;
        // Parameters outside -32768..65535 give U+FFFD.
        if (param < -32768 || param > 65535) unit = 0xFFFD;
        // A high surrogate waits for its low half; a second high surrogate first emits U+FFFD for
        // the first.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (highSurrogate_ != 0) Emit(kReplacement);
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A low surrogate with no high surrogate before it gives U+FFFD.
            if (highSurrogate_ == 0) {
                Emit(kReplacement);
                return;
            }
            // Example: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const std::uint32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            Emit(CodePointToUtf8(cp));
            return;
        }
        if (unit == 0) return;
        Emit(CodePointToUtf8(unit));
    }

    void Emit(const std::string& text) {
        // Only text in a Text destination is kept, and empty strings are dropped.
        if (state_.destination != Destination::Text || text.empty()) return;
        // A high surrogate followed by anything other than its low half is shown as U+FFFD.
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            AppendRun(kReplacement);
        }
        AppendRun(text);
    }

    void AppendRun(const std::string& text) {
        TextRun format;
        const CharFormat& chars = state_.chars;
        format.bold = chars.bold;
        format.italic = chars.italic;
        format.underline = chars.underline;
        format.halfPoints = chars.halfPoints;
        // An unknown font id leaves the run's font name empty.
        if (const auto it = fonts_.find(chars.font); it != fonts_.end()) {
            format.fontName = it->second.name;
        }
        // Colour index 0 and indices past the table leave the run's default colour.
        if (chars.color > 0 && static_cast<std::size_t>(chars.color) < colors_.size()) {
            format.color = colors_[chars.color];
        }
        std::vector<TextRun>& runs = paragraph_.runs;
        // Text whose format matches the last run is appended to it, so runs split only where the
        // format changes.
        if (!runs.empty() && SameFormat(runs.back(), format)) {
            runs.back().text += text;
            return;
        }
        format.text = text;
        runs.push_back(std::move(format));
    }

    void EndParagraph() {
        // The paragraph format in force when the paragraph ends applies to the whole paragraph.
        paragraph_.alignment = state_.para.alignment;
        paragraph_.leftIndentTwips = state_.para.leftIndent;
        paragraph_.firstLineIndentTwips = state_.para.firstLineIndent;
        document_.paragraphs.push_back(std::move(paragraph_));
        paragraph_ = Paragraph{};
    }

    // in_ is a view, so the input must outlive the Reader.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool finished_ = false;
    std::vector<GroupState> stack_;
    GroupState state_;
    int overflowDepth_ = 0;
    int pendingSkip_ = 0;
    // A value of 0 means no high surrogate is waiting.
    std::uint32_t highSurrogate_ = 0;
    // defaultFont_ stays -1 until \deff sets it.
    int defaultFont_ = -1;

    std::map<int, FontEntry> fonts_;
    // fontId_ is -1 until a \f appears in the current font-table entry.
    int fontId_ = -1;
    int fontCharset_ = 0;
    std::string fontName_;

    std::vector<Color> colors_;
    Color color_;
    // colorSet_ tells an entry with any \red, \green or \blue from an empty one.
    bool colorSet_ = false;

    Document document_;
    Paragraph paragraph_;
    std::string problem_;
};

}  // namespace

// A new Reader is used for each call, so separate parses share no state.
ParseResult ParseRtf(std::string_view bytes) {
    return Reader(bytes).Run();
}

}  // namespace rtf
