// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message catalogue (ZAV.ini beside the program or in its share/atomsim folder) and the folders
// both programs use.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Text of message n from section General, key "S" + digits 2..7 of (n + 10000), as UTF-8;
// "None" when the file, the section or the key is missing. The file is the one of
// CurrentLanguage() (language.h): ZAV_en.ini in English, ZAV.ini in Hungarian and when
// ZAV_en.ini is not there. It is opened at the first lookup (again when the language changes);
// when it is there but cannot be used (not a regular file, larger than 16 MiB) it counts as
// missing and the first lookup says so on stderr.
std::string CatalogueText(int n);
// Text n in every language whose catalogue is there (the file in use alone when one was set with
// UseCatalogueFile), without repeats: for reading what either language recorded.
std::vector<std::string> CatalogueTextInEveryLanguage(int n);

// Copies CatalogueText(n) into buffer (size bytes, always zero-terminated, never written past,
// cut at a whole UTF-8 character) and returns buffer. With size 0 nothing is written.
char* CatalogueTextBuf(char* buffer, std::size_t size, int n);

// Makes the next lookups read the given file instead of ResourceFolder() + "ZAV.ini" (tests,
// tools); an empty path goes back to that.
void UseCatalogueFile(const std::string& path);

// Folder of the running executable (from its own path, not the current directory), ending in "/".
// Found through /proc/self/exe, else through the program path given to InitFolders; when both
// fail it is "./", the working directory, and ExeFolderKnown() is false.
const std::string& ExeFolder();

// Folder of the catalogue, the descriptions and the sounds, ending in "/": ExeFolder() when
// ZAV.ini lies there (the build folder, a portable copy), else ExeFolder() + "../share/atomsim/"
// (normalised) when it lies there (an installed program), else ExeFolder().
const std::string& ResourceFolder();

// The folder run files are written to and read from, ending in "/": ExeFolder() + "ZAV/" for a
// program that is not installed and may write there, else the user's own (see ChooseDataFolder).
const std::string& DataFolder();

// True when DataFolder() is the ZAV folder beside the program, false when it is the user's own.
bool DataFolderBesideProgram();

// The lines both programs' --help end with: where run files are kept and why there.
std::string DataFolderUsageText();

// False when ExeFolder() is only the working directory because the program's folder was not found.
bool ExeFolderKnown();

// Shown by the windowed programs in a box when ExeFolderKnown() is false. Built in: the
// catalogue lies in the program's folder, so it cannot be found then.
extern const char kExeFolderUnknownText[];

// Program start, before the folders are first used: works out both folders, with argv0 (the
// program path as started, may be null) as the fallback for /proc/self/exe, says on stderr
// when the program's folder cannot be found, and creates DataFolder() with missing parents.
// A failure to create it is not reported here.
void InitFolders(const char* argv0 = nullptr);

// The folder lookup: the folder of the target of the link selfLink, else the folder of argv0
// resolved against the working directory when that names an existing file; empty when both fail.
std::string LocateExeFolder(const std::string& selfLink, const std::string& argv0);

// The resource folder lookup of ResourceFolder() for a program in exeFolder (ending in "/").
std::string LocateResourceFolder(const std::string& exeFolder);

struct DataFolderChoice {
    std::string folder;  // ends in "/"
    bool besideProgram = true;
};

// The data folder of a program in exeFolder (ending in "/"). Not installed (its catalogue lies
// beside it, or nowhere): exeFolder + "ZAV/" when writable() says yes for that folder or, when it
// is not a folder (yet), for exeFolder itself. Installed (its catalogue lies in
// ../share/atomsim), or that folder not writable: xdgDataHome + "/atomsim/ZAV/" (xdgDataHome only
// when it is an absolute path), else home + "/.local/share/atomsim/ZAV/"; exeFolder + "ZAV/"
// again when neither is usable. Null or empty texts count as unset.
DataFolderChoice ChooseDataFolder(const std::string& exeFolder, bool installed,
                                  const char* xdgDataHome, const char* home,
                                  const std::function<bool(const std::string&)>& writable);

// True when this process may create files in folder: access() grants writing and a probe file
// really is created there (and removed at once). The probe matters for root, whom access()
// grants everything, on read-only or immutable folders.
bool FolderWritable(const std::string& folder);
