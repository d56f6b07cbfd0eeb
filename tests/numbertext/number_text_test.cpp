// SPDX-License-Identifier: GPL-3.0-or-later
// Number text: the table holds what the C locale's printf and the standard library's <charconv>
// write for each value; it runs in every build, against the standard forms where the library has
// them and against the fallback in any case. Where the library has them, many more values are
// held against it as well.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace {

// The bits of a double: -0 differs from 0. (Emscripten's libc++ has no std::bit_cast.)
std::uint64_t Bits(double value) {
    // Copying the object representation instead of comparing doubles with == lets EXPECT_EQ tell
    // -0.0 from 0.0, which compare equal as doubles, so a sign lost in formatting or parsing fails
    // the test.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Inverse of Bits: turns a 64-bit pattern into the double with exactly those bits, so a random
// draw can land on any exponent, including denormals, infinities and NaN.
double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One value and its three expected texts; decimals is used only for the fixed text, while the
// general text always uses 15 significant digits.
struct TextRow {
    double value;
    int decimals;
    const char* fixed;     // Fixed(value, decimals)
    const char* general;   // General(value, 15), as the run file writes a value
    const char* shortest;  // Shortest(value), as a snapshot keeps it
};

// Boundary values, rounding halves (exact binary ties round to even, others as the binary value
// lies), -0, denormals, 1e300, large whole numbers and values the run files and snapshots hold.
const TextRow kTexts[] = {
    {0.0, 1, "0.0", "0", "0"},
    {-0.0, 2, "-0.00", "-0", "-0"},
    {1.0, 0, "1", "1", "1"},
    {-1.0, 3, "-1.000", "-1", "-1"},
    {0.1, 1, "0.1", "0.1", "0.1"},
    {0.5, 0, "0", "0.5", "0.5"},
    {1.5, 0, "2", "1.5", "1.5"},
    {2.5, 0, "2", "2.5", "2.5"},
    {-2.5, 0, "-2", "-2.5", "-2.5"},
    {0.125, 2, "0.12", "0.125", "0.125"},
    {0.375, 2, "0.38", "0.375", "0.375"},
    {1.005, 2, "1.00", "1.005", "1.005"},
    {2.675, 2, "2.67", "2.675", "2.675"},
    {0.05, 1, "0.1", "0.05", "0.05"},
    {9.995, 2, "9.99", "9.995", "9.995"},
    {-0.04, 1, "-0.0", "-0.04", "-0.04"},
    {1e300, 0,
     "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637137508"
     "044786404370444383288387817694252323536043057564479218478670698284838720092657580373783023379"
     "478809005936895323497079994508111903896764088007465274278014249457925878882005684283811566947"
     "2196386865459400540160",
     "1e+300", "1e+300"},
    {-1e300, 2,
     "-10000000000000000525047602552044202487044685811081591549158541155118024579889081957863713750"
     "804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302337"
     "947880900593689532349707999450811190389676408800746527427801424945792587888200568428381156694"
     "72196386865459400540160.00",
     "-1e+300", "-1e+300"},
    {1.7976931348623157e308, 0,
     "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632"
     "766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090"
     "389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180"
     "919299881250404026184124858368",
     "1.79769313486232e+308", "1.7976931348623157e+308"},
    {2.2250738585072014e-308, 3, "0.000", "2.2250738585072e-308", "2.2250738585072014e-308"},
    {2.225073858507201e-308, 3, "0.000", "2.2250738585072e-308", "2.225073858507201e-308"},
    {4.9406564584124654e-324, 1, "0.0", "4.94065645841247e-324", "5e-324"},
    {1e22, 0, "10000000000000000000000", "1e+22", "1e+22"},
    {1e23, 0, "99999999999999991611392", "1e+23", "1e+23"},
    {9007199254740992.0, 0, "9007199254740992", "9.00719925474099e+15", "9007199254740992"},
    {9007199254740994.0, 1, "9007199254740994.0", "9.00719925474099e+15", "9007199254740994"},
    {0x1p70, 0, "1180591620717411303424", "1.18059162071741e+21", "1180591620717411303424"},
    {123456789012345678.0, 0, "123456789012345680", "1.23456789012346e+17", "123456789012345680"},
    {0.0001, 4, "0.0001", "0.0001", "1e-04"},
    {1e-5, 5, "0.00001", "1e-05", "1e-05"},
    {1e15, 0, "1000000000000000", "1e+15", "1e+15"},
    {1e16, 0, "10000000000000000", "1e+16", "1e+16"},
    {1e17, 0, "100000000000000000", "1e+17", "1e+17"},
    {123456.789, 2, "123456.79", "123456.789", "123456.789"},
    {1.0 / 3, 3, "0.333", "0.333333333333333", "0.3333333333333333"},
    {2.0 / 3, 2, "0.67", "0.666666666666667", "0.6666666666666666"},
    {100.0 / 3, 1, "33.3", "33.3333333333333", "33.333333333333336"},
    {0.1 + 0.2, 2, "0.30", "0.3", "0.30000000000000004"},
    {299.99999999999994, 1, "300.0", "300", "299.99999999999994"},
    {287.35, 1, "287.4", "287.35", "287.35"},
    {3.1415926535897931, 2, "3.14", "3.14159265358979", "3.141592653589793"},
    {1375.0, 0, "1375", "1375", "1375"},
    {0.95, 1, "0.9", "0.95", "0.95"},
    {-273.15, 1, "-273.1", "-273.15", "-273.15"},
    {4.2e6, 0, "4200000", "4200000", "4200000"},
    {2.5e-7, 3, "0.000", "2.5e-07", "2.5e-07"},
    {0x1p-1022, 0, "0", "2.2250738585072e-308", "2.2250738585072014e-308"},
    {0x1.0000000000001p0, 1, "1.0", "1", "1.0000000000000002"},
    {0x1.fffffffffffffp-1, 2, "1.00", "1", "0.9999999999999999"},
    {5e-310, 2, "0.00", "4.99999999999998e-310", "5e-310"},
    {1e21, 0, "1000000000000000000000", "1e+21", "1e+21"},
    {123456789012.0, 1, "123456789012.0", "123456789012", "123456789012"},
    // Powers of two: the nearest text of the shortest length lies outside the half-gap below
    // them, the shortest that reads back lies one step above it.
    {0x1p-24, 9, "0.000000060", "5.96046447753906e-08", "5.960464477539063e-08"},
    {0x1p-44, 3, "0.000", "5.6843418860808e-14", "5.684341886080802e-14"},
    {0x1p89, 0, "618970019642690137449562112", "6.1897001964269e+26", "6.189700196426902e+26"},
};

// Library and fallback forms are held to the same literal text, so in a build with both they must
// also agree with each other, and in a build with only the fallback it is still pinned.
TEST(NumberText, FormatsAsTheCLocalesPrintfAndCharconv) {
    for (const TextRow& row : kTexts) {
        // The row's shortest text is shown with any failure to identify the row; two rows
        // (2.2250738585072014e-308 and 0x1p-1022) are the same value and share it.
        SCOPED_TRACE(row.shortest);
        EXPECT_EQ(numbertext::Fixed(row.value, row.decimals), row.fixed);
        EXPECT_EQ(numbertext::General(row.value, 15), row.general);
        EXPECT_EQ(numbertext::Shortest(row.value), row.shortest);
        EXPECT_EQ(numbertext::fallback::Fixed(row.value, row.decimals), row.fixed);
        EXPECT_EQ(numbertext::fallback::General(row.value, 15), row.general);
        EXPECT_EQ(numbertext::fallback::Shortest(row.value), row.shortest);
    }
}

// Infinity is written the same way by all three forms, whatever the precision or decimals asked
// for, and with the sign kept.
TEST(NumberText, NonFiniteValues) {
    const double inf = HUGE_VAL;
    for (const auto& [value, text] : {std::pair{inf, "inf"}, std::pair{-inf, "-inf"}}) {
        EXPECT_EQ(numbertext::Shortest(value), text);
        EXPECT_EQ(numbertext::fallback::Shortest(value), text);
        EXPECT_EQ(numbertext::General(value, 15), text);
        EXPECT_EQ(numbertext::fallback::General(value, 15), text);
        EXPECT_EQ(numbertext::Fixed(value, 2), text);
        EXPECT_EQ(numbertext::fallback::Fixed(value, 2), text);
    }
    // The NaN text is not pinned to a literal, only required to match the library form.
    EXPECT_EQ(numbertext::fallback::Shortest(std::nan("")), numbertext::Shortest(std::nan("")));
}

// The expected outcome of one parse: the error code, how far the returned pointer moved, and, only
// when there is no error, the value bit for bit.
struct ParseRow {
    const char* text;
    std::chars_format form;
    std::errc error;
    std::size_t used;  // characters read
    double value;      // when read without error
};

// Short aliases keep the rows of kParses on one line each.
constexpr auto kGeneral = std::chars_format::general;
constexpr auto kFixed = std::chars_format::fixed;
constexpr std::errc kOk{};
constexpr std::errc kInvalid = std::errc::invalid_argument;
constexpr std::errc kRange = std::errc::result_out_of_range;

// Out-of-range rows still consume the whole number (7 characters of "1.8e308"), invalid rows
// consume none, and an incomplete exponent is left unread: in "1e+" only the "1" is taken.
const ParseRow kParses[] = {
    {"0", kGeneral, kOk, 1, 0.0},
    {"-0", kGeneral, kOk, 2, -0.0},
    {"287.35", kGeneral, kOk, 6, 287.35},
    {"-273.15", kFixed, kOk, 7, -273.15},
    {"0.30000000000000004", kGeneral, kOk, 19, 0.1 + 0.2},
    {"1e+300", kGeneral, kOk, 6, 1e300},
    {"1E300", kGeneral, kOk, 5, 1e300},
    {"1e300", kFixed, kOk, 1, 1.0},  // fixed stops before the exponent
    {"1.7976931348623157e+308", kGeneral, kOk, 23, 1.7976931348623157e308},
    {"1.8e308", kGeneral, kRange, 7, 0},
    {"1e-400", kGeneral, kRange, 6, 0},
    {"0e-400", kGeneral, kOk, 6, 0.0},
    {"5e-324", kGeneral, kOk, 6, 4.9406564584124654e-324},
    {"2.4703282292062328e-324", kGeneral, kOk, 23, 4.9406564584124654e-324},  // just over half
    {"2.225073858507201e-308", kGeneral, kOk, 22, 2.225073858507201e-308},
    {"9007199254740993", kGeneral, kOk, 16, 9007199254740992.0},  // a tie: to even
    {"9007199254740995", kGeneral, kOk, 16, 9007199254740996.0},
    {"0.1000000000000000055511151231257827021181583404541015625", kGeneral, kOk, 57, 0.1},
    {".5", kGeneral, kOk, 2, 0.5},
    {"5.", kGeneral, kOk, 2, 5.0},
    {"1e", kGeneral, kOk, 1, 1.0},
    {"1e+", kGeneral, kOk, 1, 1.0},
    {"2.5x", kGeneral, kOk, 3, 2.5},
    {"0x10", kGeneral, kOk, 1, 0.0},  // no hexadecimal
    {"inf", kGeneral, kOk, 3, HUGE_VAL},
    {"-Infinity", kGeneral, kOk, 9, -HUGE_VAL},
    {"", kGeneral, kInvalid, 0, 0},
    {"-", kGeneral, kInvalid, 0, 0},
    {".", kGeneral, kInvalid, 0, 0},
    {"+1", kGeneral, kInvalid, 0, 0},
    {" 1", kGeneral, kInvalid, 0, 0},
    {"e5", kGeneral, kInvalid, 0, 0},
};

// Takes the parser as a function pointer so the very same checks run on numbertext::Parse and on
// the fallback.
void ExpectParses(const ParseRow& row,
                  std::from_chars_result (*parse)(const char*, const char*, double&,
                                                  std::chars_format)) {
    // Parsing from a std::string keeps begin and end valid even for the empty row, where both are
    // the same pointer.
    const std::string text = row.text;
    double value = 0;
    const auto result = parse(text.data(), text.data() + text.size(), value, row.form);
    EXPECT_EQ(result.ec, row.error);
    // The distance from the start is the number of characters consumed; for an invalid row it must
    // be 0, meaning the pointer was returned unmoved.
    EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), row.used);
    if (row.error == kOk) {
        // Compared by bits, so "-0" has to come back as negative zero and
        // "2.4703282292062328e-324" as the smallest denormal rather than 0.
        EXPECT_EQ(Bits(value), Bits(row.value));
    }
}

