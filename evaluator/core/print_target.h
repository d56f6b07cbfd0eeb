// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a printout goes, so that no printout silently overwrites the file of an earlier one.
#include <functional>
#include <string>

namespace evalcore {

enum class PrintTarget {
    ChosenFile,  // the PDF file the printer holds
    Printer,     // the installed printer
    AskForFile,  // the operator names a PDF file
};

// pdfFile: the PDF file the printer holds ("" when it prints to a printer or holds none);
// lastPrinted: the file the previous printout wrote ("" for none). A file chosen in the printer
// setup takes one printout; every later one asks for its file. Without a PDF file the printout
// goes to the installed printer, or, with none installed, asks for a file.
PrintTarget NextPrintTarget(const std::string& pdfFile, const std::string& lastPrinted,
                            bool printerInstalled);

// A name beside path that no file has yet: "log.pdf" gives "log-2.pdf", or "log-3.pdf" when that
// exists too; "log-2.pdf" gives "log-3.pdf". exists tells whether a file of that name exists.
std::string FreshFileName(const std::string& path,
                          const std::function<bool(const std::string&)>& exists);

}  // namespace evalcore
