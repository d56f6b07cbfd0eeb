// SPDX-License-Identifier: GPL-3.0-or-later
// Objectives in plain words from the shipped catalogues, both languages; the words of a recorded
// objective read back; a score's parts.
#include "objective_sentence.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue.h"
#include "score_breakdown.h"

namespace {

// One recorded objective's words, with the sentence each catalogue must make of them; the first
// test reads every case under both catalogues.
struct SentenceCase {
    const char* words;
    const char* hungarian;
    const char* english;
};

// The two trailing numbers of a min objective are days then hours: "0 6" reads as after 6 h, "3 0"
// as after 3 d, "1 12" as after 1 d 12 h, and "0 0" as a limit that holds throughout; a max
// objective takes no time at all.
const SentenceCase kSentences[] = {
    {"max T2 300", "A melegági hőmérséklet végig legfeljebb 300 °C",
     "The hot-leg temperature stays at or below 300 °C"},
    {"min EL 420 0 6", "A villamos teljesítmény 6 óra elteltével legalább 420 MW",
     "The electric power is at least 420 MW after 6 h"},
    {"min EL 440 3 0", "A villamos teljesítmény 3 nap elteltével legalább 440 MW",
     "The electric power is at least 440 MW after 3 d"},
    {"min Q1 1200.5 1 12", "A reaktor hőteljesítménye 1 nap 12 óra elteltével legalább 1200.5 MW",
     "The reactor's thermal power is at least 1200.5 MW after 1 d 12 h"},
    {"min T1 260 0 0", "A hidegági hőmérséklet végig legalább 260 °C",
     "The cold-leg temperature stays at or above 260 °C"},
    {"nincs_veszleallitas", "Nincs vészleállítás", "No emergency shutdown"},
    {"pont -5", "A pontszám legalább -5", "A score of at least -5"},
    {"biztonsagos_leallas", "A blokk a végén biztonságosan leállítva",
     "The unit safely shut down at the end"},
    // Not an objective this version knows: shown as recorded.
    {"uj_cel 5", "uj_cel 5", "uj_cel 5"},
    {"max T9 300", "max T9 300", "max T9 300"},
};

class ObjectiveSentence : public ::testing::Test {
  protected:
    // TearDown runs after every test of the fixture, so the catalogue a test chose with Use is
    // replaced before the next test starts.
    void TearDown() override { UseCatalogueFile({}); }
    // Catalogue names are joined to ATOM_ASSETS_DIR, so "ZAV_en.ini" becomes that folder followed
    // by "/ZAV_en.ini".
    static void Use(const char* file) {
        UseCatalogueFile(std::string(ATOM_ASSETS_DIR) + "/" + file);
    }
};

TEST_F(ObjectiveSentence, EveryKindReadsAsASentenceInBothLanguages) {
    // The catalogue is switched inside the loop, so each case's words are read once per language;
    // streaming the words into the failure names the case.
    for (const SentenceCase& c : kSentences) {
        Use("ZAV.ini");
        EXPECT_EQ(runfile::ObjectiveSentence(c.words), c.hungarian) << c.words;
        Use("ZAV_en.ini");
        EXPECT_EQ(runfile::ObjectiveSentence(c.words), c.english) << c.words;
    }
}

TEST_F(ObjectiveSentence, EveryQuantityHasItsOwnNameAndUnit) {
    Use("ZAV_en.ini");
    std::vector<std::string> seen;
    for (const std::string_view q : runfile::ObjectiveQuantities()) {
        // Each quantity gets a max objective with limit 1, so the sentence ends in the unit: a
        // quantity starting with T must end in " °C", any other in " MW"; comparing with every
        // earlier sentence catches two quantities given the same name.
        const std::string sentence = runfile::ObjectiveSentence("max " + std::string(q) + " 1");
        EXPECT_EQ(sentence.find("None"), std::string::npos) << q;
        EXPECT_TRUE(sentence.ends_with(q.front() == 'T' ? " °C" : " MW")) << sentence;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), sentence), 0) << q;
        seen.push_back(sentence);
    }
}

TEST_F(ObjectiveSentence, TimesAndValuesInWords) {
    Use("ZAV.ini");
    // Minutes are dropped, not rounded: 30 h 59 min is 111540 s and reads as 1 day 6 hours, and a
    // negative time reads as zero.
    EXPECT_EQ(runfile::DaysHoursText(0), "0 nap 0 óra");
    EXPECT_EQ(runfile::DaysHoursText(30 * 3600 + 59 * 60), "1 nap 6 óra");
    EXPECT_EQ(runfile::DaysHoursText(-5), "0 nap 0 óra");
    // Values get one decimal, rounded: 301.26 gives 301.3 and 395 gives 395.0.
    EXPECT_EQ(runfile::QuantityValueText("T2", 301.26), "301.3 °C");
    EXPECT_EQ(runfile::QuantityValueText("EL", 395), "395.0 MW");
}

TEST(ObjectiveWords, ReadsEveryFormAndRefusesTheMalformed) {
    // Tabs and runs of blanks both separate fields; days and hours "1 6" give a start of 30 h,
    // which is 108000 s.
    const auto min = runfile::ObjectiveFromText("min\tEL  420 1 6");
    ASSERT_TRUE(min);
    EXPECT_EQ(min->kind, runfile::ObjectiveKind::Min);
    EXPECT_EQ(min->quantity, "EL");
    EXPECT_EQ(min->limit, 420);
    EXPECT_EQ(min->from, 30 * 3600.0);
    EXPECT_EQ(runfile::ObjectiveFromText("pont -7")->limit, -7);
    // Refused: too few fields, a time on a max, 24 hours, 301 days, numbers with an exponent or a
    // plus sign, an over-large limit, a fractional score, a field after a kind that takes none,
    // and the wrong letter case in kind or quantity.
    for (const char* bad : {"", "max T2", "max T2 300 1", "min EL 420 0 24", "min EL 420 301 0",
                            "max T2 1e3", "max T2 +3", "max T2 2000000000", "pont 1.5",
                            "nincs_veszleallitas 1", "max t2 300", "MAX T2 300"})
        EXPECT_FALSE(runfile::ObjectiveFromText(bad)) << bad;
}

TEST_F(ObjectiveSentence, ScoreBreakdownListsEnergyAndEachPenaltyKindWithItsPoints) {
    Use("ZAV.ini");
    runfile::ScoreParts parts;
    parts.energy = 36;
    parts.penalties[0] = 3;   // thermal power
    parts.penalties[3] = 1;   // primary outlet temperature
    parts.penalties[13] = 0;  // not listed
    // Energy counts one point per GWh and each penalty point costs ten, so 3 gives -30 and 1 gives
    // -10; the zero at index 13 gets no line.
    EXPECT_EQ(
        runfile::ScoreBreakdownLines(parts),
        (std::vector<std::string>{"A pontszám összetétele:", "Megtermelt energia: 36 GWh = 36 pont",
                                  "Hőteljesítmény: 3 hibapont = -30 pont",
                                  "Primervíz Kilépő hőmérséklet: 1 hibapont = -10 pont"}));
    // A damaged file's count does not overflow.
    parts.penalties[1] = std::numeric_limits<long long>::max();
    // The lines are header, energy, index 0, then index 1, so index 1 is at [3]; ten points off
    // per penalty taken the largest long long times must stop at the smallest long long rather
    // than wrap.
    EXPECT_NE(runfile::ScoreBreakdownLines(parts)[3].find(
                  std::to_string(std::numeric_limits<long long>::min())),
              std::string::npos);
}

}  // namespace
