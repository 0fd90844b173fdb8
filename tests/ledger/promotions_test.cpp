// The promotions and their forecast over sections built in memory: the opponents' average,
// the rating bands, the two tests and the words each outcome of the last game gives.
#include "promotions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/tournament.h"

namespace {

struct Entrant {
  std::string name;
  std::string category;
  int rating = 0;
  int k = 0;
  std::vector<int> opponents;  // one a round
};

// A section of `rounds` rounds; a record holds a group for each opponent listed, its result
// left out when `last_unplayed` and the group is the current round's.
common::Section MakeSection(int rounds, const std::vector<Entrant>& entrants,
                            bool last_unplayed = false) {
  common::Section s;
  s.letter = 'A';
  s.current_round = rounds;
  s.count = static_cast<int>(entrants.size());
  for (int i = 1; i <= s.count; ++i) {
    const Entrant& e = entrants[i - 1];
    std::string record = common::RecordHead(e.name, "MI", e.category);
    for (size_t r = 0; r < e.opponents.size(); ++r) {
      const bool unplayed = last_unplayed && static_cast<int>(r) + 1 == rounds;
      record += common::GroupText(e.opponents[r], r % 2 ? 'N' : 'B', unplayed ? ' ' : '1');
    }
    s.records[i] = record;
    s.national[i] = e.rating;
    s.k_factor[i] = e.k;
  }
  return s;
}

// Seven opponents, players 1 to 7, rated 9890 in all (average 1412.857, band 6: the third
// national needs 53%, the second 67%); the players under test follow from number 8.
std::vector<Entrant> SevenOpponents() {
  std::vector<Entrant> v;
  const int ratings[] = {1400, 1410, 1420, 1410, 1420, 1410, 1420};
  for (int i = 0; i < 7; ++i)
    v.push_back({"AVVERSARIO " + std::to_string(i + 1), "NC", ratings[i], 20, {}});
  return v;
}
const std::vector<int> kAgainstAll = {1, 2, 3, 4, 5, 6, 7};

std::string Head(const common::Section& s, int player) { return s.records[player].substr(0, 30); }

TEST(LedgerPromotions, RequiredPercentageByBand) {
  struct Case {
    int band, third, second;
  } cases[] = {{1, 70, 82}, {2, 67, 79}, {3, 64, 76}, {4, 60, 73},  {5, 56, 70},  {6, 53, 67},
               {7, 50, 64}, {8, 50, 60}, {9, 50, 57}, {10, 50, 53}, {11, 50, 50}, {17, 50, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(ledger::RequiredForThird(c.band), c.third) << "band " << c.band;
    EXPECT_EQ(ledger::RequiredForSecond(c.band), c.second) << "band " << c.band;
  }
}

TEST(LedgerPromotions, RatingBandEdges) {
  struct Case {
    const char* what;
    float average;
    int band;
  } cases[] = {
      {"no average", 0, 1},
      {"exactly 1300", 1300, 1},
      {"just above 1300", 1300.5f, 2},
      {"exactly 1325", 1325, 2},
      {"1412.857", 1412.857f, 6},
      {"exactly 1675", 1675, 16},
      {"just above 1675", 1675.5f, 17},
  };
  for (const Case& c : cases) EXPECT_EQ(ledger::RatingBand(c.average), c.band) << c.what;
}

TEST(LedgerPromotions, OpponentValues) {
  // One round against an opponent of each kind; the forecast counts every unrated opponent
  // by category alone, the promotions take a ranked category's rating even when it is 0.
  struct Case {
    const char* what;
    std::string category;
    int rating;
    float promotion, forecast;
  } cases[] = {
      {"rated", "NC", 1350, 1350, 1350},    {"unrated CM", "CM", 0, 0, 1300},
      {"unrated 2N", "2N", 0, 0, 1300},     {"unrated IM", "IM", 0, 0, 1300},
      {"rated 1N", "1N", 1610, 1610, 1610}, {"unrated 3N", "3N", 0, 1500, 1500},
      {"unrated 1S", "1S", 0, 1400, 1400},  {"unrated NC", "NC", 0, 1300, 1300},
      {"unrated AM", "AM", 0, 1300, 1300},
  };
  for (const Case& c : cases) {
    common::Section s = MakeSection(
        1, {{"GIOCATORE", "NC", 0, 0, {2}}, {"AVVERSARIO", c.category, c.rating, 20, {1}}});
    EXPECT_EQ(ledger::OpponentsAverage(s, 1, ledger::kPromotionRules), c.promotion) << c.what;
    EXPECT_EQ(ledger::OpponentsAverage(s, 1, ledger::kForecastRules), c.forecast) << c.what;
  }
}

TEST(LedgerPromotions, AverageOverTheRealOpponents) {
  common::Section s = MakeSection(3, {{"GIOCATORE", "NC", 0, 0, {2, 0, 3}},
                                      {"AVVERSARIO", "NC", 1401, 20, {1}},
                                      {"ZZ.ASSENTE", "--", 0, 0, {0, 0, 1}}});
  // Round 2 has no opponent (1300); the dummy of round 3 is no opponent and is left out.
  EXPECT_EQ(ledger::OpponentsAverage(s, 1, ledger::kPromotionRules), (1401.0f + 1300) / 2);
  EXPECT_EQ(ledger::OpponentsAverage(s, 1, ledger::kForecastRules), 1350);  // 2701 / 2, cut
  // Only byes: no average, the lowest band.
  common::Section byes =
      MakeSection(1, {{"GIOCATORE", "NC", 0, 0, {2}}, {"ZZ.ASSENTE", "--", 0, 0, {1}}});
  EXPECT_EQ(ledger::OpponentsAverage(byes, 1, ledger::kPromotionRules), 0);
}

TEST(LedgerPromotions, OwnRatingAbove1399HasNoAverageInThePromotionsOnly) {
  std::vector<Entrant> v = SevenOpponents();
  v.push_back({"ALTO 1400", "NC", 1400, 0, kAgainstAll});
  v.push_back({"ALTO 1399", "NC", 1399, 0, kAgainstAll});
  common::Section s = MakeSection(7, v);
  EXPECT_EQ(ledger::OpponentsAverage(s, 8, ledger::kPromotionRules), 0);
  EXPECT_EQ(ledger::OpponentsAverage(s, 8, ledger::kForecastRules), 1412);
  EXPECT_EQ(ledger::OpponentsAverage(s, 9, ledger::kPromotionRules), 9890.0f / 7);
}

TEST(LedgerPromotions, PromotedList) {
  std::vector<Entrant> v = SevenOpponents();
  struct Case {
    const char* what;
    Entrant player;
    int half_points;
    std::vector<const char*> words;
    int opponents_rating = 0;  // 0: the seven opponents as they are
  } cases[] = {
      {"57%: third national only", {"TERZA SOLA", "NC", 0, 0, kAgainstAll}, 8, {"3'N"}},
      {"71%: both, third first", {"DOPPIA", "NC", 0, 0, kAgainstAll}, 10, {"3'N", "2'N"}},
      {"a 3N takes the second test only", {"GIA TERZA", "3N", 1380, 0, kAgainstAll}, 10, {"2'N"}},
      {"a 2N rated 1399", {"SECONDA 1399", "2N", 1399, 0, kAgainstAll}, 10, {"2'N"}},
      {"a 2N rated 1500 never", {"SECONDA 1500", "2N", 1500, 0, kAgainstAll}, 14, {}},
      {"exactly 50% passes the first test, not 53%", {"META", "NC", 0, 0, kAgainstAll}, 7, {}},
      {"below 50%", {"SOTTO", "NC", 0, 0, kAgainstAll}, 6, {}},
      // Band 7 needs 50% for the third national, band 11 50% for the second as well.
      {"exactly 50% against 1426: the third national",
       {"META 7", "NC", 0, 0, kAgainstAll},
       7,
       {"3'N"},
       1426},
      {"exactly 50% against 1526: both",
       {"META 11", "NC", 0, 0, kAgainstAll},
       7,
       {"3'N", "2'N"},
       1526},
      {"K above 0 is never considered", {"CON K", "NC", 0, 10, kAgainstAll}, 14, {}},
      {"rated 1400: band 1, 71% reaches 70", {"ALTO", "NC", 1400, 0, kAgainstAll}, 10, {"3'N"}},
      {"rated 1400: band 1, 64% does not", {"ALTO BIS", "NC", 1400, 0, kAgainstAll}, 9, {}},
      // A category above 2N is no candidate for the third or the second national: an
      // international rating gives K 0 and, above 1399, band 1, where 70% would promote.
      {"an FM rated 2210 at 100%", {"MAESTRO FIDE", "FM", 2210, 0, kAgainstAll}, 14, {}},
      {"a CM rated 2105 at 71%", {"CANDIDATO", "CM", 2105, 0, kAgainstAll}, 10, {}},
      {"an unrated 1N at band 6, 100%", {"PRIMA", "1N", 0, 0, kAgainstAll}, 14, {}},
      {"an unrated GM at band 6, 100%", {"GRANDE", "GM", 0, 0, kAgainstAll}, 14, {}},
      // A WGM's and a WIM's categories rank 0, as NC does, and are titles all the same.
      {"a WGM rated 2300 at 71%", {"GRANDE DONNA", "WG", 2300, 0, kAgainstAll}, 10, {}},
      {"an unrated WIM at band 6, 100%", {"MAESTRA", "WM", 0, 0, kAgainstAll}, 14, {}},
      {"an unrated AM takes both tests", {"AMATORE", "AM", 0, 0, kAgainstAll}, 10, {"3'N", "2'N"}},
  };
  for (const Case& c : cases) {
    std::vector<Entrant> all = v;
    if (c.opponents_rating > 0)
      for (int i = 0; i < 7; ++i) all[i].rating = c.opponents_rating;
    all.push_back(c.player);
    common::Section s = MakeSection(7, all);
    std::vector<int> scores(s.count + 1, 0);
    scores[8] = c.half_points;
    std::vector<int> shown;
    const std::vector<ledger::Promotion> list = ledger::ComputePromotions(
        s, scores, [&](const ledger::PromotionTrial& t) { shown.push_back(t.player); });
    ASSERT_EQ(list.size(), c.words.size()) << c.what;
    for (size_t j = 0; j < list.size(); ++j) {
      EXPECT_EQ(list[j].word, c.words[j]) << c.what;
      EXPECT_EQ(list[j].head, Head(s, 8)) << c.what;
      EXPECT_EQ(list[j].points, c.half_points / 2.0f) << c.what;
      EXPECT_EQ(list[j].percentage, c.half_points * 50 / 7) << c.what;
    }
    // The opponents have K 20: only the player under test is tried, unless his K is above 0.
    EXPECT_EQ(shown, c.player.k > 0 ? std::vector<int>{} : std::vector<int>{8}) << c.what;
  }
}

TEST(LedgerPromotions, NoSecondNationalBelowBandThree) {
  // One round won (100%) against one opponent: 1325 is band 2, 1326 band 3.
  struct Case {
    const char* what;
    std::string category;
    int opponent_rating;
    std::vector<const char*> words;
  } cases[] = {
      {"band 2: the third national only", "NC", 1325, {"3'N"}},
      {"band 3: both", "NC", 1326, {"3'N", "2'N"}},
      {"a 3N at band 2: nothing", "3N", 1325, {}},
      {"a 3N at band 3: the second national", "3N", 1326, {"2'N"}},
  };
  for (const Case& c : cases) {
    common::Section s = MakeSection(1, {{"GIOCATORE", c.category, 0, 0, {2}},
                                        {"AVVERSARIO", "NC", c.opponent_rating, 20, {1}}});
    const std::vector<int> scores = {0, 2, 0};
    const std::vector<ledger::Promotion> list = ledger::ComputePromotions(s, scores);
    std::vector<std::string> words;
    for (const ledger::Promotion& p : list) words.push_back(p.word);
    EXPECT_EQ(words, std::vector<std::string>(c.words.begin(), c.words.end())) << c.what;
  }
}

TEST(LedgerPromotions, ListInPlayerOrderWithTheAverageUnrounded) {
  std::vector<Entrant> v = SevenOpponents();
  v.push_back({"PRIMO", "NC", 0, 0, kAgainstAll});
  v.push_back({"SECONDO", "3N", 0, 0, kAgainstAll});
  v.push_back({"ZZ.ASSENTE", "--", 0, 0, kAgainstAll});
  common::Section s = MakeSection(7, v);
  std::vector<int> scores(s.count + 1, 0);
  scores[8] = 10;
  scores[9] = 12;
  scores[10] = 14;  // a dummy is neither tried nor promoted
  std::vector<int> shown;
  const std::vector<ledger::Promotion> list = ledger::ComputePromotions(
      s, scores, [&](const ledger::PromotionTrial& t) { shown.push_back(t.player); });
  EXPECT_EQ(shown, (std::vector<int>{8, 9}));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].head, Head(s, 8));
  EXPECT_EQ(list[0].word, "3'N");
  EXPECT_EQ(list[1].head, Head(s, 8));
  EXPECT_EQ(list[1].word, "2'N");
  EXPECT_EQ(list[2].head, Head(s, 9));
  EXPECT_EQ(list[2].average, 9890.0f / 7);
  EXPECT_EQ(list[2].percentage, 85);
}

