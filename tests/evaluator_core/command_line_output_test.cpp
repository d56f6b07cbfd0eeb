// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line modes' output: CSV rows per tick record, the CSV file of -o, refusing to
// write over the run file, exit status 2 on every failed write, and what --log lets through to
// a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "command_line.h"
#include "output_file.h"
#include "run_table.h"
#include "test_support.h"

namespace evalcore {
namespace {

using evaltest::Output;
using evaltest::RunArgs;

namespace fs = std::filesystem;

// Reads in binary so byte comparisons see line endings as written.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh folder per test, removed afterwards.
class OutputFolder : public ::testing::Test {
  protected:
    // The folder is named after the test and emptied first, so files left by an earlier run cannot
    // change Names().
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(::testing::TempDir()) / ("out_" + std::string(info->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path Path(const std::string& name) const { return folder_ / name; }
    // Sorted so the listing can be compared with a fixed vector whatever order the directory
    // gives.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path folder_;
};

// One CSV row: the time, then a cell per quantity with the given ones filled.
std::string CsvRow(const std::string& time, const std::map<int, std::string>& cells) {
    std::string row = time;
    for (int i = 0; i < evalcore::kQuantityCount; ++i)
        row += "," + (cells.count(i) ? cells.at(i) : std::string());
    return row + "\n";
}

// The --raw CSV heading: the time in hours, then one column per quantity tag in order.
const std::string kCsvHeader =
    "time_h,Co,Bo,Ur,Xe,WW,PV,PG,T1,T2,DT,Q1,RR,FL,T3,T4,SG,SV1,SV2,Q2,T5,T6,V3,Q3,G1,G2,EL,HAT,"
    "GWS\n";

TEST(CommandLineCsvOption, OutputFileAfterDashO) {
    struct Case {
        std::vector<std::string> args;
        CommandLine::Mode mode;
        std::string file, outPath;
    };
    using Mode = CommandLine::Mode;
    // -o may come before or after the run file; -o without a value, with an empty value or given
    // twice, a missing run file and two run files all make an error.
    const Case cases[] = {
        {{"--csv", "a.dat", "-o", "o.csv"}, Mode::Csv, "a.dat", "o.csv"},
        {{"--csv", "-o", "o.csv", "a.dat"}, Mode::Csv, "a.dat", "o.csv"},
        {{"--csv", "a.dat"}, Mode::Csv, "a.dat", ""},
        {{"--csv", "a.dat", "-o"}, Mode::Error, "", ""},
        {{"--csv", "a.dat", "-o", ""}, Mode::Error, "", ""},
        {{"--csv", "a.dat", "-o", "x", "-o", "y"}, Mode::Error, "", ""},
        {{"--csv", "-o", "o.csv"}, Mode::Error, "", ""},
        {{"--csv", "a.dat", "b.dat"}, Mode::Error, "", ""},
    };
    for (const Case& c : cases) {
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.mode, c.mode) << c.args.size() << " " << c.args.back();
        EXPECT_EQ(command.file, c.file);
        EXPECT_EQ(command.outPath, c.outPath);
    }
    EXPECT_NE(UsageText().find("--csv FILE [-o OUT.csv]"), std::string::npos);
}

// A time line that did not parse made the next record's values overwrite the previous row.
TEST(CommandLineCsvRows, TimeLineThatDoesNotParseStillStartsItsOwnRow) {
    const std::string sep = "&--------------------------------------&";
    const std::string withSeparators = evaltest::WriteTempRunFile(
        "bad_time.dat",
        {"#~~~ZAV-II~~~#", "Nev", sep, "&IDO& 0 DDD 6 HHH", "&Co& 1.00", sep, "&IDO& x DDD 7 HHH",
         "&Co& 2.00", "&WW& 5.00", sep, "&IDO& 0 DDD 12 HHH", "&Co& 3.00"});
    // --raw prints the values as they stand, with the time in hours.
    const Output result = RunArgs({"--csv", withSeparators, "--raw"});
    ASSERT_EQ(result.code, 0) << result.err;
    // The record with the unreadable time gets an empty time cell but its own row, with Co at
    // index 0 and WW at index 4.
    EXPECT_EQ(result.out, kCsvHeader + CsvRow("6", {{0, "1.00"}}) +
                              CsvRow("", {{0, "2.00"}, {4, "5.00"}}) + CsvRow("12", {{0, "3.00"}}));

    // Without separators each &IDO& line still starts a record; a bare "&IDO&" gives an empty
    // time, and the tab after the last value is dropped.
    const std::string withoutSeparators = evaltest::WriteTempRunFile(
        "no_separators.dat", {"#~~~ZAV-II~~~#", "Nev", "&IDO& 0 DDD 6 HHH", "&Co& 1.00", "&IDO&",
                              "&Co& 2.00", "&IDO& 0 DDD 12 HHH", "&Co& 3.00\t"});
    const Output bare = RunArgs({"--csv", withoutSeparators, "--raw"});
    ASSERT_EQ(bare.code, 0) << bare.err;
    EXPECT_EQ(bare.out, kCsvHeader + CsvRow("6", {{0, "1.00"}}) + CsvRow("", {{0, "2.00"}}) +
                            CsvRow("12", {{0, "3.00"}}));
}

using CommandLineOutputFile = OutputFolder;

TEST_F(CommandLineOutputFile, DashOWritesWhatStandardOutputGets) {
    const std::string run = evaltest::FixturePath("run.dat");
    const Output toStdout = RunArgs({"--csv", run});
    ASSERT_EQ(toStdout.code, 0);
    // The output through -o has to match stdout byte for byte, leave stdout empty and leave only
    // the target file in the folder.
    const Output toFile = RunArgs({"--csv", run, "-o", Path("quantities.csv").string()});
    ASSERT_EQ(toFile.code, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadWhole(Path("quantities.csv")), toStdout.out);
    EXPECT_EQ(Names(), std::vector<std::string>{"quantities.csv"}) << "no temporary file left";

    // Written again over an existing file.
    const Output again = RunArgs({"--csv", run, "-o", Path("quantities.csv").string()});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(ReadWhole(Path("quantities.csv")), toStdout.out);
}

TEST_F(CommandLineOutputFile, OutputOverTheRunFileIsRefused) {
    evaltest::EnsureGuiApplication();
    const std::string bytes = ReadWhole(evaltest::FixturePath("run.dat"));
    const fs::path run = Path("run.dat");
    std::ofstream(run, std::ios::binary) << bytes;
    fs::create_hard_link(run, Path("hard.dat"));
    fs::create_symlink(run, Path("soft.dat"));
    // Goes up out of the folder and back in by its own name, so the text differs from the run path
    // but names the same file.
    const std::string relative =
        (Path(".") / ".." / Path("x").parent_path().filename() / "run.dat").string();

    for (const std::string& output :
         {run.string(), Path("hard.dat").string(), Path("soft.dat").string(), relative}) {
        SCOPED_TRACE(output);
        // Both the CSV output and the picture output are tried, and the picture case also runs
        // with the run file given through the symlink.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--csv", run.string(), "-o", output},
              std::vector<std::string>{"--png", "WW", run.string(), output},
              std::vector<std::string>{"--png", "WW", Path("soft.dat").string(), output}}) {
            const Output result = RunArgs(args);
            EXPECT_EQ(result.code, 2) << args[0];
            EXPECT_NE(result.err.find("is the run file itself"), std::string::npos) << result.err;
            // The run file must keep its bytes after every refused attempt.
            EXPECT_EQ(ReadWhole(run), bytes);
        }
    }
    // Nothing was created beside the three files the test made itself.
    EXPECT_EQ(Names(), (std::vector<std::string>{"hard.dat", "run.dat", "soft.dat"}));
}

// Fails every write the way a full disk does.
class FullDiskBuf : public std::streambuf {
  public:
    // Takes up to room bytes, then fails each further write.
    explicit FullDiskBuf(std::size_t room) : room_(room) {}
    std::string taken;