TEST(NumberText, ParsesAsCharconv) {
    for (const ParseRow& row : kParses) {
        SCOPED_TRACE(row.text);
        ExpectParses(row, numbertext::Parse);
        ExpectParses(row, numbertext::fallback::Parse);
    }
    // NaN with a payload is checked only on the fallback: all 8 characters of "nan(123)" must be
    // consumed and the result must be a NaN, with the payload itself not examined.
    double value = 0;
    const std::string nan = "nan(123)";
    // Called with three arguments, so the format is left to Parse's default.
    const auto result = numbertext::fallback::Parse(nan.data(), nan.data() + nan.size(), value);
    EXPECT_EQ(result.ptr, nan.data() + nan.size());
    EXPECT_TRUE(std::isnan(value));
}

// Every text the program writes reads back as the value it came from.
TEST(NumberText, ShortestReadsBack) {
    for (const TextRow& row : kTexts) {
        const std::string text = numbertext::Shortest(row.value);
        // Starting from 1 makes a parse that leaves the value untouched fail on every row whose
        // value is not 1.0.
        double value = 1;
        numbertext::Parse(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(Bits(value), Bits(row.value)) << text;
    }
}

// The whole-number path of AppendFixed against Fixed: recorded values, values just off a half,
// negative zero and small negatives, the largest values it takes, and what it leaves to Fixed.
TEST(NumberText, AppendFixedWritesWhatFixedWrites) {
    // Inputs that reach the whole-number path and ones it hands to Fixed: ties such as 0.125 and
    // 2.5, negatives that round to -0.00, a denormal, infinities and NaN.
    const std::pair<double, int> cases[] = {
        {700.5, 2},    {-0.0, 2},      {-0.001, 2},       {-0.0012, 4},   {0.125, 2},
        {0.375, 2},    {2.5, 0},       {3.5, 0},          {0.3, 0},       {999999999.999999, 6},
        {-123.456, 3}, {1e9, 2},       {5e-310, 2},       {0.1 + 0.2, 1}, {1.005, 2},
        {HUGE_VAL, 2}, {-HUGE_VAL, 1}, {std::nan(""), 2}, {42, 7}};
    for (const auto& [value, decimals] : cases) {
        // Both strings start with "x", so an AppendFixed that overwrote instead of appending would
        // fail.
        std::string text = "x", want = "x";
        numbertext::AppendFixed(text, value, decimals);
        want += numbertext::Fixed(value, decimals);
        EXPECT_EQ(text, want) << value << " " << decimals;
    }
    // Fixed seed: every run draws the same 200000 cases.
    std::mt19937_64 random(14122026);
    // Values are whole numbers from -2000000000 to 2000000000 divided by 10^0 to 10^8, for example
    // a draw of 4000000000 with exponent 8 gives 2000000000 / 1e8 = 20; decimals run 0 to 6.
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 7);
        const double value =
            static_cast<double>(static_cast<std::int64_t>(random() % 4000000001) - 2000000000) /
            std::pow(10.0, static_cast<double>(random() % 9));
        std::string text;
        numbertext::AppendFixed(text, value, decimals);
        // ASSERT stops at the first mismatch instead of reporting up to 200000 of them.
        ASSERT_EQ(text, numbertext::Fixed(value, decimals)) << value << " " << decimals;
    }
}

