// SPDX-License-Identifier: GPL-3.0-or-later
// What a snapshot keeps: every field of the plant model, the panel and the run control, read
// back exactly; and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "snapshot_ranges.h"
#include "snapshot_test_support.h"

namespace {

using console::SnapshotProblem;

// Where each visited field lies in memory.
class LayoutRecorder {
  public:
    struct Leaf {
        std::uintptr_t address;
        std::size_t size, alignment;
        std::string key;
    };
    std::vector<Leaf> leaves;

    template <class T>
    void operator()(const std::string& key, const T& field) {
        leaves.push_back({reinterpret_cast<std::uintptr_t>(&field), sizeof(T), alignof(T), key});
    }
};

// Every byte of the record belongs to a visited field or is padding in front of the next one:
// a field missing from the snapshot's lists leaves a gap that padding cannot explain. A nested
// record (a pump, a thermal body) starts at the alignment of its widest member, a double,
// whatever its first field: on a 32-bit target a 4-byte gap may lie before it after a container.
// With 64-bit pointers no such gap occurs and the check stays exact there.
template <class Record>
void ExpectEveryFieldVisited(const Record& record, std::vector<LayoutRecorder::Leaf> leaves) {
    const auto base = reinterpret_cast<std::uintptr_t>(&record);
    std::sort(leaves.begin(), leaves.end(),
              [](const auto& a, const auto& b) { return a.address < b.address; });
    auto alignUp = [](std::size_t offset, std::size_t alignment) {
        return (offset + alignment - 1) / alignment * alignment;
    };
    std::size_t end = 0;
    for (const LayoutRecorder::Leaf& leaf : leaves) {
        const std::size_t offset = leaf.address - base;
        constexpr bool kNarrowPointers = sizeof(void*) < alignof(double);
        ASSERT_TRUE(offset == alignUp(end, leaf.alignment) ||
                    (kNarrowPointers && offset == alignUp(end, alignof(double))))
            << "an unsaved field before " << leaf.key << " (" << end << " to " << offset << ")";
        end = offset + leaf.size;
    }
    EXPECT_EQ(alignUp(end, alignof(Record)), sizeof(Record)) << "an unsaved field at the end";
}

TEST(SnapshotFields, CoverEveryByteOfThePlantModelPanelAndRunControl) {
    const PlantModel model;
    LayoutRecorder modelLeaves;
    console::VisitPlantState(modelLeaves, "", model.Plant);
    console::VisitTarget(modelLeaves, model.Target);
    console::VisitModelGlobals(modelLeaves, model);
    ExpectEveryFieldVisited(model, modelLeaves.leaves);

    const console::PanelModel panel;
    LayoutRecorder panelLeaves;
    console::VisitPanel(panelLeaves, panel);
    ExpectEveryFieldVisited(panel, panelLeaves.leaves);

    const console::RunControl run;
    LayoutRecorder runLeaves;
    console::VisitRunControl(runLeaves, run);
    ExpectEveryFieldVisited(run, runLeaves.leaves);
}

console::SnapshotRead ReadText(const std::string& text) {
    std::istringstream in(text);
    return console::ReadSessionSnapshot(in);
}

TEST(SessionSnapshot, EveryFieldReadsBackExactly) {
    const console::SessionSnapshot saved = console_test::FilledSnapshot();
    const console::SnapshotRead read = ReadText(console::WriteSessionSnapshot(saved));
    ASSERT_TRUE(read.snapshot.has_value()) << read.error.line << " " << read.error.subject;
    EXPECT_TRUE(read.warnings.empty());
    const console::SessionSnapshot& loaded = *read.snapshot;
    EXPECT_EQ(console_test::DumpModel(loaded.Model), console_test::DumpModel(saved.Model));
    EXPECT_EQ(console_test::DumpPanel(loaded.Panel), console_test::DumpPanel(saved.Panel));
    EXPECT_EQ(console_test::DumpRun(loaded.Run), console_test::DumpRun(saved.Run));
    EXPECT_EQ(loaded.Info.Operator, saved.Info.Operator);
    EXPECT_EQ(loaded.Info.Saved, saved.Info.Saved);
    EXPECT_EQ(loaded.Info.RunFile, saved.Info.RunFile);
    EXPECT_EQ(loaded.Info.RunFileSize, saved.Info.RunFileSize);
    EXPECT_EQ(loaded.Info.RunFileTailHash, saved.Info.RunFileTailHash);
    // The filled values differ from a fresh model's, so nothing passed by staying at its default.
    EXPECT_NE(console_test::DumpModel(loaded.Model), console_test::DumpModel(PlantModel{}));
}

// The text of a snapshot with one line changed: the first line starting with `from` is replaced
// by `to` (removed when `to` is empty). Returns the line number changed.
int EditLine(std::string& text, const std::string& from, const std::string& to) {
    std::istringstream in(text);
    std::string out, line;
    int number = 0, changed = 0;
    while (std::getline(in, line)) {
        ++number;
        if (changed == 0 && line.rfind(from, 0) == 0) {
            changed = number;
            if (to.empty()) continue;
            line = to;
        }
        out += line + "\n";
    }
    text = out;
    return changed;
}

TEST(SessionSnapshot, HandEditedSnapshotsAreRefusedWithTheirLine) {
    // Where the refusal points: the changed line, the line after it, the header of the
    // changed line's section (a missing key), or the file as a whole (a missing section).
    enum class At { Changed, Next, Section, File };
    struct Case {
        const char* name;
        const char* from;  // line to change
        const char* to;    // its replacement; empty: removed
        SnapshotProblem problem;
        const char* subject;
        At at;
    };
    const Case cases[] = {
        {"value removed", "T1 =", "", SnapshotProblem::MissingKey, "[plant] T1", At::Section},
        {"number garbled", "T2 =", "T2 = 25,3", SnapshotProblem::BadValue, "[plant] T2",
         At::Changed},
        {"future version", "Version =", "Version = 2", SnapshotProblem::Version, "2", At::Changed},
        {"flag garbled", "PlantReady =", "PlantReady = yes", SnapshotProblem::BadValue,
         "[model] PlantReady", At::Changed},
        {"string unquoted", "Id1Caption =", "Id1Caption = clock", SnapshotProblem::BadValue,
         "[panel] Id1Caption", At::Changed},
        {"count too large", "ReactorMessages =", "ReactorMessages = 99999999",
         SnapshotProblem::BadValue, "[plant] ReactorMessages", At::Changed},
        {"list item removed", "Memo1Lines.0 =", "", SnapshotProblem::MissingKey,
         "[panel] Memo1Lines.0", At::Section},
        {"interval not offered", "TickIntervalMs =", "TickIntervalMs = 300",
         SnapshotProblem::BadValue, "[run] TickIntervalMs", At::Changed},
        {"random state too big", "Random.s =", "Random.s = 4294967296", SnapshotProblem::BadValue,
         "[model] Random.s", At::Changed},
        {"header cut", "Header =", "Header = 00", SnapshotProblem::BadValue, "[target] Header",
         At::Changed},
        {"key given twice", "T3 =", "T4 = 1", SnapshotProblem::Duplicate, "T4", At::Next},
        {"section removed", "[target]", "[targets]", SnapshotProblem::MissingSection, "[target]",
         At::File},
        {"broken line", "T5 =", "T5 25", SnapshotProblem::Syntax, "", At::Changed},
    };
    console::SessionSnapshot snapshot = console_test::FilledSnapshot();
    snapshot.Panel.Memo1Lines = {"first line"};
    const std::string good = console::WriteSessionSnapshot(snapshot);
    ASSERT_TRUE(ReadText(good).snapshot.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        const int changed = EditLine(text, c.from, c.to);
        ASSERT_GT(changed, 0);
        const console::SnapshotRead read = ReadText(text);
        ASSERT_FALSE(read.snapshot.has_value());
        EXPECT_EQ(read.error.problem, c.problem);
        EXPECT_EQ(read.error.subject, c.subject);
        switch (c.at) {
            case At::Changed:
                EXPECT_EQ(read.error.line, changed);
                break;
            case At::Next:
                EXPECT_EQ(read.error.line, changed + 1);
                break;
            case At::Section:
                EXPECT_GT(read.error.line, 0);
                EXPECT_LT(read.error.line, changed);
                break;
            case At::File:
                EXPECT_EQ(read.error.line, 0);
                break;
        }
    }
}

TEST(SessionSnapshot, ValuesOutsideTheirPhysicalRangeAreRefusedAtTheirLine) {
    struct Case {
        const char* key;  // in [plant] or [model]; the first line starting "key =" is changed
        const char* value;
        bool accepted;
    };
    // The filled snapshot has 7 days and 12 345.678 MWh: 16.8 GWh at most fit in 7 days.
    const Case cases[] = {
        {"ProducedEnergy", "9e9", false},  // a score of millions
        {"ProducedEnergy", "-9e9", false},
        {"ProducedEnergy", "1600000", true},
        {"ProducedEnergy", "nan", false},
        {"Penalties.0", "-50000", false},  // penalties that add to the score
        {"Penalties.19", "-1", false},
        {"Penalties.0", "0", true},
        {"Penalties.7", "2147483647", true},
        {"ElapsedTime", "1e300", false},  // a clock beyond any whole number
        {"ElapsedTime", "nan", false},
        {"ElapsedTime", "inf", false},
        {"ElapsedTime", "-1", false},
        {"ElapsedTime", "1e12", true},
        {"TimeStep", "-21600", false},
        {"TimeStep", "1e300", false},
        {"TimeStep", "10", true},
        {"SubStep", "-nan", false},
        {"ControlRod", "1.0000001", false},
        {"ControlRod", "-0.01", false},
        {"ControlRod", "1", true},
        {"Boron", "2", false},
        {"Boron", "0", true},
        {"PrevBoron", "-1e-300", false},
        {"PrevControlRod", "inf", false},
        {"Level", "3", false},
        {"Level", "-1", false},
        {"Level", "0", true},
        {"Status", "7", false},
        {"Status", "2", true},
    };
    const std::string good = console::WriteSessionSnapshot(console_test::FilledSnapshot());
    ASSERT_TRUE(ReadText(good).snapshot.has_value());
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        std::string text = good;
        const int changed =
            EditLine(text, std::string(c.key) + " =", std::string(c.key) + " = " + c.value);
        ASSERT_GT(changed, 0);
        const console::SnapshotRead read = ReadText(text);
        if (c.accepted) {
            EXPECT_TRUE(read.snapshot.has_value()) << read.error.subject;
            continue;
        }
        ASSERT_FALSE(read.snapshot.has_value());
        EXPECT_EQ(read.error.problem, SnapshotProblem::OutOfRange);
        EXPECT_EQ(read.error.line, changed);
        EXPECT_NE(read.error.subject.find(c.key), std::string::npos) << read.error.subject;
        covered.push_back(c.key);
    }
    // Every field with a range has a refused case (the penalties by their first and last).
    for (const console::RangedField& field :
         console::RangedFields(console_test::FilledSnapshot())) {
        if (field.key.rfind("Penalties.", 0) == 0) continue;
        EXPECT_NE(std::find(covered.begin(), covered.end(), field.key), covered.end()) << field.key;
    }
}

TEST(SessionSnapshot, UnknownKeysAndSectionsAreSkippedAndListed) {
    const console::SessionSnapshot saved = console_test::FilledSnapshot();
    std::string text = console::WriteSessionSnapshot(saved);
    const int plant = EditLine(text, "[plant]", "[plant]\nLamp = 3");
    const int notes = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    text += "[notes]\nteacher = \"well done\"\n";
    const console::SnapshotRead read = ReadText(text);
    ASSERT_TRUE(read.snapshot.has_value());
    EXPECT_EQ(console_test::DumpModel(read.snapshot->Model), console_test::DumpModel(saved.Model));
    ASSERT_EQ(read.warnings.size(), 2u);
    EXPECT_EQ(read.warnings[0].subject, "[notes]");
    EXPECT_EQ(read.warnings[0].line, notes);
    EXPECT_EQ(read.warnings[1].subject, "[plant] Lamp");
    EXPECT_EQ(read.warnings[1].line, plant + 1);
}

}  // namespace