  protected:
    // An eof argument means nothing to write, so 0 reports success; otherwise the byte goes
    // through xsputn, and a short write returns eof.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        // Accepts what still fits and sets errno to ENOSPC on a short write, which gives the "No
        // space left on device" reason in the expected message.
        const auto fits = std::min<std::size_t>(room_ - taken.size(), count);
        taken.append(text, fits);
        if (fits < static_cast<std::size_t>(count)) errno = ENOSPC;
        return static_cast<std::streamsize>(fits);
    }

  private:
    std::size_t room_;
};

TEST(CommandLineFailedWrite, StandardOutputThatFailsGivesTwoAndTheReason) {
    const std::string run = evaltest::FixturePath("run.dat");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", run}, std::vector<std::string>{"--log", run},
          std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}}) {
        // Room 0 fails the first write; room 10 fails partway through the output.
        for (const std::size_t room : {std::size_t{0}, std::size_t{10}}) {
            SCOPED_TRACE(args[0] + " with room for " + std::to_string(room) + " bytes");
            FullDiskBuf full(room);
            std::ostream out(&full);
            std::ostringstream err;
            // RunCommandLine writes to the given streams, so the failing buffer stands in for
            // standard output here.
            EXPECT_EQ(RunCommandLine(ParseCommandLine(args), out, err), 2);
            EXPECT_EQ(err.str(), "Cannot write the output: No space left on device\n");
        }
    }
}

