// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON text of a UTF-8 string, quoted: what the page's JSON.parse reads back as the same text.
#include <string>
#include <string_view>

namespace console {

std::string JsonString(std::string_view utf8);

}  // namespace console
