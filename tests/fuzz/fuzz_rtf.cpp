// SPDX-License-Identifier: GPL-3.0-or-later
// Parses arbitrary bytes as rich text and reads the whole result back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)rtf::LooksLikeRtf(bytes);
    const rtf::ParseResult result = rtf::ParseRtf(bytes);
    volatile std::size_t total = result.document.PlainText().size() + result.problem.size();
    for (const rtf::Paragraph& paragraph : result.document.paragraphs) {
        for (const rtf::TextRun& run : paragraph.runs) total = total + run.fontName.size();
    }
    (void)total;
    return 0;
}
