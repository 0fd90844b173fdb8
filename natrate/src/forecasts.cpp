// The forecasts of the round being played (national, and international with K 15), the
// international change after a round, and the competitor list.
#include <cmath>
#include <optional>

#include "common/print/player_list.h"
#include "common/print/player_order.h"
#include "common/rating/rating.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

constexpr int kInternationalK = 15;

// K x (half points / 2 - expected total) in single precision, as the forecasts have always
// shown it, then an exact half upward.
int ForecastChange(int k, int half_points, int expected_tenths) {
  const float expected = static_cast<float>(expected_tenths) / 10.0f;
  const float product = static_cast<float>(k * (half_points / 2.0 - static_cast<double>(expected)));
  return static_cast<int>(std::floor(product + 0.5f));
}

// The value of a result character as a single round counts it: "S" and a missing one 0.
int ResultValue(char result) { return common::ResultHalfPoints(result); }

// What a forecast counts for a player: the score in half points and the expected total.
struct Counted {
  int half_points = 0;
  int expected_tenths = 0;
  int last_opponent = 0;
  char last_opponent_kind = ' ';
  bool last_with_dummy = false;  // the last round read has a dummy on either side
};

// The rounds the rules read; in a forecast the current round's result, where it is already
// recorded, is taken off, so that the three columns are the outcomes of that game.
Counted CountRounds(const Natrate& natrate, int p, const common::RatingRules& rules,
                    bool forecast) {
  const common::Section& s = natrate.section;
  Counted c;
  c.half_points = natrate.table.scores[p];
  int hundredths = 0;
  for (const common::RatedRound& round : common::RatedRounds(s, p, rules)) {
    c.last_opponent = round.opponent;
    c.last_opponent_kind = round.opponent_kind;
    c.last_with_dummy = round.with_dummy;
    if (!round.counted) {
      c.half_points -= ResultValue(round.result);
      continue;
    }
    hundredths += common::ExpectedScore(s.national[p], s.national[round.opponent]);
    if (forecast && round.round == s.current_round)
      c.half_points -= common::ResultHalfPoints(round.result, 2);
  }
  c.expected_tenths = common::ExpectedTotalTenths(hundredths);
  return c;
}

std::string FirstHeadingLine(const Natrate& natrate) {
  return natrate.section.title + " " + natrate.date_text + " -      " + kTournamentWord + ":   " +
         natrate.config.names[natrate.section.index];
}

std::optional<std::string> NationalForecastLine(Natrate& natrate, int p) {
  const common::Section& s = natrate.section;
  if (s.k_factor[p] == 0) return std::nullopt;
  std::string line = PlayerLinePrefix(natrate, p);
  if (common::RatingOfText(s.international[p]) > 0) return line;
  common::RatingRules rules = common::kNationalRatingRules;
  rules.through_current_round = true;
  const Counted c = CountRounds(natrate, p, rules, true);
  // No forecast for a game that will not be rated: either side of a forfeit (the opponent's
  // letter is the other side), an absent opponent, a bye against a dummy.
  if (common::RecordView(s.records[p]).EndsWithdrawnAtZero() ||
      rules.Excludes(c.last_opponent_kind) || c.last_with_dummy)
    return line;
  const int k = s.k_factor[p];
  const int loss = ForecastChange(k, c.half_points, c.expected_tenths);
  line += sup::FormatPicture(" +####  ", {loss});
  line += sup::FormatPicture("+####  ", {ForecastChange(k, c.half_points + 1, c.expected_tenths)});
  line += sup::FormatPicture("+####  ", {ForecastChange(k, c.half_points + 2, c.expected_tenths)});
  return line;
}

std::optional<std::string> InternationalLine(Natrate& natrate, int p, bool forecast) {
  const common::Section& s = natrate.section;
  if (common::RatingOfText(s.international[p]) == 0) return std::nullopt;
  std::string line = PlayerLinePrefix(natrate, p);
  common::RatingRules rules = common::kNationalRatingRules;
  rules.through_current_round = forecast;
  rules.internationally_rated_opponents = true;
  const Counted c = CountRounds(natrate, p, rules, forecast);
  const int loss = ForecastChange(kInternationalK, c.half_points, c.expected_tenths);
  line += sup::FormatPicture(" +####  ", {loss});
  if (!forecast) return line;
  // Against an opponent without an international rating, or a dummy, the current game would
  // not count.
  if (common::RatingOfText(s.international[c.last_opponent]) == 0 || c.last_with_dummy) return line;
  for (int more : {1, 2})
    line += sup::FormatPicture(
        "+####  ", {ForecastChange(kInternationalK, c.half_points + more, c.expected_tenths)});
  return line;
}

