// The category promotions of section A: who earns the third or the second national category
// at the end of the tournament, and who would earn it by losing, drawing or winning the last
// game.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/section.h"

namespace ledger {

inline constexpr const char* kForecastListTemplate =
    "\\                          \\ \\\\   ####  \\   \\  \\   \\  \\   \\";
inline constexpr const char* kPromotedListHeading =
    "           nome                 media   pun  perc  prom.";
inline constexpr const char* kForecastListHeading =
    "           nome                 media   se 0   se X   se 1";
inline constexpr const char* kThirdNational = "3'N";
inline constexpr const char* kSecondNational = "2'N";

// The percentage a promotion needs, entries 1 to 25; entry 10 is the one the two categories
// read differently (56 for the third national, 57 for the second).
extern const std::array<int, 26> kRequiredPercentages;
int RequiredForThird(int band);   // entry band + 5
int RequiredForSecond(int band);  // entry band + 1; bands 1 and 2 promote nobody

// How the opponents' average is made: the final computation and the forecast value
// opponents apart.
struct AverageRules {
  // A player rated above 1399 has no average (0): he is measured against the lowest band.
  bool own_rating_limit = true;
  // Opponents of category 2N, 1N, CM, -M and IM count their national rating even when it is 0.
  bool ranked_opponents_as_rated = true;
  // The average keeps only its whole part.
  bool whole_average = false;
};
inline constexpr AverageRules kPromotionRules{
    .own_rating_limit = true, .ranked_opponents_as_rated = true, .whole_average = false};
inline constexpr AverageRules kForecastRules{
    .own_rating_limit = false, .ranked_opponents_as_rated = false, .whole_average = true};

// The opponents' average of a player over rounds 1 to the current round. Rounds against
// dummy records are left out of the sum and of the count: a bye is no opponent. Without any
// counted round the average is 0.
float OpponentsAverage(const common::Section& section, int player, const AverageRules& rules);
// 1 to 17: the first k from 0 with average <= 1300 + 25k gives k + 1.
int RatingBand(float average);
// The whole part of the percentage scored over the rounds played.
int Percentage(int half_points, int rounds);

// One player put to the tests with a given score.
struct PromotionTrial {
  int player = 0;
  int half_points = 0;
  float points = 0;
  float average = 0;
  int band = 0;
  int percentage = 0;
  bool third = false;   // earns the third national
  bool second = false;  // earns the second national
};
// The tests for a player scoring `half_points` (a candidate: no dummy record): at least half
// the rounds; a 2N rated 1500 or more, a category above 2N and a WGM's or a WIM's ("WG",
// "WM") are never promoted; a player of no national category may earn the third national,
// and then, like a 3N or a 2N, the second if his band is 3 or more.
PromotionTrial TryPlayer(const common::Section& section, int player, int half_points,
                         const AverageRules& rules);

// Whom the promotions try and show on the screen: every player with K not above 0; a dummy
// record is nobody to promote, and is not tried.
bool IsCandidate(const common::Section& section, int player);

// File names of the two lists: CODE.APR (always section A) and CODE.PRV.
std::string PromotedListName(std::string_view code);
std::string ForecastListName(std::string_view code);

// One line of the promoted list.
struct Promotion {
  std::string head;  // the first 30 characters of the player record
  float average = 0;
  float points = 0;
  int percentage = 0;
  std::string word;  // "3'N" or "2'N"
};
// Every promotion in player order, a player's third national before his second. `shown`
// sees each candidate tried, for the screen.
std::vector<Promotion> ComputePromotions(
    const common::Section& section, std::span<const int> scores,
    const std::function<void(const PromotionTrial&)>& shown = {});

// One line of the forecast list: the promotion each outcome of the last game would give.
struct Forecast {
  std::string head;
  int average = 0;
  std::array<std::string, 3> words;  // lost, drawn, won
};
// The players with at least one promotion among the three outcomes, in player order.
std::vector<Forecast> ComputeForecast(const common::Section& section, std::span<const int> scores,
                                      const std::function<void(const PromotionTrial&)>& shown = {});

}  // namespace ledger