// Where the library has the floating-point forms: random doubles of every magnitude and random
// short decimals, fallback against library.
TEST(NumberText, FallbackMatchesTheStandardLibraryOnRandomValues) {
    // Without the library forms both sides of each comparison would be the fallback.
    if (!numbertext::UsesStandardLibrary()) GTEST_SKIP() << "the fallback is the only form here";
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 60000; ++i) {
        // Raw bit patterns cover every exponent; NaN and infinity patterns skip the iteration.
        double value = FromBits(random());
        if (!std::isfinite(value)) continue;
        // Odd iterations use a short decimal instead: a whole number from -1000000 to 1000000 over
        // 10^0 to 10^7.
        if (i % 2 == 1)
            value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                    std::pow(10.0, static_cast<double>(random() % 8));
        const int d = decimals(random);
        ASSERT_EQ(numbertext::fallback::Shortest(value), numbertext::Shortest(value)) << value;
        ASSERT_EQ(numbertext::fallback::General(value, 15), numbertext::General(value, 15));
        ASSERT_EQ(numbertext::fallback::General(value, 17), numbertext::General(value, 17));
        // Fixed is compared only below 1e20 in magnitude; larger values, whose fixed text runs to
        // hundreds of digits (1e300 gives 301), are covered by the table.
        if (std::fabs(value) < 1e20) {
            ASSERT_EQ(numbertext::fallback::Fixed(value, d), numbertext::Fixed(value, d));
        }
        // Parsing is checked on the shortest and 15-digit texts and on the 17-digit text cut to 1
        // to 20 characters, so prefixes such as "-" or "1.2e" test how both parsers handle invalid
        // and incomplete input.
        for (const std::string& text :
             {numbertext::Shortest(value), numbertext::General(value, 15),
              numbertext::General(value, 17).substr(0, 1 + static_cast<std::size_t>(i % 20))}) {
            double mine = 0, theirs = 0;
            const auto a =
                numbertext::fallback::Parse(text.data(), text.data() + text.size(), mine);
            const auto b = numbertext::Parse(text.data(), text.data() + text.size(), theirs);
            ASSERT_EQ(a.ec, b.ec) << text;
            ASSERT_EQ(a.ptr, b.ptr) << text;
            // The value is compared only when both report success; the error code and end pointer
            // must match in every case.
            if (a.ec == std::errc()) {
                ASSERT_EQ(Bits(mine), Bits(theirs)) << text;
            }
        }
    }
}

}  // namespace
