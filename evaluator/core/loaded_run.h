// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run file the evaluator has loaded: the loader's checks and refusal texts, the loaded flag,
// the file name, the student name and the file's contents, read once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "run_table.h"

namespace evalcore {

// Width of a text in the font the refusal is shown in (pixels, or characters on a terminal).
using TextWidthFunction = std::function<int(std::string_view utf8Text)>;

// Puts blanks in front of the narrower of the two lines, one at a time, until its width is at
// least its own width plus half the difference (rounded toward zero). Returns both lines.
std::pair<std::string, std::string> CentreShorterLine(std::string first, std::string second,
                                                      const TextWidthFunction& textWidth);

struct LoadOutcome {
    bool ok = false;
    std::string messageText;  // refusal text (lines separated by '\n'); empty on success
    std::string captionText;  // refusal box caption; empty on success
    // On success, what the readers will pass over in a damaged file: the file name, then one
    // line per kind of damage (texts 700 to 702). Empty for a file as the console writes it.
    std::string noteText;
};

// Caption of the box that shows LoadOutcome::noteText.
std::string LoadNoteCaption();

class LoadedRun {
  public:
    // Opens and checks the file. On success the file is read once to its end into the table
    // (with the points of the kept quantities, RunTable::Read) and closed; on a refusal the
    // loaded flag and the file name are cleared, the table is let go and the refusal texts
    // returned.
    LoadOutcome Load(const std::string& path, const TextWidthFunction& textWidth,
                     const QuantitySet& kept = AllQuantities());

    bool IsLoaded() const { return loaded_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& StudentName() const { return studentName_; }

    // The contents of the loaded file, nullptr while none is loaded. Windows that keep the
    // pointer keep their data when another file is loaded.
    const std::shared_ptr<const RunTable>& Table() const { return table_; }

    // Caption of the Filename1 item: text 19 and ":" before a load, text 19, ": " and the path
    // after.
    std::string FilenameCaption() const;

  private:
    LoadOutcome Refuse(std::string message);

    bool loaded_ = false;
    std::string fileName_;
    std::string studentName_;
    std::shared_ptr<const RunTable> table_;
};

}  // namespace evalcore
