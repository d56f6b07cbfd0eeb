// SPDX-License-Identifier: GPL-3.0-or-later
// Grading a class on real runs: scenarios played through the built console, the folder of their
// run files graded by the built evaluator, and the grade table's cells checked against the run
// files themselves and the log table (--log) of each file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QXmlStreamReader>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "cp1250.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The class: the demonstration run and operator scenarios with different names. Between them
// they hold runs ended through the end procedure with penalties, runs followed by a new Start,
// emergency shutdowns, and a file that ends without an end block.
struct Played {
    std::string scenario;  // below the source folder
    std::string runFile;   // its name in the graded folder
};
const Played kClass[] = {
    {"docs/examples/cold_start.scenario", "cold_start.dat"},
    {"tests/data/recorded_runs/overload10.scenario", "overload10.dat"},
    {"tests/data/recorded_runs/random02.scenario", "random02.dat"},
    {"tests/data/recorded_runs/random03.scenario", "random03.dat"},
};

// Columns of the grade table used here, as the evaluator's documentation orders them.
enum Column {
    kOperator = 0,
    kFile = 1,
    kRun = 2,
    kTicks = 5,
    kEnergy = 6,
    kScore = 8,
    kPenaltyTotal = 9,
    kShutdowns = 10,
    kFirstPenalty = 19,
    kColumnCount = kFirstPenalty + 14,
};

constexpr int kShutdownMessage = 258;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells{{}};
    for (char c : line) {
        if (c == separator) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

// Runs a program without a shell, its standard output into a file; the exit status, -1 when it
// could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& args, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A CSV file as RFC 4180 has it: quoted cells may hold the separator, quotes ("") and line
// ends; rows end in CR LF or LF. A leading UTF-8 byte order mark is skipped.
std::vector<std::vector<std::string>> ReadCsv(std::string text, char separator) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            cell += c;
        }
    }
    if (!cell.empty() || !row.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The number a cell holds with the given decimal mark; empty for an empty or text cell.
std::optional<double> CellNumber(std::string cell, char decimalMark) {
    if (cell.empty() || cell.find(decimalMark == ',' ? '.' : ',') != std::string::npos) return {};
    for (char& c : cell)
        if (c == decimalMark) c = '.';
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    if (end != cell.c_str() + cell.size()) return {};
    return value;
}

// What the run file itself says of one run: a new run begins where the time line goes back.
struct RunFacts {
    int ticks = 0;  // tick records
    std::optional<double> lastEnergyGWh;
    int shutdownMessages = 0;  // message rows
    int shutdowns = 0;         // series of consecutive tick records with the message
    bool endBlock = false;
};

struct FileFacts {
    std::string operatorName;
    std::vector<RunFacts> runs;
};

FileFacts ReadRunFile(const fs::path& path, const std::string& shutdownText) {
    const std::vector<std::string> lines = Lines(ReadWhole(path));
    FileFacts file;
    if (lines.size() > 1) file.operatorName = Cp1250ToUtf8(lines[1]);
    file.runs.emplace_back();
    std::optional<int> lastHours;
    int pendingRecords = 0;  // separators whose time line decides the run they belong to
    bool shutdownInRecord = false, shutdownInRecordBefore = false;
    for (const std::string& line : lines) {
        if (line.rfind("&---", 0) == 0) {
            ++pendingRecords;
            shutdownInRecordBefore = shutdownInRecord;
            shutdownInRecord = false;
        } else if (line.rfind("&IDO& ", 0) == 0) {
            const std::vector<std::string> words = Split(line.substr(6), ' ');
            const int hours = std::atoi(words.at(0).c_str()) * 24 + std::atoi(words.at(2).c_str());
            if (lastHours && hours < *lastHours) {
                file.runs.emplace_back();
                shutdownInRecordBefore = false;
            }
            lastHours = hours;
            file.runs.back().ticks += pendingRecords;
            pendingRecords = 0;
        } else if (line.rfind("&GWS& ", 0) == 0) {
            file.runs.back().lastEnergyGWh = std::strtod(line.c_str() + 6, nullptr);
        } else if (line.rfind("&MSG&", 0) == 0) {
            if (Cp1250ToUtf8(line.substr(5)) != shutdownText) continue;
            RunFacts& run = file.runs.back();
            ++run.shutdownMessages;
            run.shutdowns += !shutdownInRecord && !shutdownInRecordBefore;
            shutdownInRecord = true;
        } else if (line.rfind("&SCO& ", 0) == 0) {
            file.runs.back().endBlock = true;
        }
    }
    file.runs.back().ticks += pendingRecords;
    return file;
}

// One end block as the log table shows it: the penalty rows by their heading, the energy row
// (GWh) and the score row.
struct LogEndBlock {
    std::map<std::string, long long> penalties;  // "Hibapont: name" as the grade heading reads
    long long energyGWh = 0;
    long long score = 0;
};

struct LogFacts {
    int shutdownRows = 0;
    std::vector<LogEndBlock> endBlocks;  // in file order
};

// Rows of --log: a heading, then messages (a time cell or an empty one), then the score rows,
// whose left cell is a name and whose right cell ends in ":number".
LogFacts ReadLog(const std::string& text, const std::string& shutdownText) {
    LogFacts log;
    LogEndBlock block;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        const std::string left = lines[i].substr(0, tab);
        const std::string right = tab == std::string::npos ? "" : lines[i].substr(tab + 1);
        const bool scoreRow = !left.empty() && !std::isdigit(static_cast<unsigned char>(left[0]));
        if (!scoreRow) {
            log.shutdownRows += right == shutdownText;
            continue;
        }
        const std::size_t colon = right.rfind(':');
        const long long number = std::atoll(right.c_str() + colon + 1);
        if (right.substr(0, colon) == left) {  // "Pontszám" "Pontszám:16"
            block.score = number;
            log.endBlocks.push_back(block);
            block = {};
        } else if (right.rfind("GWh:", 0) == 0) {
            block.energyGWh = number;
        } else {
            block.penalties[left + ": " + right.substr(0, colon)] = number;
        }
    }
    return log;
}