TEST(CommandLineFailedWrite, DevFullGivesTwo) {
    // On Linux, every write to /dev/full fails with ENOSPC.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    evaltest::EnsureGuiApplication();
    const std::string run = evaltest::FixturePath("run.dat");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", run}, std::vector<std::string>{"--log", run}}) {
        std::ofstream out("/dev/full", std::ios::binary);
        ASSERT_TRUE(out.is_open());
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(ParseCommandLine(args), out, err), 2) << args[0];
        EXPECT_NE(err.str().find("No space left on device"), std::string::npos) << err.str();
    }
    // With -o or a picture path, the error names the target instead of standard output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--csv", run, "-o", "/dev/full"},
          std::vector<std::string>{"--png", "WW", run, "/dev/full"}}) {
        const Output result = RunArgs(args);
        EXPECT_EQ(result.code, 2) << args[0];
        EXPECT_NE(result.err.find("Cannot write /dev/full"), std::string::npos) << result.err;
        struct stat info;
        ASSERT_EQ(::stat("/dev/full", &info), 0);
        // A failed write must leave the character device in place, not a regular file in its
        // place.
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was not replaced by a file";
    }
}

TEST_F(CommandLineOutputFile, PictureIntoAMissingFolderGivesTwoAndLeavesNothing) {
    evaltest::EnsureGuiApplication();
    const std::string run = evaltest::FixturePath("run.dat");
    const Output result = RunArgs({"--png", "WW", run, Path("missing/w.png").string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("Cannot write"), std::string::npos);
    // The failed picture leaves no file, temporary or partial, in the folder.
    EXPECT_TRUE(Names().empty());
}

TEST_F(CommandLineOutputFile, FailedWriteLeavesNeitherAHalfFileNorATemporaryOne) {
    const std::string target = Path("out.csv").string();
    // Writes four bytes and then reports failure; WriteOutputFile returns an error text, which is
    // empty only on success.
    const auto failHalfWay = [](QIODevice& device) {
        device.write("half");
        return false;
    };
    EXPECT_NE(WriteOutputFile(target, failHalfWay), "");
    EXPECT_TRUE(Names().empty());

    std::ofstream(target) << "earlier";
    EXPECT_NE(WriteOutputFile(target, failHalfWay), "");
    // A failed rewrite keeps the existing file unchanged.
    EXPECT_EQ(ReadWhole(target), "earlier") << "the earlier file stays as it was";
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});

    // The callback reports success when all three bytes are written.
    EXPECT_EQ(WriteOutputFile(target, [](QIODevice& device) { return device.write("new") == 3; }),
              "");
    EXPECT_EQ(ReadWhole(target), "new");
}

TEST(CommandLineLog, ControlCharactersInMessagesAreShownAsPictures) {
    const std::string path = ::testing::TempDir() + "control.dat";
    // CRLF line endings, with a message holding a tab, ESC, BEL, DEL, NUL, 0x01, 0x1f and an extra
    // carriage return before the line end.
    std::ofstream(path, std::ios::binary)
        << "#~~~ZAV-II~~~#\r\nNev\r\n&IDO& 0 DDD 0 HHH\r\n"
        << "&MSG&a\tb\x1b[2J\x07\x7f" << std::string(1, '\0') << "\x01\x1f\r\r\n";
    const Output result = RunArgs({"--log", path});
    ASSERT_EQ(result.code, 0) << result.err;
    // The tab between columns stays real; the line end's own CR is dropped, but the extra CR is
    // shown as its picture.
    EXPECT_EQ(result.out, "T109\tT115\n0 nap 0 óra\ta␉b␛[2J␇␡␀␁␟␍\n");
}

TEST(VisibleText, ControlCharactersBecomeTheirPictures) {
    // Each pair is input and expected output: UTF-8 letters pass unchanged, while CR and LF both
    // become pictures because the text is taken as a whole, not as lines.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"áő ű", "áő ű"},
        {"\t", "␉"},
        {"\x1b", "␛"},
        {"\r\n", "␍␊"},
        {"\x7f", "␡"},
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(VisibleText(text), want) << text;
}

}  // namespace
}  // namespace evalcore
