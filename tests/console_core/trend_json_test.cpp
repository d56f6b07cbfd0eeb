// SPDX-License-Identifier: GPL-3.0-or-later
// The trends as the web page reads them: every point from the asked index on, numbers that read
// back as the same doubles, gaps as null, names from the catalogue with JSON's escapes.
#include "trend_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "catalogue.h"
#include "readout_table.h"
#include "trend_presets.h"

namespace {

using console::TrendHistory;

// The numbers of the JSON array opening at json[at] ('['); null reads as NaN. *end: past its ']'.
std::vector<double> ArrayAt(const std::string& json, std::size_t at, std::size_t* end) {
    // The caller must pass the offset of the opening bracket, so a wrong offset fails here instead
    // of reading unrelated numbers.
    EXPECT_EQ(json.at(at), '[');
    std::vector<double> numbers;
    std::size_t i = at + 1;
    // Reads elements one by one until the closing bracket. Each element is the literal null or a
    // number, optionally followed by a comma, as in the compact form the writer produces.
    while (json.at(i) != ']') {
        // A gap is read as NaN so that Same() can match it against the history's NaN.
        if (json.compare(i, 4, "null") == 0) {
            numbers.push_back(std::numeric_limits<double>::quiet_NaN());
            i += 4;
        } else {
            char* stop = nullptr;
            // strtod reads every digit that was written. Exact equality later holds only if enough
            // digits were written, for example 17 for hours such as 0.25 + 1/3.
            numbers.push_back(std::strtod(json.c_str() + i, &stop));
            // If strtod consumed nothing, the position would not move; this flags it and shows the
            // next 20 characters.
            EXPECT_NE(stop, json.c_str() + i) << "no number at " << json.substr(i, 20);
            i = static_cast<std::size_t>(stop - json.c_str());
        }
        if (json.at(i) == ',') ++i;
    }
    *end = i + 1;
    // *end lies just past ']', so Values can go on at the following comma or at the outer bracket.
    return numbers;
}

std::vector<double> Array(const std::string& json, const std::string& key) {
    std::size_t end = 0;
    // find returns the opening quote, and the quoted key plus its colon is key.size() + 3
    // characters long. For "hours" found at p, the '[' is at p + 8.
    return ArrayAt(json, json.find("\"" + key + "\":[") + key.size() + 3, &end);
}

long long Integer(const std::string& json, const std::string& key) {
    // Uses the same offset as Array, landing on the first digit, and atoll stops at the comma that
    // follows. "from":0, reads as 0.
    return std::atoll(json.c_str() + json.find("\"" + key + "\":") + key.size() + 3);
}

std::vector<std::vector<double>> Values(const std::string& json) {
    // 10 is the length of "values":[, so at starts on the first inner '[' or, with no arrays, on
    // ']'.
    std::size_t at = json.find("\"values\":[") + 10;
    std::vector<std::vector<double>> arrays;
    // ArrayAt leaves at past each inner ']', a separating comma is skipped, and the outer ']' ends
    // the loop.
    while (json.at(at) == '[') {
        arrays.push_back(ArrayAt(json, at, &at));
        if (json.at(at) == ',') ++at;
    }
    return arrays;
}

bool Same(double a, double b) {
    // NaN never equals itself, so gaps match only through isnan on both sides, while every other
    // value must be exactly equal.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Point i: hours i * 0.25 + 1/3 (needs 17 digits), quantity q: i * 100 + q + 0.1, NaN at (1, 5).
TrendHistory MadeHistory(int points) {
    TrendHistory history;
    for (int i = 0; i < points; ++i) {
        TrendHistory::TickValues values{};
        // Every value is distinct: point 2, quantity 3 gives 203.1, so a value sent under the
        // wrong point or quantity fails.
        for (std::size_t q = 0; q < values.size(); ++q) values[q] = i * 100 + q + 0.1;
        if (i == 1) values[5] = std::numeric_limits<double>::quiet_NaN();
        // Hours run from 1/3 at point 0 to 0.75 + 1/3 at point 3.
        history.Add(i * 0.25 + 1.0 / 3, values);
    }
    return history;
}

TEST(TrendPointsJson, EveryPointFromTheAskedIndexOnReadsBackExactly) {
    const TrendHistory history = MadeHistory(4);
    // Each case pairs since with the expected from. Within range it is kept, 9 lies past the 4
    // points and clamps to 4 so that no points are sent, and -3 clamps to 0.
    const struct {
        int since;
        int from;
    } cases[] = {{0, 0}, {2, 2}, {4, 4}, {9, 4}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        const std::string json = console::TrendPointsJson(history, c.since);
        EXPECT_EQ(Integer(json, "from"), c.from);
        // count and ticks describe the whole history whatever since is, not only the points sent.
        EXPECT_EQ(Integer(json, "count"), 4);
        EXPECT_EQ(Integer(json, "ticks"), 4);
        // Four points are far too few to condense, so there are no buckets.
        EXPECT_EQ(Integer(json, "bucketPoints"), 0);
        // From 0 there is no earlier point, so previous is null. Otherwise previous holds point
        // from - 1: its hour, then one value per quantity.
        if (c.from == 0) {
            EXPECT_NE(json.find("\"previous\":null,"), std::string::npos);
        } else {
            const std::vector<double> previous = Array(json, "previous");
            ASSERT_EQ(previous.size(), 1 + console::kTrendQuantityCount);
            EXPECT_EQ(previous[0], history.Hours()[c.from - 1]);
            for (std::size_t q = 0; q < console::kTrendQuantityCount; ++q)
                EXPECT_TRUE(Same(previous[1 + q], history.Values(q)[c.from - 1])) << q;
        }
        const std::vector<double> hours = Array(json, "hours");
        // Only points from 'from' on are sent, so since 2 gives the hours of points 2 and 3.
        ASSERT_EQ(hours.size(), static_cast<std::size_t>(4 - c.from));
        const auto values = Values(json);
        ASSERT_EQ(values.size(), console::kTrendQuantityCount);
        for (std::size_t k = 0; k < hours.size(); ++k) {
            // k counts within the sent slice, and i is the same point's index in the history.
            const std::size_t i = c.from + k;
            EXPECT_EQ(hours[k], history.Hours()[i]);
            for (std::size_t q = 0; q < values.size(); ++q) {
                ASSERT_EQ(values[q].size(), hours.size());
                EXPECT_TRUE(Same(values[q][k], history.Values(q)[i]))
                    << "point " << i << " quantity " << q;
            }
        }
    }
}

TEST(TrendPointsJson, EmptyHistoryHasNoPoints) {
    const std::string json = console::TrendPointsJson(TrendHistory(), 0);
    // The header is compared literally, which pins the key order and the compact form that Integer
    // and Array rely on.
    EXPECT_EQ(json.substr(0, json.find(",\"values\"")),
              "{\"from\":0,\"count\":0,\"ticks\":0,\"bucketPoints\":0,\"previous\":null,"
              "\"hours\":[]");
    // Even with no points, one empty array is written per quantity.
    EXPECT_EQ(Values(json).size(), console::kTrendQuantityCount);
}

TEST(TrendPointsJson, CondensedHistoryTellsItsBucketPoints) {
    // This many points makes the history condense some of them into buckets, which the ASSERT
    // confirms before anything else.
    const TrendHistory history =
        MadeHistory(TrendHistory::kMostRecentPoints + TrendHistory::kCondenseBatch + 1);
    ASSERT_GT(history.BucketPoints(), 0);
    // Asking from the last index sends exactly one point, while ticks and bucketPoints still
    // describe the whole history.
    const std::string json = console::TrendPointsJson(history, history.Count() - 1);
    EXPECT_EQ(Integer(json, "bucketPoints"), history.BucketPoints());
    EXPECT_EQ(Integer(json, "ticks"), history.Ticks());
    EXPECT_EQ(Array(json, "hours"), std::vector<double>{history.Hours().back()});
}

class TrendPresetsJsonTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The catalogue is reset before its file is removed, so no later test is left with a
        // catalogue pointing at a deleted file.
        UseCatalogueFile("");
        std::filesystem::remove(path_);
    }
    // A catalogue whose only texts are lines (Windows-1250).
    void UseCatalogue(const std::string& lines) {
        // Binary mode keeps the \r\n line ends and the raw bytes unchanged. The temporary stream
        // is flushed and closed at the end of the statement, before UseCatalogueFile reads the
        // file.
        std::ofstream(path_, std::ios::binary) << "[General]\r\n" << lines;
        UseCatalogueFile(path_.string());
    }
    // A fixed name in the temporary folder, the same for every test of this fixture.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() / "trend_json_test.ini";
};

