// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "run_file_format.h"
#include "run_file_test_support.h"
#include "run_file_writer.h"

namespace runfile {
namespace {

const std::string kHandEdited = std::string(ATOM_TEST_DATA_DIR) + "/runfile/hand_edited.dat";

// Every line after the name line.
std::vector<std::string> AllLines(RunFileReader& reader) {
    // Rewinding first makes the result the whole file, whatever was read before.
    reader.Rewind();
    std::vector<std::string> lines;
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

// One curve point, hours since the start and a value; the defaulted == lets vectors of points be
// compared, and the operator<< below prints them on failure.
struct Point {
    double hours;
    double value;
    bool operator==(const Point&) const = default;
};

// One quantity's points the way the curve reader gathers them: a time line that gives no time
// keeps the previous one, a value that does not convert gives no point.
std::vector<Point> PointsOf(RunFileReader& reader, std::string_view tagAsWritten) {
    // Lines are matched with the reader's form of the tag, "&WW& " becoming "&WW&".
    const std::string_view tag = ReaderTag(tagAsWritten);
    reader.Rewind();
    std::vector<Point> points;
    double hours = 0;
    std::string line;
    while (reader.NextLine(line)) {
        // Time lines are checked first, so a time line is never taken for a value line.
        if (HasTag(line, kTimeTag)) {
            if (const auto time = ParseTimeLine(line)) hours = time->Hours();
        } else if (HasTag(line, tag)) {
            if (const auto value = ParseReal(FieldAfterTag(line, tag.size()))) {
                points.push_back({hours, *value});
            }
        }
    }
    return points;
}

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.hours << " h, " << p.value << ")";
}

TEST(RunFileFieldsTest, NumbersConvertOnlyAsAWhole) {
    struct RealCase {
        const char* text;
        std::optional<double> value;
    };
    // Blanks around the number, an exponent and a leading plus are accepted; a comma, trailing
    // text, a second sign, nan, inf and a value beyond double range are not.
    const RealCase reals[] = {
        {"12.34", 12.34},
        {" 0.0012", 0.0012},
        {"-0.0012", -0.0012},
        {"1e3", 1000},
        {"+5", 5},
        {"38000.0  ", 38000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12x", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const RealCase& c : reals) EXPECT_EQ(ParseReal(c.text), c.value) << c.text;

    struct IntegerCase {
        const char* text;
        std::optional<long long> value;
    };
    // Integers take a plus sign and trailing blanks but no decimal point, and a value beyond long
    // long is refused rather than cut.
    const IntegerCase integers[] = {
        {"-20", -20},        {"1214", 1214},
        {"+3", 3},           {"7 ", 7},
        {"", std::nullopt},  {"1.5", std::nullopt},
        {"x", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const IntegerCase& c : integers) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

TEST(RunFileFieldsTest, TagsMatchOverExactlyTheirLength) {
    // A tag matches when the line starts with exactly its bytes: "&T12& 5" differs at its fourth
    // byte, and a leading blank fails at once.
    EXPECT_TRUE(HasTag("&T1& 5.00", "&T1&"));
    EXPECT_TRUE(HasTag("&T1&", "&T1&"));
    EXPECT_FALSE(HasTag("&T1", "&T1&"));
    EXPECT_FALSE(HasTag("&T12& 5", "&T1&"));
    EXPECT_TRUE(HasTag("&SV1&  2.00", "&SV1&"));
    EXPECT_FALSE(HasTag("&SV1&  2.00", "&SV2&"));
    EXPECT_FALSE(HasTag(" &T1& 5", "&T1&"));

    // Blanks after the tag are skipped unless the third argument keeps them, and a line shorter
    // than the tag gives an empty field.
    EXPECT_EQ(FieldAfterTag("&WW&  1375.00", 4), "1375.00");
    EXPECT_EQ(FieldAfterTag("&MSG&  two blanks", 5, true), "  two blanks");
    EXPECT_EQ(FieldAfterTag("&SCO& -20", 5), "-20");
    EXPECT_EQ(FieldAfterTag("&SC", 5), "");
}

TEST(RunFileFieldsTest, TimeLines) {
    struct Case {
        const char* line;
        std::optional<double> hours;
    };
    // Hours are days times 24 plus hours, so 2 and 18 give 66 and 299 and 23 give 7199; text after
    // HHH is allowed, but both numbers, DDD, HHH and the &IDO& tag must be there.
    const Case cases[] = {
        {"&IDO& 0 DDD 0 HHH", 0},
        {"&IDO& 2 DDD 18 HHH", 2 * 24 + 18},
        {"&IDO& 2 DDD 18 HHH Igény: 460 MW", 2 * 24 + 18},
        {"&IDO& 299 DDD 23 HHH Igény: 1.5e+3 MW", 299 * 24 + 23},
        {"&IDO&", std::nullopt},
        {"&IDO& ", std::nullopt},
        {"&IDO& 2 DD 18 HHH", std::nullopt},
        {"&IDO& 2 DDD 18", std::nullopt},
        {"&IDO& x DDD 18 HHH", std::nullopt},
        {"&IDO& DDD 18 HHH", std::nullopt},
        {"&IDO& 2 DDD HHH", std::nullopt},
        {"&WW& 2 DDD 18 HHH", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TickTime> time = ParseTimeLine(c.line);
        ASSERT_EQ(time.has_value(), c.hours.has_value()) << c.line;
        if (time) {
            EXPECT_EQ(time->Hours(), *c.hours) << c.line;
        }
    }
}

using RunFileReaderTest = ScratchFolderTest;

TEST_F(RunFileReaderTest, OpenChecksTheWholeFirstLine) {
    struct Case {
        std::string bytes;
        OpenResult result;
        const char* name;
    };
    // The header must be the whole first line, ended by CR LF, LF or the end of the file, and the
    // name byte \xc1 comes back as the UTF-8 letter Á; a trailing blank, other letter case, an
    // extra byte, a leading blank or empty line, or a NUL before the line end is a wrong header,
    // and an empty file has a result of its own.
    const Case cases[] = {
        {"#~~~ZAV-II~~~#\r\nNagy \xc1kos\r\n", OpenResult::Ok, "Nagy Ákos"},
        {"#~~~ZAV-II~~~#\nNagy \xc1kos\n", OpenResult::Ok, "Nagy Ákos"},
        {"#~~~ZAV-II~~~#\r\nNoLineEnd", OpenResult::Ok, "NoLineEnd"},
        {"#~~~ZAV-II~~~#", OpenResult::Ok, ""},
        {"", OpenResult::Empty, ""},
        {"#~~~ZAV-II~~~# \r\nx\r\n", OpenResult::WrongHeader, ""},
        {"#~~~zav-ii~~~#\r\nx\r\n", OpenResult::WrongHeader, ""},
        {"#~~~ZAV-II~~~#x\r\n", OpenResult::WrongHeader, ""},
        {" #~~~ZAV-II~~~#\r\n", OpenResult::WrongHeader, ""},
        {"\r\n#~~~ZAV-II~~~#\r\n", OpenResult::WrongHeader, ""},
        {std::string("#~~~ZAV-II~~~#\0\r\n", 17), OpenResult::WrongHeader, ""},
    };
    for (const Case& c : cases) {
        RunFileReader reader;
        EXPECT_EQ(reader.Open(WriteFile("case.dat", c.bytes)), c.result) << c.bytes;
        EXPECT_EQ(reader.IsOpen(), c.result == OpenResult::Ok) << c.bytes;
        // A file that does not open leaves the name empty.
        EXPECT_EQ(reader.StudentName(), c.name) << c.bytes;
    }
    RunFileReader reader;
    // A missing path and a folder cannot be opened, and the reader stays closed.
    EXPECT_EQ(reader.Open(Folder() + "missing.dat"), OpenResult::CannotOpen);
    EXPECT_EQ(reader.Open(Folder()), OpenResult::CannotOpen);
    EXPECT_FALSE(reader.IsOpen());
}

// A pipe blocked the open forever and /dev/zero fed one endless line until memory ran out.
TEST_F(RunFileReaderTest, OnlyRegularFilesOpen) {
    RunFileReader reader;
#ifndef __EMSCRIPTEN__  // node makes no named pipes
    const std::string pipe = Folder() + "pipe.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(reader.Open(pipe), OpenResult::CannotOpen);
#endif
    EXPECT_EQ(reader.Open("/dev/zero"), OpenResult::CannotOpen);
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(RunFileReaderTest, HandEditedFileKeepsWhatStillMakesSense) {
    RunFileReader reader;
    ASSERT_EQ(reader.Open(kHandEdited), OpenResult::Ok);
    EXPECT_EQ(reader.StudentName(), "Teszt Elek");

    // Two value lines under one time line give two points at 5 h; a value line whose number does
    // not convert gives none, which leaves the rods with one point.
    const std::vector<Point> power = {{0, 100}, {5, 300.5}, {5, 1000}};
    EXPECT_EQ(PointsOf(reader, "&WW& "), power);
    const std::vector<Point> rods = {{0, 12.34}};
    EXPECT_EQ(PointsOf(reader, "&Co& "), rods);

    std::vector<std::string> messages;
    std::vector<std::string> endBlock;
    for (const std::string& line : AllLines(reader)) {
        if (HasTag(line, kMessageTag)) {
            // Keeping the blanks after the message tag is what gives the two leading blanks.
            messages.emplace_back(FieldAfterTag(line, kMessageTag.size(), true));
        }
        // Only end-block lines whose number converts as a whole integer are kept, in file order.
        for (std::string_view tag : {"&HXE&", "&HWO&", "&SCW&", "&SCO&"}) {
            if (!HasTag(line, tag)) continue;
            if (const auto n = ParseInteger(FieldAfterTag(line, tag.size()))) {
                endBlock.push_back(std::string(tag) + std::to_string(*n));
            }
        }
    }
    EXPECT_EQ(messages, std::vector<std::string>{"  Reaktor indul"});
    EXPECT_EQ(endBlock, (std::vector<std::string>{"&HXE&2", "&SCW&1234", "&SCO&-20"}));
}

TEST_F(RunFileReaderTest, LineEndsDoNotChangeWhatIsRead) {
    const std::string lf = ReadFile(kHandEdited);
    std::string crlf;
    std::string mixed;  // CR LF and LF by turns
    // Each '\n' becomes CR LF in crlf; in mixed the choice turns on how many line ends mixed
    // already holds, so lines alternate CR LF, LF, CR LF.
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const bool withCr = std::count(mixed.begin(), mixed.end(), '\n') % 2 == 0;
        mixed += c == '\n' && withCr ? std::string("\r\n") : std::string(1, c);
    }
    const std::string variants[] = {crlf, mixed};

    RunFileReader reference;
    ASSERT_EQ(reference.Open(kHandEdited), OpenResult::Ok);
    const std::vector<std::string> expected = AllLines(reference);
    // The reference is pinned first, 22 lines with a time line at [6] and the score last, so an
    // empty read cannot pass as equal.
    ASSERT_EQ(expected.size(), 22u);
    EXPECT_EQ(expected[6], "&IDO& 0 DDD 5 HHH Igény: 460 MW");
    EXPECT_EQ(expected.back(), "&SCO& -20");
    for (const std::string& bytes : variants) {
        RunFileReader reader;
        ASSERT_EQ(reader.Open(WriteFile("variant.dat", bytes)), OpenResult::Ok);
        EXPECT_EQ(AllLines(reader), expected);
        EXPECT_FALSE(reader.EndsInIncompleteLine());
    }
}

TEST_F(RunFileReaderTest, AnyBytesAndLongLinesReadWhole) {
    std::string bytes = "#~~~ZAV-II~~~#\r\nname\r\n";
    // 1 << 20 is 1048576 bytes, a line exactly at the cap.
    const std::string longLine(1 << 20, 'x');
    bytes += longLine + "\r\n";
    bytes += std::string("\0\0&WW&\0\r\r\n", 11);
    // Bytes 0 to 255 hold one LF (10) and one CR (13), so they split into bytes 0 to 9 and bytes
    // 11 to 255; that CR stays in the line because no LF follows it.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bytes += "\r\n";

    RunFileReader reader;
    ASSERT_EQ(reader.Open(WriteFile("bytes.dat", bytes)), OpenResult::Ok);
    const std::vector<std::string> lines = AllLines(reader);
    ASSERT_EQ(lines.size(), 4u);                          // the 256 bytes hold one '\n'
    EXPECT_EQ(lines[0], longLine);                        // exactly kMaxLineLength
    EXPECT_EQ(lines[1], std::string("\0\0&WW&\0\r", 8));  // only one CR belongs to the line end
    // This line starts with NUL bytes, with the tag further in, so it does not match.
    EXPECT_FALSE(HasTag(lines[1], "&WW&"));
    EXPECT_EQ(reader.OverlongLines(), 0);
}

// Line ends are searched eight bytes at a time, then by the library: every length and every
// place of the line end, with Windows-1250 letters anywhere in the line.
TEST_F(RunFileReaderTest, LinesOfEveryLengthReadWhole) {
    std::string bytes = "#~~~ZAV-II~~~#\r\nname\r\n";
    std::vector<std::string> expected;
    // Lengths 0 to 140 pass every remainder of the eight-byte search; even lengths end in CR LF,
    // odd ones in LF.
    for (int length = 0; length <= 140; ++length) {
        std::string line;
        for (int i = 0; i < length; ++i) line += static_cast<char>('a' + (i + length) % 26);
        std::string utf8 = line;
        if (length % 3 == 1) {  // an '\xE9' (é) in the line, at the start, middle or end
            // The é goes at (length mod 7) mod length: length 4 puts it at byte 0, length 10 at
            // byte 3, length 13 at byte 6.
            const std::size_t at = static_cast<std::size_t>(length % 7) % line.size();
            line[at] = '\xE9';
            // The reader returns the Windows-1250 byte as the two UTF-8 bytes of é.
            utf8 = line.substr(0, at) + "\xC3\xA9" + line.substr(at + 1);
        }
        bytes += line + (length % 2 == 0 ? "\r\n" : "\n");
        expected.push_back(utf8);
    }
    RunFileReader reader;
    ASSERT_EQ(reader.Open(WriteFile("lengths.dat", bytes)), OpenResult::Ok);
    EXPECT_EQ(AllLines(reader), expected);
    EXPECT_FALSE(reader.EndsInIncompleteLine());
}

TEST_F(RunFileReaderTest, WrittenRecordsReadBack) {
    RunFileWriter writer;
    ASSERT_TRUE(writer.Create(Folder(), "Szűts Ödön"));
    const double day = 86400;
    // Each row is a tick's time in seconds, its &WW& value and its &RR& value; 2 days 18 h is 66
    // h.
    const double ticks[][3] = {
        {0, 1375, 0.0012}, {3600, 12345.678, -0.0012}, {2 * day + 18 * 3600, 0, 0}};
    for (const auto& tick : ticks) {
        ASSERT_TRUE(writer.WriteLine(kSeparatorLine));
        ASSERT_TRUE(writer.WriteLine(TimeLine(tick[0], 460, "Igényelt teljesítmény")));
        ASSERT_TRUE(writer.WriteLine(MessageLine(" Xenon mérgezés, őrizd!")));
        for (std::size_t i = 0; i < kValueTags.size(); ++i) {
            // Tag 4 is &WW& and tag 11 is &RR&; every other tag is written with its own index, so
            // &GWS&, index 27, reads back as 27 at each tick.
            const double value = i == 4 ? tick[1] : i == 11 ? tick[2] : static_cast<double>(i);
            const ValueTag& t = kValueTags[i];
            ASSERT_TRUE(writer.WriteLine(ValueLine(i, FormatFixed(value, t.width, t.decimals))));
        }
        ASSERT_TRUE(writer.Flush());
    }
    ASSERT_TRUE(writer.WriteLine(ShutdownWarningLine("Nincs leállítva! Kilép?")));
    ASSERT_TRUE(writer.WriteLine(PenaltyLine(1, 2)));
    ASSERT_TRUE(writer.WriteLine(EnergyLine(1234)));
    ASSERT_TRUE(writer.WriteLine(ScoreLine(1214)));
    writer.Close();

    RunFileReader reader;
    ASSERT_EQ(reader.Open(writer.Path()), OpenResult::Ok);
    EXPECT_EQ(reader.StudentName(), "Szűts Ödön");
    // &WW& is written with two decimals, so 12345.678 reads back as 12345.68.
    const std::vector<Point> power = {{0, 1375}, {1, 12345.68}, {66, 0}};
    EXPECT_EQ(PointsOf(reader, "&WW& "), power);
    const std::vector<Point> reactivity = {{0, 0.0012}, {1, -0.0012}, {66, 0}};
    EXPECT_EQ(PointsOf(reader, "&RR& "), reactivity);
    const std::vector<Point> energy = {{0, 27}, {1, 27}, {66, 27}};
    EXPECT_EQ(PointsOf(reader, "&GWS& "), energy);

    const std::vector<std::string> lines = AllLines(reader);
    // Each tick writes a separator, a time line, a message and 28 values, 31 lines; the end block
    // adds four, 97 in all.
    ASSERT_EQ(lines.size(), 3 * 31 + 4u);
    // lines[0] is the separator; the time line joins the demand text, a colon and the demand in
    // MW.
    EXPECT_EQ(lines[1], "&IDO& 0 DDD 0 HHH Igényelt teljesítmény: 460 MW");
    EXPECT_EQ(lines[2], "&MSG& Xenon mérgezés, őrizd!");
    // The warning reads back as one line without " Kilép?".
    EXPECT_EQ(lines[lines.size() - 4], "Nincs leállítva!");
    // Penalty index 1 is &HXE&.
    EXPECT_EQ(lines[lines.size() - 3], "&HXE& 2");
    EXPECT_EQ(lines[lines.size() - 1], "&SCO& 1214");
}

}  // namespace
}  // namespace runfile
