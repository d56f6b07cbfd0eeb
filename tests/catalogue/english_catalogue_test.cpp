// SPDX-License-Identifier: GPL-3.0-or-later
// The English catalogue and descriptions against the Hungarian ones they translate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "hungarian_text.h"
#include "language.h"

namespace {

const std::string kAssets = ATOM_ASSETS_DIR;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key -> text (UTF-8) of the [General] section, read line by line as the file has them.
std::map<std::string, std::string> Entries(const std::string& path) {
    // The whole file is decoded from Windows-1250 before it is split into lines, so keys and texts
    // compare as UTF-8. A repeated key keeps its last text, and keys and texts are not trimmed.
    std::map<std::string, std::string> entries;
    const std::string content = Cp1250ToUtf8(ReadBytes(path));
    std::size_t start = 0;
    bool general = false;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        // Strips the carriage return of CRLF line ends so that it does not end up in the text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Any other section header switches collection off, and a later "[General]" switches
            // it back on.
            general = line == "[General]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (general && equals != std::string::npos)
            entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The placeholders of a text, sorted: %1, %s, %d, {0} ...
std::vector<std::string> Placeholders(const std::string& text) {
    // "%" counts when followed by digits or by one of s, d, i, u, f, and "{" counts when followed
    // by digits and a closing "}". For example, "%1 of {0}, 50%" yields "%1" and "{0}", while the
    // trailing "%" and "%%" yield nothing.
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t end = i + 1;
        if (text[i] == '%') {
            while (end < text.size() && IsDigit(text[end])) ++end;
            if (end == i + 1 && end < text.size() &&
                std::string_view("sdiuf").find(text[end]) != std::string_view::npos)
                ++end;
        } else if (text[i] == '{') {
            while (end < text.size() && IsDigit(text[end])) ++end;
            end = end < text.size() && text[end] == '}' ? end + 1 : i + 1;
        }
        if (end == i + 1) continue;
        found.push_back(text.substr(i, end - i));
        // Moves i to the placeholder's last character so that the loop's ++i resumes right after
        // it.
        i = end - 1;
    }
    // Sorting lets a translation put placeholders in a different order while still keeping the
    // same set.
    std::sort(found.begin(), found.end());
    return found;
}

class EnglishCatalogue : public ::testing::Test {
  protected:
    // Both maps are read again for each test, because every test gets a new fixture object.
    const std::map<std::string, std::string> hungarian_ = Entries(kAssets + "/ZAV.ini");
    const std::map<std::string, std::string> english_ = Entries(kAssets + "/ZAV_en.ini");
};

TEST_F(EnglishCatalogue, HasExactlyTheKeysOfTheHungarianOne) {
    // A missing file reads as an empty map, and two empty maps would pass the key comparison, so a
    // minimum size is required first.
    ASSERT_GT(hungarian_.size(), 200u);
    for (const auto& [key, text] : hungarian_)
        EXPECT_TRUE(english_.count(key)) << "missing " << key;
    for (const auto& [key, text] : english_) EXPECT_TRUE(hungarian_.count(key)) << "extra " << key;
}

TEST_F(EnglishCatalogue, EveryTextKeepsItsPlaceholdersAndMnemonic) {
    for (const auto& [key, text] : hungarian_) {
        const auto found = english_.find(key);
        if (found == english_.end()) continue;
        EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << key;
        // Only the presence of '&' is compared, not its position or how many there are.
        EXPECT_EQ(text.find('&') != std::string::npos,
                  found->second.find('&') != std::string::npos)
            << key;  // a menu mnemonic, or the '&' of a literal text, stays
        EXPECT_EQ(text.empty(), found->second.empty()) << key;
    }
}

TEST_F(EnglishCatalogue, NoTextIsLeftInHungarian) {
    for (const auto& [key, text] : english_)
        EXPECT_FALSE(language_test::LooksHungarian(text)) << key << "=" << text;
}

// The control words of an RTF file in order: its structure without the text.
std::vector<std::string> ControlWords(const std::string& rtf) {
    // Braces are kept as tokens of their own. A backslash followed by lowercase letters, an
    // optional '-' and digits is one word, so "{\b\fs20 Hi}" gives "{", "\b", "\fs20", "}".
    // Control symbols such as \' are skipped, which keeps the translated text out of the
    // comparison.
    const auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    std::vector<std::string> words;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '{' || rtf[i] == '}') {
            words.emplace_back(1, rtf[i]);
            continue;
        }
        if (rtf[i] != '\\' || i + 1 >= rtf.size() || !isLetter(rtf[i + 1])) continue;
        std::size_t end = i + 1;
        while (end < rtf.size() && isLetter(rtf[end])) ++end;
        if (end < rtf.size() && rtf[end] == '-') ++end;
        while (end < rtf.size() && IsDigit(rtf[end])) ++end;
        words.push_back(rtf.substr(i, end - i));
        i = end - 1;
    }
    return words;
}

// The shown text of an RTF file: control words and groups dropped, \'xx decoded.
std::string PlainText(const std::string& rtf) {
    std::string bytes;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // \'xx turns its two hex digits into one byte and skips the three characters after the
        // backslash.
        if (rtf[i] == '\\' && i + 3 < rtf.size() && rtf[i + 1] == '\'') {
            bytes += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (rtf[i] == '\\') {
            while (i + 1 < rtf.size() && std::isalnum(static_cast<unsigned char>(rtf[i + 1]))) ++i;
            bytes += ' ';
        } else if (rtf[i] != '{' && rtf[i] != '}') {
            bytes += rtf[i];
        }
    }
    // Decoding happens at the end because the \'xx bytes are in Windows-1250.
    return Cp1250ToUtf8(bytes);
}

// The nine Hungarian files mix .rtf and .Rtf endings, and LocalisedFileName gives the matching
// English name for each one.
TEST(EnglishDescriptions, EachOfTheNineHasTheStructureOfItsHungarianFile) {
    const char* files[] = {"ZAV_0.rtf", "ZAV_1.Rtf", "ZAV_2.Rtf", "ZAV_3.Rtf", "ZAV_4.Rtf",
                           "ZAV_5.rtf", "ZAV_6.rtf", "ZAV_7.rtf", "ZAV_8.rtf"};
    for (const char* file : files) {
        const std::string english = kAssets + "/" + LocalisedFileName(file, Language::English);
        ASSERT_TRUE(std::filesystem::is_regular_file(english)) << english;
        const std::string hungarianRtf = ReadBytes(kAssets + "/" + file);
        const std::string englishRtf = ReadBytes(english);
        EXPECT_EQ(ControlWords(englishRtf), ControlWords(hungarianRtf)) << file;
        // Confirms that the Hungarian check recognises the original, so the English check below
        // cannot pass just because the check finds nothing.
        EXPECT_TRUE(language_test::LooksHungarian(PlainText(hungarianRtf))) << file;
        const std::string text = PlainText(englishRtf);
        EXPECT_FALSE(language_test::LooksHungarian(text)) << english << "\n" << text;
        EXPECT_TRUE(language_test::LooksEnglish(text)) << english;
    }
}

}  // namespace
