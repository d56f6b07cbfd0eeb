// SPDX-License-Identifier: GPL-3.0-or-later
// Oversized and hostile input for the run file reader, the INI reader and the catalogue: every
// input is generated here at run time; each must be read to the end without a crash. The run
// file reader passes over lines longer than its cap and a last line without a line end.
#include <string>

#include "catalogue.h"
#include "ini_file.h"
#include "robustness_support.h"

namespace {

using namespace robustness;

// 100 MiB is 104,857,600 bytes, far past the run file reader's line cap, so such a line is skipped
// rather than held; the INI reader below keeps it whole.
constexpr std::size_t kHugeLine = 100u * 1024 * 1024;
constexpr std::size_t kNulBytes = 16u * 1024 * 1024;

// A file opens as Ok only when it starts with this header and its CRLF; the cases without it give
// WrongHeader and no lines.
const std::string kHeader = std::string(runfile::kHeaderLine) + "\r\n";

TEST(RunFileReaderHostileInput, HugeLinesAndNulBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        runfile::OpenResult opened;
        std::vector<std::size_t> lineSizes;  // lines after the name line
    };
    // Worked case: the first input yields only {7}, because the 100 MB line is dropped and "&SCO&
    // 5" is seven bytes; a NUL tail with no line end yields nothing, while NUL bytes exactly at
    // the cap are kept as one line.
    const Case cases[] = {
        {"100 MB line between two short ones",
         kHeader + "Name\r\n" + std::string(kHugeLine, 'x') + "\r\n&SCO& 5\r\n",
         runfile::OpenResult::Ok,
         {7}},
        {"100 MB first line without a line end",
         std::string(kHugeLine, '#'),
         runfile::OpenResult::WrongHeader,
         {}},
        {"nothing but NUL bytes",
         std::string(kNulBytes, '\0'),
         runfile::OpenResult::WrongHeader,
         {}},
        {"NUL bytes after the name",
         kHeader + "Name\r\n" + std::string(kNulBytes, '\0'),
         runfile::OpenResult::Ok,
         {}},
        {"NUL bytes after the name, up to the cap",
         kHeader + "Name\r\n" + std::string(runfile::kMaxLineLength, '\0') + "\r\n",
         runfile::OpenResult::Ok,
         {runfile::kMaxLineLength}},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = scratch.Path() / "hostile.dat";
        WriteFile(path, c.bytes);
        runfile::RunFileReader reader;
        // ASSERT returns from the whole test, so a wrong open result also skips the cases after
        // this one.
        ASSERT_EQ(reader.Open(path.string()), c.opened);
        std::vector<std::size_t> sizes;
        std::string line;
        // Each line goes through the field parsers as well; their results are discarded, and only
        // that they return on such input is tested.
        while (reader.NextLine(line)) {
            sizes.push_back(line.size());
            (void)runfile::ParseTimeLine(line);
            (void)runfile::ParseReal(runfile::FieldAfterTag(line, 5));
        }
        EXPECT_EQ(sizes, c.lineSizes);
    }
}

TEST(RunFileReaderHostileInput, HugeNameLineIsCutToTheLineCap) {
    ScratchFolder scratch;
    const fs::path path = scratch.Path() / "name.dat";
    // The name line is cut to kMaxLineLength input bytes before conversion, so the UTF-8 name is
    // twice that.
    WriteFile(path, kHeader + std::string(kHugeLine, '\xE1') + "\r\n");
    runfile::RunFileReader reader;
    ASSERT_EQ(reader.Open(path.string()), runfile::OpenResult::Ok);
    // Each Windows-1250 letter becomes two UTF-8 bytes.
    EXPECT_EQ(reader.StudentName().size(), 2 * runfile::kMaxLineLength);
    EXPECT_EQ(reader.StudentName().substr(0, 4), "áá");
    EXPECT_TRUE(reader.NameWasCut());
}

TEST(IniFileHostileInput, HugeLinesAndNulBytes) {
    std::string content = "[S]\nbig=";
    content.append(kHugeLine, 'v');
    content += "\nnext=1\n";
    // The value is kept whole, and the key after it is still found.
    const IniFile withHugeValue = IniFile::FromBuffer(content);
    EXPECT_EQ(withHugeValue.Value("S", "big")->size(), kHugeLine);
    EXPECT_EQ(withHugeValue.Value("S", "next"), "1");

    // A buffer of only NUL bytes yields no section and no key.
    const IniFile nul = IniFile::FromBuffer(std::string(kNulBytes, '\0'));
    EXPECT_EQ(nul.Value("", ""), std::nullopt);
    const IniFile nulValue = IniFile::FromBuffer("[S]\nk=" + std::string(kNulBytes, '\0'));
    // NUL bytes do not end a value; it runs to the end of the buffer.
    EXPECT_EQ(nulValue.Value("S", "k")->size(), kNulBytes);
}

TEST(CatalogueHostileInput, TenThousandKeysAllFound) {
    ScratchFolder scratch;
    std::string ini = "[General]\r\n";
    for (int n = 0; n < 10000; ++n) {
        ini += 'S';
        // n + 10000 has five digits and the leading 1 is dropped, so n = 7 gives "10007" and then
        // the key S0007.
        ini += std::to_string(n + 10000).substr(1);  // four digits
        ini += "=Message ";
        ini += std::to_string(n);
        ini += "\r\n";
    }
    WriteFile(scratch.Path() / "ZAV.ini", ini);
    UseCatalogueFile((scratch.Path() / "ZAV.ini").string());
    for (int n = 0; n < 10000; ++n) {
        ASSERT_EQ(CatalogueText(n), "Message " + std::to_string(n)) << n;
    }
    EXPECT_EQ(CatalogueText(10000), "Message 0");  // the key keeps four digits
    // A negative number finds no key and falls back to "None".
    EXPECT_EQ(CatalogueText(-1), "None");
}

TEST(CatalogueHostileInput, FileOfNulBytesGivesNone) {
    ScratchFolder scratch;
    WriteFile(scratch.Path() / "ZAV.ini", std::string(kNulBytes, '\0'));
    UseCatalogueFile((scratch.Path() / "ZAV.ini").string());
    EXPECT_EQ(CatalogueText(67), "None");
    char buffer[8];
    // Eight bytes hold "None" and its terminator, so the copy is not shortened.
    EXPECT_STREQ(CatalogueTextBuf(buffer, sizeof buffer, 67), "None");
}

}  // namespace
