// SPDX-License-Identifier: GPL-3.0-or-later
// A Debug build (the nogui-debug preset CI runs) keeps every assert: a flag that defines NDEBUG
// for all builds would silently turn them off.
#include <gtest/gtest.h>

#include <cassert>

TEST(BuildType, ADebugBuildRunsItsAsserts) {
#ifdef ATOM_DEBUG_BUILD
#ifdef NDEBUG
    FAIL() << "a Debug build compiled with NDEBUG";
#endif
    EXPECT_DEATH(assert(1 + 1 == 3), "");
#else
    GTEST_SKIP() << "not a Debug build";
#endif
}
