// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the session to a snapshot and resuming from one: what the core keeps, and which run
// file a resumed session records into.
#include <ctime>
#include <filesystem>

#include "console_core.h"
#include "console_texts.h"
#include "run_file_mark.h"
#include "session_snapshot.h"
#include "snapshot_file.h"
#include "snapshot_list.h"

namespace console {

namespace {

constexpr std::size_t kWarningsListed = 10;

std::string NowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&now, &utc) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

int ProblemText(SnapshotProblem problem) {
    switch (problem) {
        case SnapshotProblem::Unreadable:
            return texts::kSnapshotUnreadable;
        case SnapshotProblem::TooLarge:
            return texts::kSnapshotTooLarge;
        case SnapshotProblem::Syntax:
            return texts::kSnapshotSyntax;
        case SnapshotProblem::Duplicate:
            return texts::kSnapshotDuplicate;
        case SnapshotProblem::MissingSection:
            return texts::kSnapshotMissingSection;
        case SnapshotProblem::MissingKey:
            return texts::kSnapshotMissingKey;
        case SnapshotProblem::BadValue:
            return texts::kSnapshotBadValue;
        case SnapshotProblem::Version:
            return texts::kSnapshotWrongVersion;
        case SnapshotProblem::RunActive:
            return texts::kSnapshotRunActive;
        case SnapshotProblem::OutOfRange:
            return texts::kSnapshotOutOfRange;
        case SnapshotProblem::RunFileInUse:
            return texts::kRunFileInUse;
    }
    return texts::kSnapshotSyntax;
}

}  // namespace

bool ConsoleCore::SetTickIntervalMs(int ms) {
    if (!IsTickInterval(ms)) return false;
    run_.TickIntervalMs = ms;
    return true;
}

std::string ConsoleCore::SnapshotPath() const {
    if (runFileName_.empty()) return {};
    if (!snapshotPath_.empty()) return snapshotPath_;
    std::filesystem::path path(runFileName_);
    path.replace_extension(".sav");
    return path.string();
}

std::string ConsoleCore::FreeSnapshotPath() const {
    if (runFileName_.empty()) return {};
    const std::filesystem::path runFile(runFileName_);
    const std::filesystem::path folder = runFile.parent_path();
    const std::string stem = runFile.stem().string();
    std::error_code error;
    std::filesystem::path path = folder / (stem + ".sav");
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder / (stem + "_" + std::to_string(n) + ".sav");
    return path.string();
}

std::string ConsoleCore::SnapshotProblemText(const SnapshotError& error) const {
    return FileErrorText(error.line, ProblemText(error.problem), error.subject);
}

bool ConsoleCore::SaveSnapshot(const std::string& path) {
    FlushRecord();  // the run file's mark must cover every line written so far
    SessionSnapshot snapshot;
    snapshot.Info.Operator = operatorName_;
    snapshot.Info.Saved = NowUtc();
    snapshot.Info.ClockHours = ClockHoursOfCaption(panel_.Id1Caption);
    if (writer_.IsOpen()) {
        if (const std::optional<runfile::FileMark> mark = runfile::MarkOfFile(runFileName_)) {
            snapshot.Info.RunFile = FileName(runFileName_);
            snapshot.Info.RunFileSize = mark->size;
            snapshot.Info.RunFileTailHash = mark->tailHash;
        }
    }
    snapshot.Run = run_;
    snapshot.Panel = panel_;
    snapshot.Model = model_;
    const std::optional<std::string> reason =
        WriteFileAtomically(path, WriteSessionSnapshot(snapshot));
    if (!reason) return true;
    host_.ShowMessage(CatalogueText(texts::kCaptionWarning),
                      CatalogueText(texts::kSnapshotNotSaved) + " " + path + ": " + *reason);
    return false;
}

void ConsoleCore::AutoSaveAfterRecord() {
    if (!autoSave_ || !run_.Recording || !writer_.IsOpen()) return;
    if (!SaveSnapshot(SnapshotPath())) autoSave_ = false;
}

