// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator at full scale, side by side with `wc -l` on the same files: `--png` and `--csv`
// of a 432 000-tick one-minute campaign, the window loading it (File > Open's loader, then the
// thermal power's curve window drawn), `--grade` of 30 hourly campaigns and of 30 one-minute
// campaigns. Each command runs as its own process (the atomeval beside this program; the window
// in a second copy of this program); the figures are wall time, the ratio to `wc -l` over the
// same files, the processor time (user and system) of both with its ratio, which a machine
// shared with other work disturbs less than the wall time, and the peak resident memory of the
// whole process. The window's times are those of loading and drawing alone, measured inside its
// process after the window is shown. Goals: --png and the window at most 6x wc -l and 100 MB;
// --csv 100 MB; 30 hourly campaigns at most 8x; 30 one-minute campaigns at most 10x and 300 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "main_window.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "run_file_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMinuteTicks = 300 * 24 * 60;
constexpr int kHourTicks = 272 * 24;
constexpr int kClass = 30;

// A campaign recorded the way the console does: slow swings, a message every 500 ticks.
std::string WriteCampaign(const std::string& folder, int ticks, double secondsPerTick) {
    runfile::RunFileWriter writer;
    if (!writer.Create(folder, "Kampány Kata")) return {};
    bool written = true;
    for (int tick = 0; tick < ticks && written; ++tick) {
        written = writer.WriteLine(runfile::kSeparatorLine) &&
                  writer.WriteLine(
                      runfile::TimeLine(tick * secondsPerTick, 460, "Igényelt teljesítmény"));
        if (tick % 500 == 0) {
            written = written && writer.WriteLine(runfile::MessageLine("Xenon mérgezés növekszik"));
        }
        for (std::size_t i = 0; i < runfile::kValueTags.size(); ++i) {
            const runfile::ValueTag& tag = runfile::kValueTags[i];
            const double value = 500 + 400 * std::sin(tick / 3000.0 + static_cast<double>(i));
            written = written && writer.WriteLine(runfile::ValueLine(
                                     i, runfile::FormatFixed(value, tag.width, tag.decimals)));
        }
    }
    written = written && writer.WriteLine("&SCW& 3012") && writer.WriteLine("&SCO& 2982");
    writer.Close();
    return written && !writer.WriteFailed() ? writer.Path() : std::string();
}

double ProcessorSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The child process of the window row: opens the frame offscreen at its default size, then
// loads the file as File > Open does and opens the thermal power's curve window until it is
// drawn; writes the wall and processor seconds of that into figuresPath.
int LoadInWindow(int argc, char** argv, const char* file, const char* figuresPath) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    MessageBoxes boxes;
    boxes.inform = [](QWidget*, const QString&, const QString&) {};
    boxes.ask = [](QWidget*, const QString&, const QString&) { return false; };
    TForm1 frame(boxes);
    frame.resize(1000, 700);
    frame.show();
    QCoreApplication::processEvents();
    const evalcore::Quantity* power = evalcore::FindQuantityByShortTag("WW");
    const int index = static_cast<int>(power - evalcore::kQuantities.data());
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessorSeconds();
    if (!frame.LoadFile(QString::fromLocal8Bit(file))) return 2;
    frame.QuantityClick(index);
    QCoreApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(figuresPath) << seconds << ' ' << ProcessorSeconds() - cpuStart << '\n';
    return frame.MdiArea()->subWindowList().size() == 1 ? 0 : 2;
}

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    double peakMegabytes = 0;
    int status = -1;
};

// Runs the program with its output on /dev/null; the best of two.
Run Measure(const std::vector<std::string>& args) {
    Run best;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::fflush(stdout);  // or the child would print what is buffered again
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto cpu = [](const timeval& t) {
            return double(t.tv_sec) + double(t.tv_usec) / 1e6;
        };
        if (attempt == 0 || seconds < best.seconds) {
            best = {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime),
                    static_cast<double>(usage.ru_maxrss) / 1024.0,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1};
        }
    }
    return best;
}

// figuresPath: the process writes its own wall and processor seconds there, which replace the
// whole process's (the peak stays the whole process's).
void Report(const char* name, const std::vector<std::string>& files,
            std::vector<std::string> command, const std::string& figuresPath = {}) {
    std::vector<std::string> wc = {"wc", "-l"};
    wc.insert(wc.end(), files.begin(), files.end());
    const Run lines = Measure(wc);
    Run run = Measure(command);
    if (!figuresPath.empty()) std::ifstream(figuresPath) >> run.seconds >> run.cpuSeconds;
    std::printf(
        "%-34s %8.3f s  wc -l %7.3f s  ratio %5.1f  cpu %7.3f s  wc -l %6.3f s  ratio %5.1f  "
        "peak %7.1f MB  exit %d\n",
        name, run.seconds, lines.seconds, run.seconds / lines.seconds, run.cpuSeconds,
        lines.cpuSeconds, run.cpuSeconds / std::max(lines.cpuSeconds, 1e-3), run.peakMegabytes,
        run.status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--window") {
        return LoadInWindow(argc, argv, argv[2], argv[3]);
    }
    const fs::path self = fs::canonical("/proc/self/exe");
    const std::string atomeval = (self.parent_path() / "atomeval").string();
    const fs::path folder =
        fs::temp_directory_path() / ("evaluator_scale_" + std::to_string(getpid()));
    fs::create_directories(folder / "minutes");
    fs::create_directories(folder / "hours");
    const std::string minutes =
        WriteCampaign((folder / "minutes").string() + "/", kMinuteTicks, 60);
    const std::string hours = WriteCampaign((folder / "hours").string() + "/", kHourTicks, 3600);
    if (minutes.empty() || hours.empty()) {
        std::fprintf(stderr, "cannot write the campaigns in %s\n", folder.c_str());
        return 1;
    }
    std::printf("one-minute campaign: %d ticks, %.0f MB; hourly: %d ticks, %.1f MB\n", kMinuteTicks,
                double(fs::file_size(minutes)) / 1e6, kHourTicks,
                double(fs::file_size(hours)) / 1e6);
    const std::string png = (folder / "ww.png").string();
    Report("--png WW (432 000 ticks)", {minutes}, {atomeval, "--png", "WW", minutes, png});
    const std::string figures = (folder / "window.txt").string();
    Report("window load (432 000 ticks)", {minutes}, {self.string(), "--window", minutes, figures},
           figures);
    Report("--csv (432 000 ticks)", {minutes},
           {atomeval, "--csv", minutes, "-o", (folder / "q.csv").string()});

    // A class: the same file 30 times, as the page cache holds it for wc -l too.
    const auto grade = [&](const char* name, const std::string& file) {
        const std::vector<std::string> files(kClass, file);
        std::vector<std::string> command = {atomeval, "--grade"};
        command.insert(command.end(), files.begin(), files.end());
        command.insert(command.end(), {"-o", (folder / "grades.csv").string()});
        Report(name, files, command);
    };
    grade("--grade 30 hourly campaigns", hours);
    grade("--grade 30 one-minute campaigns", minutes);
    fs::remove_all(folder);
    return 0;
}
