// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "run_file_writer.h"

namespace runfile {
namespace {

// Linear search over the tag table; a missing tag is recorded as a failure and index 0 is returned
// so the test goes on with a valid index.
std::size_t IndexOf(std::string_view tag) {
    for (std::size_t i = 0; i < kValueTags.size(); ++i) {
        if (kValueTags[i].tag == tag) return i;
    }
    ADD_FAILURE() << "no value tag " << tag;
    return 0;
}

std::string ValueLineOf(std::string_view tag, double value) {
    const ValueTag& t = kValueTags[IndexOf(tag)];
    // The field is formatted with the tag's own width and decimals before ValueLine puts the tag
    // in front of it by index.
    return ValueLine(IndexOf(tag), FormatFixed(value, t.width, t.decimals));
}

TEST(RunFileFormatTest, ValueLines) {
    struct Case {
        const char* tag;
        double value;
        const char* line;
    };
    // Width is a minimum: a shorter number is padded on the left with blanks, a longer one such as
    // 1e20 keeps all its digits.
    const Case cases[] = {
        {"&WW& ", 1375, "&WW&  1375.00"},
        {"&WW& ", 12345.678, "&WW& 12345.68"},  // fills the field exactly
        {"&V3& ", 38000, "&V3& 38000.0"},       // wider than the field: written in full
        {"&RR& ", 0.0012, "&RR&  0.0012"},
        {"&RR& ", -0.0012, "&RR& -0.0012"},
        {"&Co& ", 0.1234 * 100, "&Co& 12.34"},
        {"&Co& ", 100, "&Co& 100.00"},
        {"&Bo& ", 0, "&Bo& 0.000"},
        {"&T1& ", -0.001, "&T1& -0.00"},  // sign kept when the digits round to zero
        {"&T1& ", 5, "&T1&  5.00"},
        {"&FL& ", 1e20, "&FL& 100000000000000000000.00"},
        {"&HAT& ", 33.333333, "&HAT& 33.33"},
        {"&GWS& ", 1.5, "&GWS&  1.50"},
        {"&SV2& ", 0.005, "&SV2&  0.01"},  // 0.005 is a little above the tie in binary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueLineOf(c.tag, c.value), c.line);
    }
}

TEST(RunFileFormatTest, TagTableInRecordOrder) {
    std::string order;
    // Written tags end in a blank that ReaderTag leaves out, so joining them pins the order of the
    // record's columns.
    for (const ValueTag& t : kValueTags) order += ReaderTag(t.tag);
    EXPECT_EQ(order,
              "&Co&&Bo&&Ur&&Xe&&WW&&PV&&PG&&T1&&T2&&DT&&Q1&&RR&&FL&&T3&&T4&&SG&&SV1&&SV2&&Q2&&T5&"
              "&T6&&V3&&Q3&&G1&&G2&&EL&&HAT&&GWS&");
    std::string penalties;
    for (std::string_view t : kPenaltyTags) penalties += ReaderTag(t);
    EXPECT_EQ(penalties, "&HWO&&HXE&&HT1&&HT2&&HDT&&HPG&&HT3&&HT4&&HQ2&&HT6&&HQ3&&HG1&&HG2&&HEL&");
    // Every value tag ends in a blank and every penalty tag is exactly six bytes.
    for (const ValueTag& t : kValueTags) EXPECT_EQ(t.tag.back(), ' ') << t.tag;
    for (std::string_view t : kPenaltyTags) EXPECT_EQ(t.size(), 6u) << t;
}

// The fixed and general forms must round exactly as the C library's printf does.
TEST(RunFileFormatTest, RoundsAsPrintf) {
    // The list holds halves exact in binary (0.125, 2.5, -2.5), decimal ties that are not exact
    // (2.675, 1.005, 99.995), negative zero, values far below one and far above, and a number with
    // more digits than a double keeps.
    const double values[] = {0.125,
                             0.375,
                             2.675,
                             1.005,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             1e-7,
                             -0.0,
                             99.995,
                             12345.678,
                             1e300,
                             0.1,
                             1.0 / 3.0,
                             2.0 / 3,
                             1234.5,
                             -1e-300,
                             460,
                             230.5,
                             1e15,
                             1e16,
                             123456789012345678.0};
    for (double v : values) {
        for (int decimals = 0; decimals <= 4; ++decimals) {
            char expected[512];
            // Width 7 with 0 to 4 decimals; the 512-byte buffer is enough for 1e300 written out in
            // full.
            std::snprintf(expected, sizeof expected, "%*.*f", 7, decimals, v);
            EXPECT_EQ(FormatFixed(v, 7, decimals), expected) << v << " D=" << decimals;
        }
        char general[64];
        // %.15g keeps fifteen significant digits and drops trailing zeros, so 460 gives "460" and
        // 230.5 gives "230.5".
        std::snprintf(general, sizeof general, "%.15g", v);
        EXPECT_EQ(FormatGeneral(v), general) << v;
    }
    EXPECT_EQ(FormatGeneral(460), "460");
    EXPECT_EQ(FormatGeneral(230.5), "230.5");
}

}  // namespace
}  // namespace runfile
