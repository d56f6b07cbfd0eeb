// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open-dialog filters: the catalogue holds them as "Description|pattern|Description|pattern".
#include <string>
#include <string_view>

namespace evalcore {

// "Zav adatfile (*.dat)|*.dat|Minden file (*.*)|*.*" -> "Zav adatfile (*.dat);;Minden file (*.*)".
// A description without its pattern in parentheses gets it appended; a missing pattern is "*".
std::string DialogFilter(std::string_view pipeSeparated);

}  // namespace evalcore