std::string ConsoleCore::LoadSnapshot(const std::string& path) {
    snapshotWarnings_.clear();
    SnapshotRead read;
    if (CanLoadSnapshot())
        read = ReadSessionSnapshotFile(path);
    else
        read.error = SnapshotError{0, SnapshotProblem::RunActive, ""};
    if (!read.snapshot) {
        const std::string refusal = CatalogueText(texts::kSnapshotRefused) + " " + path + ", " +
                                    SnapshotProblemText(read.error);
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning), refusal);
        return refusal;
    }
    SessionSnapshot& snapshot = *read.snapshot;

    // One campaign, one run file: go on at the end of the snapshot's run file while it is as
    // it was saved; otherwise this session's own run file takes the records, saying from where.
    std::string note = CatalogueText(texts::kResumed) + " " + FileName(path);
    const SnapshotInfo& info = snapshot.Info;
    TrendHistory trends;  // the saved run's, read back from its run file while it is as saved
    if (!info.RunFile.empty()) {
        const std::string oldRunFile =
            (dataFolder_.empty() ? DataFolder() : dataFolder_) + FileName(info.RunFile);
        // The lock first: while another console writes the file, it is not looked at further.
        std::error_code error;
        const bool ours =
            writer_.IsOpen() && std::filesystem::equivalent(oldRunFile, runFileName_, error);
        runfile::RunFileWriter next;
        if (!ours && !next.Append(oldRunFile) && next.HeldElsewhere()) {
            const std::string refusal =
                CatalogueText(texts::kSnapshotRefused) + " " + path + ", " +
                SnapshotProblemText({0, SnapshotProblem::RunFileInUse, FileName(info.RunFile)});
            host_.ShowMessage(CatalogueText(texts::kCaptionWarning), refusal);
            return refusal;
        }
        const runfile::FileMark saved{info.RunFileSize, info.RunFileTailHash};
        const std::optional<runfile::FileMark> mark = runfile::MarkOfFile(oldRunFile);
        // Only this campaign's own run file, as it was saved, takes the records.
        const bool unchanged = (ours || next.IsOpen()) && mark && *mark == saved &&
                               runfile::BeginsAsRunFileOf(oldRunFile, info.Operator);
        if (unchanged) {
            trends = ReadTrendHistory(oldRunFile);
            if (!ours) SwitchToRunFile(next);
        } else {
            const bool ended = runfile::EndedSince(oldRunFile, saved);
            note +=
                "; " +
                CatalogueText(ended ? texts::kRunEndedNotContinued : texts::kRunFileNotContinued) +
                " " + info.RunFile;
        }
    }

    model_ = std::move(snapshot.Model);
    panel_ = std::move(snapshot.Panel);
    run_ = snapshot.Run;
    run_.Recording = snapshot.Run.Recording && writer_.IsOpen();
    // The resumed run is a continuation: Continue is offered, and the test-mode box keeps it so
    // only while it stays as it is.
    run_.TestAtStop = panel_.CheckBox5Checked;
    ShowStoppedLayout();
    resumeNote_ = note;
    // The resumed run goes on saving into its own snapshot; one from elsewhere (an exercise's,
    // a file given on the command line) stays as it is and the run gets one in the data folder.
    std::error_code error;
    const std::filesystem::path savedIn = std::filesystem::path(path).parent_path();
    const bool inDataFolder =
        !runFileName_.empty() &&
        std::filesystem::equivalent(savedIn.empty() ? "." : savedIn,
                                    std::filesystem::path(runFileName_).parent_path(), error);
    snapshotPath_ = inDataFolder ? path : FreeSnapshotPath();
    trends_ = std::move(trends);

    snapshotWarnings_ = std::move(read.warnings);
    if (!snapshotWarnings_.empty()) {
        std::string text = CatalogueText(texts::kSnapshotSkipped);
        for (std::size_t i = 0; i < snapshotWarnings_.size() && i < kWarningsListed; ++i)
            text += (i == 0 ? " " : "; ") +
                    FileErrorText(snapshotWarnings_[i].line, 0, snapshotWarnings_[i].subject);
        if (snapshotWarnings_.size() > kWarningsListed) text += "; ...";
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning), text);
    }
    return {};
}

// Records from now on into the run file next has open. This session's own run file is removed
// when nothing but its header and name lines was written to it.
void ConsoleCore::SwitchToRunFile(runfile::RunFileWriter& next) {
    std::error_code error;
    const std::string own = writer_.IsOpen() ? runFileName_ : std::string();
    const bool ownUnused = !own.empty() && freshFileSize_ &&
                           std::filesystem::file_size(own, error) == *freshFileSize_ && !error;
    runFileName_ = next.Path();
    writer_.Adopt(next);
    if (ownUnused) std::filesystem::remove(own, error);
    freshFileSize_.reset();
}

}  // namespace console
