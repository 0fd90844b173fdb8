// The tranche of a player: his games against internationally rated opponents and the
// performance over them, as the rating report writes them and the rating card shows the
// performance reached.
#pragma once
#include <string>
#include <string_view>

#include "state.h"

namespace intrate {

struct Tranche {
  int games = 0;        // rounds against internationally rated opponents
  long rating_sum = 0;  // those opponents' international ratings
  int half_points = 0;  // the player's results in those rounds
  int average = 0;      // rating_sum / games, rounded down; 0 without a game
  int performance = 0;  // average +/- dp of the percentage; 0 without a game
};

// Whether the player's international rating text starts with a number above 0.
bool InternationallyRated(const Intrate& intrate, int player);

// Rounds 1 to the current round against an internationally rated opponent; a round in which
// either side's kind letter is "F", "G" or "R" is no game and is left out. "S", "Z" and a
// missing result count 0. An opponent number outside the section is error 9.
Tranche ComputeTranche(const Intrate& intrate, int player);

// Stores the tranche performance of every internationally unrated player of the loaded
// section (dummies left out) in the tranche performance table; other entries keep theirs.
void StoreTranchePerformances(Intrate& intrate);

// --- The rating report CODE.elo (report.cpp) ------------------------------------------------

std::string RatingReportFileName(std::string_view code);  // CODE.elo

// The prepared values of one player line, in the order the line gives them.
struct ReportValues {
  std::string member_code;
  std::string international_code;
  std::string name;      // the record's first 25 characters
  std::string category;  // "1N ", "-M" as "M  "
  std::string federation;
  std::string birth_date;
  std::string national_rating;
  std::string k;  // "0 " rated, "30" unrated
  std::string international_rating;
  int national_change = 0;
  int games = 0;
  int average = 0;
  int half_points = 0;
  int place = 0;
};
// The 96 characters of a player line before its round codes.
std::string ReportLineStart(const ReportValues& v);
// Record columns 26-28, or "ITA" when they hold a blank (an Italian province).
std::string FederationText(std::string_view record);
// The six characters of round r: opponent flag, opponent number, colour, result code. A round
// with a dummy on either side (`with_dummy`) has the colour of a forfeit.
std::string RoundCode(std::string_view record, int round, bool with_dummy);

// Menu key 1: checks every file and result it needs, asks before replacing a report, then
// writes CODE.elo and shows the tranche of every internationally unrated player.
Next WriteRatingReport(Intrate& intrate);

}  // namespace intrate
