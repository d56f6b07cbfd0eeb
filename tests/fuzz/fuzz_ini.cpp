// SPDX-License-Identifier: GPL-3.0-or-later
// Parses arbitrary bytes as an INI file and looks up keys taken from the input itself.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const IniFile ini = IniFile::FromBuffer(content);
    (void)ini.Value("Messages", "1");
    (void)ini.Value("", "");
    // Section and key names cut from the input, so lookups also hit.
    const std::size_t third = size / 3;
    (void)ini.Value(content.substr(0, third), content.substr(third, third));
    const std::size_t open = content.find('[');
    const std::size_t close = content.find(']');
    const std::size_t equals = content.rfind('=');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close &&
        equals != std::string_view::npos && equals > close) {
        const std::string_view section = content.substr(open + 1, close - open - 1);
        const std::size_t lineStart = content.rfind('\n', equals);
        const std::size_t keyStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        (void)ini.Value(section, content.substr(keyStart, equals - keyStart));
    }
    return 0;
}
