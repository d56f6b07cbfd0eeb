// SPDX-License-Identifier: GPL-3.0-or-later
#include "loaded_run.h"

#include "catalogue.h"

namespace evalcore {

namespace {

// Pads line with leading blanks until its width reaches target. Stops when a blank no longer
// widens the text, so a width function that ignores blanks cannot loop forever.
void PadToWidth(std::string& line, int target, const TextWidthFunction& textWidth) {
    int width = textWidth(line);
    while (width < target) {
        line.insert(line.begin(), ' ');
        const int wider = textWidth(line);
        if (wider <= width) break;
        width = wider;
    }
}

// Names what the reading to the end passed over: a cut name line, lines over the line cap, a
// last line without its line end.
std::string DamageNote(const std::string& path, const runfile::RunFileReader& reader) {
    std::string note;
    const auto add = [&note](int text) {
        note += '\n';
        note += CatalogueText(text);
    };
    if (reader.NameWasCut()) add(702);
    if (reader.OverlongLines() > 0) add(701);
    if (reader.EndsInIncompleteLine()) add(700);
    return note.empty() ? note : path + note;
}

}  // namespace

std::string LoadNoteCaption() {
    return CatalogueText(6);
}

std::pair<std::string, std::string> CentreShorterLine(std::string first, std::string second,
                                                      const TextWidthFunction& textWidth) {
    const int firstWidth = textWidth(first);
    const int secondWidth = textWidth(second);
    if (secondWidth < firstWidth) {
        PadToWidth(second, secondWidth + (firstWidth - secondWidth) / 2, textWidth);
    } else {
        PadToWidth(first, firstWidth + (secondWidth - firstWidth) / 2, textWidth);
    }
    return {std::move(first), std::move(second)};
}

LoadOutcome LoadedRun::Load(const std::string& path, const TextWidthFunction& textWidth,
                            const QuantitySet& kept) {
    table_.reset();
    fileName_ = path;
    runfile::RunFileReader reader;
    switch (reader.Open(path)) {
        case runfile::OpenResult::Ok:
            break;
        case runfile::OpenResult::CannotOpen:
            return Refuse(path + "\n" + CatalogueText(262));
        case runfile::OpenResult::Empty: {
            auto [name, text] = CentreShorterLine(path, CatalogueText(282), textWidth);
            return Refuse(name + "\n\n" + text);
        }
        case runfile::OpenResult::WrongHeader:
            return Refuse(path + "\n" + CatalogueText(281));
    }
    studentName_ = reader.StudentName();
    table_ = std::make_shared<const RunTable>(RunTable::Read(reader, kept));
    loaded_ = true;
    return LoadOutcome{true, {}, {}, DamageNote(path, reader)};
}

LoadOutcome LoadedRun::Refuse(std::string message) {
    table_.reset();
    loaded_ = false;
    fileName_.clear();
    return LoadOutcome{false, std::move(message), CatalogueText(7), {}};
}

std::string LoadedRun::FilenameCaption() const {
    if (fileName_.empty()) return CatalogueText(19) + ":";
    return CatalogueText(19) + ": " + fileName_;
}

}  // namespace evalcore