class ClassOfRealRuns : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::path(::testing::TempDir()) / "class_grades_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        const fs::path folder = work_ / "class";
        fs::create_directories(folder);
        const fs::path programDir = fs::path(ATOMSIM).parent_path();
        for (const Played& played : kClass) {
            // A copy of the console per scenario: it writes its run file beside itself.
            const fs::path bin = work_ / played.runFile;
            fs::create_directories(bin);
            fs::copy_file(ATOMSIM, bin / "atomsim");
            fs::copy_file(programDir / "ZAV.ini", bin / "ZAV.ini");
            const std::string scenario = std::string(ATOM_SOURCE_DIR) + "/" + played.scenario;
            ASSERT_EQ(
                RunProgram({(bin / "atomsim").string(), "--scenario", scenario}, bin / "report"), 0)
                << played.scenario;
            std::vector<fs::path> written;
            for (const auto& entry : fs::directory_iterator(bin / "ZAV")) {
                written.push_back(entry.path());
            }
            ASSERT_EQ(written.size(), 1u) << played.scenario;
            fs::copy_file(written.front(), folder / played.runFile);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(work_); }

    // The output of atomeval with these arguments, its exit status checked.
    static std::string Evaluate(const std::vector<std::string>& args, int expectedStatus = 0) {
        std::vector<std::string> all{ATOMEVAL};
        all.insert(all.end(), args.begin(), args.end());
        const fs::path output = work_ / "evaluated";
        EXPECT_EQ(RunProgram(all, output), expectedStatus) << args.front();
        return ReadWhole(output);
    }

    static std::vector<std::vector<std::string>> Grade(const std::string& locale, char separator) {
        auto rows = ReadCsv(Evaluate({"--grade", Folder(), "--locale", locale}), separator);
        EXPECT_GE(rows.size(), 2u);
        for (const auto& row : rows) EXPECT_EQ(row.size(), std::size_t{kColumnCount});
        return rows;
    }

    static std::string Folder() { return (work_ / "class").string(); }

    static inline fs::path work_;
};

