// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a session after every tick: the cost of one snapshot at the shortest tick interval.
// Goal: writing the text and reading it back each take well under 1 ms, and a whole save with
// its flush to the disk stays far below the 250 ms of the fastest tick. And the resume list of a
// folder of long campaigns' snapshots opens at once (it reads only their heads).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "console_core.h"
#include "session_snapshot.h"
#include "snapshot_file.h"
#include "snapshot_list.h"

namespace {

// A console that has run a recorded campaign for a while: pumps, turbines and generators on.
class BenchHost final : public console::ConsoleHost {
  public:
    console::ConsoleCore* core = nullptr;
    int ticks = 0;
    void ShowMessage(const std::string&, const std::string&) override {}
    void AskYesNo(const std::string&, const std::string&) override { core->Answer(true); }
    void PlaySound(const std::string&) override {}
    void TickerStarted() override {
        for (int key : {0, 1, 2, 3, 4, 5}) core->FormKeyDown(console::kVkF1 + key);
        core->Tick();
        for (int i = 0; i < 50; ++i) core->FormKeyDown(console::kVkF1 + 6);  // turbine I
        for (int i = 0; i < 10; ++i) core->FormKeyDown(console::kVkHome);
        for (int i = 0; i < ticks; ++i) core->Tick();
        core->Stop1Click();
    }
    void RestartInterval() override {}
    void MoveFocus(console::EditField) override {}
    void Repaint() override {}
    void RequestClose() override {}
};

struct Campaign {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "console_snapshot_bench";
    BenchHost host;
    console::ConsoleCore core{host};

    Campaign() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        host.core = &core;
        host.ticks = 200;
        core.FormCreate();
        (void)core.CreateRunFile("Bench", folder.string() + "/");
        core.SetEditText(console::EditField::Edit2, "1");
        core.CheckBox5Click(false);
        core.Uj1Click();
    }
    ~Campaign() { std::filesystem::remove_all(folder); }
};

console::SessionSnapshot SnapshotOf(const console::ConsoleCore& core) {
    console::SessionSnapshot s;
    s.Model = core.Model();
    s.Panel = core.Panel();
    return s;
}

void BM_WriteSnapshotText(benchmark::State& state) {
    Campaign campaign;
    const console::SessionSnapshot snapshot = SnapshotOf(campaign.core);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = console::WriteSessionSnapshot(snapshot);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["snapshot_KiB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_ReadSnapshotText(benchmark::State& state) {
    Campaign campaign;
    const std::string text = console::WriteSessionSnapshot(SnapshotOf(campaign.core));
    for (auto _ : state) {
        std::istringstream in(text);
        const console::SnapshotRead read = console::ReadSessionSnapshot(in);
        if (!read.snapshot) state.SkipWithError("refused");
        benchmark::DoNotOptimize(read.snapshot->Model.ElapsedTime);
    }
}

// The whole save as the console does it after a tick: run file mark, text, temporary file
// flushed to the disk, rename, folder flushed. Wall time depends on the disk.
void BM_SaveSnapshotToDisk(benchmark::State& state) {
    Campaign campaign;
    const std::string path = (campaign.folder / "Ben_zav001.sav").string();
    for (auto _ : state) {
        if (!campaign.core.SaveSnapshot(path)) state.SkipWithError("not saved");
    }
}

// Ten snapshots of about 16 MiB each (a message box of a very long campaign): the resume list.
void BM_ListLargeSnapshots(benchmark::State& state) {
    Campaign campaign;
    console::SessionSnapshot snapshot = SnapshotOf(campaign.core);
    snapshot.Info.Operator = "Bench";
    snapshot.Info.ClockHours = 200;
    snapshot.Panel.Memo1Lines.assign(400000, std::string(40, 'm'));
    const std::string text = console::WriteSessionSnapshot(snapshot);
    const std::filesystem::path folder = campaign.folder / "list";
    std::filesystem::create_directories(folder);
    for (char i = '0'; i <= '9'; ++i) {
        std::string name = "S.sav";
        name.insert(1, 1, i);
        (void)console::WriteFileAtomically((folder / name).string(), text);
    }
    for (auto _ : state) {
        const auto list = console::ListSnapshots(folder.string() + "/", "Bench");
        if (list.size() != 10) state.SkipWithError("not listed");
    }
    state.counters["snapshot_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_WriteSnapshotText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSnapshotText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSnapshotToDisk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ListLargeSnapshots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
