// SPDX-License-Identifier: GPL-3.0-or-later
#include "description_file.h"

#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "language.h"
#include "rich_text_document.h"
#include "text_scale.h"

namespace fs = std::filesystem;

namespace {

// Larger files are refused rather than freezing the window while they load.
constexpr std::uintmax_t kMaxDescriptionBytes = 32u * 1024 * 1024;

// Each char is passed to std::tolower as unsigned char, as that function requires for bytes above
// 127.
std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsDirectory(const fs::path& path) {
    // Any error counts as not a directory.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool EntryExists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing. Its later read
    // then fails as not a regular file.
    return fs::exists(fs::symlink_status(path, ec));
}

// Catalogue texts of a description that cannot be read.
constexpr int kUnreadableText = 876;  // %1 the file, %2 the reason
constexpr int kNotARegularFileText = 877;
constexpr int kTooLargeText = 878;  // %1 megabytes
constexpr int kReadErrorText = 879;

// Reads the whole file; on failure returns false and sets error.
bool ReadWholeFile(const fs::path& path, std::string& bytes, QString& error) {
    std::error_code ec;
    // This status follows links. A failure, or a directory or device, gives the not-a-regular-file
    // text.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        error = CatalogueString(kNotARegularFileText);
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // A size that cannot be read does not stop the read. With the 32 MiB limit, the message shows
    // 32.
    if (!ec && size > kMaxDescriptionBytes) {
        error = CatalogueString(kTooLargeText).arg(kMaxDescriptionBytes / 1024 / 1024);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno still holds the reason from the failed open.
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The file is read in binary mode, byte for byte, up to its end.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only bad() counts: the end-of-file and fail flags that the end of the read sets are not
    // errors.
    if (in.bad()) {
        error = CatalogueString(kReadErrorText);
        return false;
    }
    return true;
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& folder, const std::string& fileName) {
    const fs::path exact = fs::path(folder) / fileName;
    // An exact name wins without scanning the folder.
    if (EntryExists(exact) && !IsDirectory(exact)) return exact.string();
    const std::string wanted = LowerAscii(fileName);
    std::vector<std::string> matches;
    std::error_code ec;
    // An error opening or stepping the folder ends the scan quietly, and the matches found so far
    // are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (LowerAscii(name) == wanted && !IsDirectory(it->path())) {
            matches.push_back(it->path().string());
        }
    }
    if (matches.empty()) return {};
    // When several names differ only in case, the smallest path is chosen, so the result does not
    // depend on the order of the folder listing.
    return *std::min_element(matches.begin(), matches.end());
}

DescriptionLoad LoadDescription(QTextEdit& box, const std::string& fileName,
                                const InfoSettings& settings) {
    // The description in the language spoken, else the Hungarian one.
    const std::string folder = DescriptionFolderOf(settings);
    // The localised name is tried first, then the plain one.
    std::string path = FindFileIgnoringCase(folder, LocalisedFileName(fileName, CurrentLanguage()));
    if (path.empty()) path = FindFileIgnoringCase(folder, fileName);
    // Missing: the box is left untouched and nothing is reported.
    if (path.empty()) return DescriptionLoad::Missing;
    std::string bytes;
    QString error;
    if (!ReadWholeFile(path, bytes, error)) {
        // The message names the full path and the reason; the box is left untouched.
        ReportInfoError(settings,
                        CatalogueString(kUnreadableText).arg(QString::fromStdString(path), error));
        return DescriptionLoad::Failed;
    }
    FillTextDocumentFromFile(*box.document(), bytes);
    ScaleTextDocument(*box.document(), TextScaleOf(box));  // the box may be drawn at a scale
    // This is done after scaling, so the box opens at the beginning.
    box.moveCursor(QTextCursor::Start);  // show the beginning, not where the filling ended
    return DescriptionLoad::Shown;
}
