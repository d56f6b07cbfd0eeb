// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cp1250.h"
#include "ini_file.h"
#include "language.h"

namespace {

const char kMissing[] = "None";

struct CatalogueState {
    std::mutex mutex;
    std::optional<std::string> path_override;
    bool opened = false;
    Language language = kHomeLanguage;  // of the file opened
    std::optional<IniFile> file;        // empty when the file could not be read
    // Decoded texts already looked up; the model posts the same few messages every step.
    // Holds only keys present in the file, so it never outgrows it.
    std::unordered_map<int, std::string> texts;
};

CatalogueState& State() {
    static CatalogueState state;
    return state;
}

std::string KeyOf(int n) {
    const std::string digits = std::to_string(static_cast<long long>(n) + 10000);
    std::string key = "S";
    if (digits.size() > 1) key.append(digits, 1, 6);
    return key;
}

// Length of the longest prefix of text not longer than limit that ends on a character boundary.
std::size_t WholeCharacterPrefix(const std::string& text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

std::string CatalogueText(int n) {
    CatalogueState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.opened || state.language != CurrentLanguage()) {
        state.language = CurrentLanguage();
        std::string path = state.path_override.value_or(
            ResourceFolder() + LocalisedFileName("ZAV.ini", state.language));
        std::string refusal;
        state.file = IniFile::FromFile(path, &refusal);
        // Without its English catalogue the program speaks Hungarian rather than "None".
        if (!state.file && refusal.empty() && !state.path_override &&
            state.language != kHomeLanguage) {
            path = ResourceFolder() + "ZAV.ini";
            state.file = IniFile::FromFile(path, &refusal);
        }
        state.texts.clear();
        state.opened = true;
        // A missing catalogue is not reported; one that is there but unusable is, once.
        if (!refusal.empty())
            std::cerr << "message catalogue " << path << " not read: " << refusal << '\n';
    }
    if (!state.file) return kMissing;
    if (const auto known = state.texts.find(n); known != state.texts.end()) return known->second;
    const std::optional<std::string> value = state.file->Value("General", KeyOf(n));
    if (!value) return kMissing;
    return state.texts.emplace(n, Cp1250ToUtf8(*value)).first->second;
}

std::vector<std::string> CatalogueTextInEveryLanguage(int n) {
    std::vector<std::string> texts = {CatalogueText(n)};
    {
        std::lock_guard lock(State().mutex);
        if (State().path_override) return texts;
    }
    for (const LanguageRow& row : kLanguages) {
        const auto file =
            IniFile::FromFile(ResourceFolder() + LocalisedFileName("ZAV.ini", row.language));
        const std::optional<std::string> value =
            file ? file->Value("General", KeyOf(n)) : std::nullopt;
        if (!value) continue;
        std::string text = Cp1250ToUtf8(*value);
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    return texts;
}

char* CatalogueTextBuf(char* buffer, std::size_t size, int n) {
    if (buffer == nullptr || size == 0) return buffer;
    const std::string text = CatalogueText(n);
    const std::size_t length = WholeCharacterPrefix(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return buffer;
}

void UseCatalogueFile(const std::string& path) {
    CatalogueState& state = State();
    std::lock_guard lock(state.mutex);
    if (path.empty()) {
        state.path_override.reset();
    } else {
        state.path_override = path;
    }
    state.opened = false;
    state.file.reset();
    state.texts.clear();
}
