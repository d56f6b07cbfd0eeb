// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_target.h"

#include <filesystem>

namespace evalcore {

PrintTarget NextPrintTarget(const std::string& pdfFile, const std::string& lastPrinted,
                            bool printerInstalled) {
    // A held PDF file that the last printout already wrote is not reused, so its contents are not
    // overwritten.
    if (!pdfFile.empty()) {
        return pdfFile == lastPrinted ? PrintTarget::AskForFile : PrintTarget::ChosenFile;
    }
    return printerInstalled ? PrintTarget::Printer : PrintTarget::AskForFile;
}

std::string FreshFileName(const std::string& path,
                          const std::function<bool(const std::string&)>& exists) {
    const std::filesystem::path name(path);
    std::string stem = name.stem().string();
    // A number of up to three digits that an earlier fresh name added is counted on.
    const auto dash = stem.rfind('-');
    // Strips a trailing dash and one to three digits. "log-12" becomes "log", while "log-1234" and
    // "-5" stay whole, giving "log-1234-2" and "-5-2".
    if (dash != std::string::npos && dash > 0 && stem.size() - dash - 1 >= 1 &&
        stem.size() - dash - 1 <= 3 &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
        stem.erase(dash);
    }
    std::string candidate;
    // Numbering starts at 2 and stops at the first name exists reports as absent; the folder and
    // extension of path are kept.
    for (int n = 2; n < 100000; ++n) {
        candidate =
            (name.parent_path() / (stem + "-" + std::to_string(n) + name.extension().string()))
                .string();
        if (!exists(candidate)) break;
    }
    return candidate;
}

}  // namespace evalcore
