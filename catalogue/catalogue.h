#pragma once
// Message catalogue (ZAV.ini beside the program) and the two folders both programs use.
#include <cstddef>
#include <string>

// Text of message n from section General, key "S" + digits 2..7 of (n + 10000), as UTF-8;
// "None" when the file, the section or the key is missing. The file is opened at the first lookup.
std::string CatalogueText(int n);

// Copies CatalogueText(n) into buffer (size bytes, always zero-terminated, never written past,
// cut at a whole UTF-8 character) and returns buffer. With size 0 nothing is written.
char* CatalogueTextBuf(char* buffer, std::size_t size, int n);

// Makes the next lookups read the given file instead of ExeFolder() + "ZAV.ini" (tests, tools).
void UseCatalogueFile(const std::string& path);

// Folder of the running executable (from its own path, not the current directory), ending in "/".
const std::string& ExeFolder();

// ExeFolder() + "ZAV/".
const std::string& DataFolder();

// Program start: works out both folders and creates DataFolder() with missing parents.
// A failure to create it is not reported here.
void InitFolders();