Next SubmenuKey(Next first, Next second) {
  sup::ClearScreen();
  common::DrawMenu({
      {10, 10, "ELO ITALIA . . . . . .1", '1'},
      {12, 10, "ELO FIDE . . . . . . .2", '2'},
      {14, 10, "TORNA  . . . . . . . .0", '0'},
  });
  const std::string key = sup::WaitKeys(1);
  if (key == "1") return first;
  if (key == "2") return second;
  return Next::kRatingMenu;
}

}  // namespace

// Menu key "3".
Next RatingChangeMenu(Natrate&) {
  return SubmenuKey(Next::kRatingChanges, Next::kInternationalChanges);
}

// Menu key "6": nothing once the last round is paired.
Next ForecastMenu(Natrate& natrate) {
  if (natrate.section.current_round == natrate.section.planned_rounds) return Next::kRatingMenu;
  return SubmenuKey(Next::kNationalForecast, Next::kInternationalForecast);
}

Next ForecastNationalChanges(Natrate& natrate) {
  SetStep(7000);
  sup::ClearScreen();
  const common::PlayerListFrame frame{
      {FirstHeadingLine(natrate),
       std::string(16, ' ') + "PREVISIONE VARIAZIONI ELO dopo  " + kRoundWord +
           sup::NumberText(natrate.section.current_round) + " - ",
       "", "num.   nome                citta'        iniz.   K    se 0   se X   se 1",
       common::kRule78},
      {common::kRule78}};
  common::PrintPlayerList(natrate.destination, natrate.in, frame,
                          common::NameOrder(natrate.section),
                          [&](int p) { return NationalForecastLine(natrate, p); });
  return Next::kRatingMenu;
}

Next ListInternationalChanges(Natrate& natrate, bool forecast) {
  SetStep(7500);
  sup::ClearScreen();
  const common::PlayerListFrame frame{
      {FirstHeadingLine(natrate),
       std::string(16, ' ') + (forecast ? "PREVISIONE " : "") + " VARIAZIONI ELO FIDE dopo  " +
           kRoundWord + sup::NumberText(natrate.section.current_round) + " -",
       "",
       std::string("num.   nome                citta'        iniz.   K=15    ") +
           (forecast ? "se 0   se X   se 1" : ""),
       common::kRule78},
      {common::kRule78}};
  common::PrintPlayerList(natrate.destination, natrate.in, frame,
                          common::NameOrder(natrate.section),
                          [&](int p) { return InternationalLine(natrate, p, forecast); });
  return Next::kRatingMenu;
}

// Menu key "5". The rating printed for a player rated internationally above 1199 is 0; the
// table itself keeps the rating, so later listings and saves are unchanged.
Next CompetitorList(Natrate& natrate) {
  const common::Section& s = natrate.section;
  sup::ClearScreen();
  common::DrawMenu({
      {5, 20, "1 = ELENCO CONCORRENTI IN ORDINE ALFABETICO", '1'},
      {7, 20, "2 = ELENCO CONCORRENTI IN ORDINE DI SORTEGGIO", '2'},
  });
  std::string key;
  do {
    key = sup::WaitKeys(1);
  } while (key != "1" && key != "2");
  SetStep(8000);
  sup::ClearScreen();
  const common::PlayerListFrame frame{
      {FirstHeadingLine(natrate), std::string(20, ' ') + "ELENCO CONCORRENTI", "",
       "num.   nome            citta'        Elo Ital.  K  Elo Fide     ID", ""},
      {}};
  const std::vector<int> order = key == "1" ? common::NameOrder(s) : common::DrawOrder(s);
  common::PrintPlayerList(natrate.destination, natrate.in, frame, order, [&](int p) {
    const common::RecordView record(s.records[p]);
    const int rating = common::RatingTextAbove(s.international[p], 1199) ? 0 : s.national[p];
    return std::optional<std::string>(sup::FormatPicture(
        kLineTemplate, {p, record.NameProvince(), record.Category(), rating, s.k_factor[p],
                        s.international[p], natrate.table.member_codes[p]}));
  });
  return Next::kRatingMenu;
}

}  // namespace natrate
