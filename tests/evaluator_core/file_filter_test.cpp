// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_filter.h"

#include <gtest/gtest.h>

namespace evalcore {
namespace {

TEST(DialogFilter, PipeSeparatedPairsBecomeQtFilters) {
    const std::pair<std::string, std::string> cases[] = {
        {"Zav adatfile (*.dat)|*.dat|Minden file (*.*)|*.*",
         "Zav adatfile (*.dat);;Minden file (*.*)"},
        {"Adatok|*.dat;*.txt", "Adatok (*.dat *.txt)"},  // description without its pattern
        {"None", "None (*)"},                            // missing catalogue text
    };
    for (const auto& [catalogue, want] : cases) EXPECT_EQ(DialogFilter(catalogue), want);
}

}  // namespace
}  // namespace evalcore