TEST_F(ClassOfRealRuns, GradeCellsMatchTheRunFilesAndTheirLogTable) {
    const std::string shutdownText = CatalogueText(kShutdownMessage);
    const auto rows = Grade("hu", ';');
    const std::vector<std::string>& heading = rows.front();
    const auto number = [](const std::string& cell) { return CellNumber(cell, ','); };

    // The grade rows by file and run number.
    std::map<std::pair<std::string, int>, const std::vector<std::string>*> byRun;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto run = number(rows[i][kRun]);
        ASSERT_TRUE(run) << rows[i][kRun];
        EXPECT_TRUE(byRun.emplace(std::pair(rows[i][kFile], int(*run)), &rows[i]).second);
    }

    std::set<std::string> operators;
    int endedRuns = 0, shutdownRuns = 0, unfinishedFiles = 0;
    std::size_t runCount = 0;
    for (const Played& played : kClass) {
        SCOPED_TRACE(played.runFile);
        const fs::path path = fs::path(Folder()) / played.runFile;
        const FileFacts file = ReadRunFile(path, shutdownText);
        const LogFacts log = ReadLog(Evaluate({"--log", path.string()}), shutdownText);
        operators.insert(file.operatorName);
        unfinishedFiles += !file.runs.back().endBlock;
        runCount += file.runs.size();

        int shutdownMessages = 0;
        std::size_t endBlock = 0;
        for (std::size_t i = 0; i < file.runs.size(); ++i) {
            SCOPED_TRACE("run " + std::to_string(i + 1));
            const RunFacts& facts = file.runs[i];
            const auto found = byRun.find({played.runFile, int(i) + 1});
            ASSERT_NE(found, byRun.end());
            const std::vector<std::string>& row = *found->second;

            EXPECT_EQ(row[kOperator], file.operatorName);
            EXPECT_EQ(number(row[kTicks]), facts.ticks);
            EXPECT_EQ(number(row[kShutdowns]), facts.shutdowns);
            shutdownMessages += facts.shutdownMessages;
            shutdownRuns += facts.shutdowns > 0;
            const auto energy = number(row[kEnergy]);
            ASSERT_TRUE(energy && facts.lastEnergyGWh) << row[kEnergy];

            std::map<std::string, long long> penalties;
            if (facts.endBlock) {
                ++endedRuns;
                ASSERT_LT(endBlock, log.endBlocks.size());
                const LogEndBlock& block = log.endBlocks[endBlock++];
                EXPECT_EQ(number(row[kScore]), block.score);
                // The last GWS value with its decimals; the end block has it in whole GWh.
                EXPECT_NEAR(*energy, *facts.lastEnergyGWh * 1000, 0.5);
                EXPECT_LT(std::abs(*energy - block.energyGWh * 1000.0), 1000);
                penalties = block.penalties;
            } else {
                EXPECT_EQ(row[kScore], "");
                EXPECT_NEAR(*energy, *facts.lastEnergyGWh * 1000, 0.5);
            }
            long long total = 0;
            for (int column = kFirstPenalty; column < kColumnCount; ++column) {
                const auto shown = penalties.find(heading[std::size_t(column)]);
                const long long expected = shown == penalties.end() ? 0 : shown->second;
                EXPECT_EQ(number(row[std::size_t(column)]), expected) << heading[column];
                total += expected;
                if (shown != penalties.end()) penalties.erase(shown);
            }
            EXPECT_TRUE(penalties.empty())
                << "log penalty row without a grade column: " << penalties.begin()->first;
            EXPECT_EQ(number(row[kPenaltyTotal]), total);
        }
        EXPECT_EQ(endBlock, log.endBlocks.size());
        EXPECT_EQ(shutdownMessages, log.shutdownRows);
    }
    EXPECT_EQ(rows.size() - 1, runCount);

    // The class holds what the check is meant to cover.
    EXPECT_GE(operators.size(), 3u);
    EXPECT_GE(endedRuns, 3);
    EXPECT_GE(shutdownRuns, 2);
    EXPECT_GE(unfinishedFiles, 1);
}

TEST_F(ClassOfRealRuns, BothLocalesGiveTheSameCells) {
    const auto hu = Grade("hu", ';');
    const auto c = Grade("c", ',');
    ASSERT_EQ(hu.size(), c.size());
    int numbers = 0, decimals = 0;
    for (std::size_t row = 0; row < hu.size(); ++row) {
        for (std::size_t column = 0; column < hu[row].size() && column < c[row].size(); ++column) {
            const std::string& huCell = hu[row][column];
            const std::string& cCell = c[row][column];
            const auto huNumber = CellNumber(huCell, ',');
            if (!huNumber) {
                EXPECT_EQ(huCell, cCell) << "row " << row << " column " << column;
                continue;
            }
            ++numbers;
            decimals += huCell.find(',') != std::string::npos;
            EXPECT_EQ(CellNumber(cCell, '.'), huNumber) << "row " << row << " column " << column;
        }
    }
    EXPECT_GT(numbers, 0);
    EXPECT_GT(decimals, 0);
}

TEST_F(ClassOfRealRuns, HtmlHasOnePicturePerRun) {
    const std::size_t runs = Grade("c", ',').size() - 1;
    std::string page = Evaluate({"--grade", Folder(), "--format", "html"});
    // The doctype line is HTML, not XML; the rest must parse as XML.
    page.erase(0, page.find('\n') + 1);
    QXmlStreamReader xml(QString::fromStdString(page));
    std::size_t tableRows = 0, pictures = 0;
    int picturesInRow = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("tr")) {
            ++tableRows;
            picturesInRow = 0;
        } else if (token == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("svg")) {
            ++pictures;
            ++picturesInRow;
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("tr") &&
                   tableRows > 1) {
            EXPECT_EQ(picturesInRow, 1) << "table row " << tableRows;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(tableRows, runs + 1);
    EXPECT_EQ(pictures, runs);
}

}  // namespace
