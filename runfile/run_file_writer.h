// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a run file: the console's recording. Lines are UTF-8 here, Windows-1250 on disk, CR LF.
#include <cstdio>
#include <string>
#include <string_view>

namespace runfile {

// Line builders (UTF-8, without line end).
std::string TimeLine(double elapsedSeconds, double demandMW, std::string_view demandCaption);
std::string MessageLine(std::string_view text);                            // "&MSG&" + text
std::string ValueLine(std::size_t tagIndex, std::string_view numberText);  // tag + text
std::string ShutdownWarningLine(std::string_view warningText);  // up to and incl. the first '!'
std::string PenaltyLine(std::size_t counter, long long count);
std::string EnergyLine(long long energyGWh);
std::string ScoreLine(long long score);

// One line as it is on disk: Windows-1250, a line break inside the text made a space, CR LF.
std::string EncodedLine(std::string_view utf8Line);

// First three characters of the name with every character a file name cannot safely hold
// ('/', '\\', control characters, <>:"|?*) replaced by '_'.
std::string SafeNamePrefix(std::string_view operatorName);

// dataFolder + SafeNamePrefix(name) + "_zav" + last three digits of (1000 + n) + ".dat".
std::string RunFileCandidate(const std::string& dataFolder, std::string_view operatorName, int n);

class RunFileWriter {
  public:
    RunFileWriter() = default;
    RunFileWriter(const RunFileWriter&) = delete;
    RunFileWriter& operator=(const RunFileWriter&) = delete;
    ~RunFileWriter();

    // Name search from n = 1, exclusive create (never overwrites, also under a race), then the
    // header line and the name line, flushed. False when no file could be created. The file is
    // locked (file_lock.h) while it is open here: it has one writer.
    [[nodiscard]] bool Create(const std::string& dataFolder, std::string_view operatorName);
    // Goes on writing at the end of an existing regular file (a resumed session), once it holds
    // the file's lock. The file open before stays open when this fails; HeldElsewhere() then
    // tells whether another writer has the file.
    [[nodiscard]] bool Append(const std::string& path);
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Takes over the file that other has open (and locked), closing its own; other is left
    // closed. Durability stays as set here.
    void Adopt(RunFileWriter& other);

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Whether a write, flush or close of the file made by the last successful Create failed
    // (full disk, medium removed): the file then lacks lines. Stays set after Close.
    bool WriteFailed() const { return writeFailed_; }

    // Appends one line (encoded to Windows-1250, CR LF). False on an I/O error.
    [[nodiscard]] bool WriteLine(std::string_view utf8Line);
    // Pushes buffered lines to the operating system and, when durable, on to the disk, so a
    // crash (or, durable, a power cut) loses nothing flushed. False on an I/O error.
    [[nodiscard]] bool Flush();
    // Durable flushes cost a disk write each: right for a console ticking every few seconds,
    // too slow for a headless campaign of thousands of ticks.
    void SetDurable(bool durable) { durable_ = durable; }
    void Close();

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool durable_ = false;
    bool writeFailed_ = false;
    bool heldElsewhere_ = false;
};

}  // namespace runfile