TEST(LedgerForecast, WordsOfTheThreeOutcomes) {
  // Round 7 paired and not played: the scores hold six rounds.
  struct Case {
    const char* what;
    Entrant player;
    int half_points;
    std::array<std::string, 3> words;  // lost, drawn, won
  } cases[] = {
      {"only a win promotes", {"SOLO VITTORIA", "NC", 0, 0, kAgainstAll}, 6, {"", "", "3'N"}},
      {"promoted already; a win turns the third into the second",
       {"GIA PROMOSSO", "NC", 0, 0, kAgainstAll},
       8,
       {"3'N", "3'N", "2'N"}},
      {"a 3N: the second national or nothing",
       {"TERZA", "3N", 0, 0, kAgainstAll},
       8,
       {"", "", "2'N"}},
      {"a 2N rated 1499, no own-rating rule here",
       {"SECONDA 1499", "2N", 1499, 0, kAgainstAll},
       8,
       {"", "", "2'N"}},
      {"a 2N rated 1500 never", {"SECONDA 1500", "2N", 1500, 0, kAgainstAll}, 12, {"", "", ""}},
      {"an FM rated 2210 never", {"MAESTRO FIDE", "FM", 2210, 0, kAgainstAll}, 12, {"", "", ""}},
      {"a CM rated 2105 never", {"CANDIDATO", "CM", 2105, 0, kAgainstAll}, 12, {"", "", ""}},
      {"an unrated 1N never", {"PRIMA", "1N", 0, 0, kAgainstAll}, 12, {"", "", ""}},
      {"a WGM rated 2300 never", {"GRANDE DONNA", "WG", 2300, 0, kAgainstAll}, 12, {"", "", ""}},
      {"an unrated WIM never", {"MAESTRA", "WM", 0, 0, kAgainstAll}, 12, {"", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<Entrant> all = SevenOpponents();
    all.push_back(c.player);
    common::Section s = MakeSection(7, all, true);
    std::vector<int> scores(s.count + 1, 0);
    scores[8] = c.half_points;
    const std::vector<ledger::Forecast> list = ledger::ComputeForecast(s, scores);
    if (c.words[0].empty() && c.words[1].empty() && c.words[2].empty()) {
      EXPECT_TRUE(list.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0].head, Head(s, 8)) << c.what;
    EXPECT_EQ(list[0].average, 1412) << c.what;
    EXPECT_EQ(list[0].words, c.words) << c.what;
  }
}

TEST(LedgerForecast, ADummyIsNeitherTriedNorListed) {
  // Six rounds scored out of seven: a win would give the dummy 100%.
  std::vector<Entrant> v = SevenOpponents();
  v.push_back({"ZZ.ASSENTE", "--", 0, 0, kAgainstAll});
  common::Section s = MakeSection(7, v, true);
  std::vector<int> scores(s.count + 1, 0);
  scores[8] = 12;
  std::vector<int> shown;
  const std::vector<ledger::Forecast> list = ledger::ComputeForecast(
      s, scores, [&](const ledger::PromotionTrial& t) { shown.push_back(t.player); });
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(list.empty());
}

TEST(LedgerForecast, AveragesDifferFromThePromotions) {
  // An unrated CM opponent: 0 in the promotions, 1300 in the forecast; the forecast's
  // average is cut to its whole part.
  std::vector<Entrant> v = SevenOpponents();
  v[6].category = "CM";
  v[6].rating = 0;
  v.push_back({"GIOCATORE", "NC", 0, 0, kAgainstAll});
  common::Section s = MakeSection(7, v);
  EXPECT_EQ(ledger::OpponentsAverage(s, 8, ledger::kPromotionRules), 8470.0f / 7);
  EXPECT_EQ(ledger::OpponentsAverage(s, 8, ledger::kForecastRules), 9770 / 7);
}

}  // namespace