TEST_F(TrendPresetsJsonTest, PresetsAndNamesFromTheCatalogueWithJsonEscapes) {
    // 302: the control rod's caption; 1102: the first preset; 1300: the window title.
    UseCatalogue(
        "S0302=Kontroll \"r\xFA"
        "d\"\\\r\nS1102=Reaktor\r\nS1300=Trend \x96 %1\r\n");
    const std::string json = console::TrendPresetsJson();
    // Preset index 0 takes its name from caption 302: the quotes and backslash come out escaped,
    // and the Windows-1250 byte comes out as UTF-8.
    EXPECT_NE(json.find("{\"index\":0,\"tag\":\"Co\",\"name\":\"Kontroll \\\"r\xC3\xBA"
                        "d\\\"\\\\\","
                        "\"decimals\":2}"),
              std::string::npos)
        << json;
    // The quantity at index 28 is checked by its tag alone, to show the list reaches that far.
    EXPECT_NE(json.find("{\"index\":28,\"tag\":\"rhoRods\""), std::string::npos);
    // The first preset is named by S1102, and its title is S1300 with %1 replaced by that name.
    // Its quantity list is rebuilt from TrendPresets(), so the expected text follows the table.
    const console::TrendPreset& reactor = console::TrendPresets().front();
    std::string quantities;
    for (const std::size_t q : reactor.readouts) {
        if (!quantities.empty()) quantities += ',';
        quantities += std::to_string(q);
    }
    EXPECT_NE(
        json.find(
            "{\"name\":\"Reaktor\",\"title\":\"Trend \xE2\x80\x93 Reaktor\",\"quantities\":[" +
            quantities + "]}"),
        std::string::npos)
        << json;
    // Each preset writes one "title" key and quantities write none, so the count of keys must
    // equal the number of presets.
    std::size_t presets = 0;
    for (std::size_t at = json.find("\"title\""); at != std::string::npos;
         at = json.find("\"title\"", at + 1))
        ++presets;
    EXPECT_EQ(presets, console::TrendPresets().size());
}

}  // namespace
