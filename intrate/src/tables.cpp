// The international tables: a box-drawn column for every record, five to a strip, under an
// English heading, with the games against internationally rated opponents summed up.
#include <cmath>

#include "common/files/tournament.h"
#include "common/print/box_tables.h"
#include "state.h"
#include "support/support.h"

namespace intrate {

namespace {

using sup::SetStep;

// Kept as one-character strings because they are appended to names and ratings and passed as text
// to the pictures.
const std::string kSideText(1, common::kBoxSide);
const std::string kThinText(1, common::kBoxThin);
constexpr char kEquals = '=';  // the sub-column marks of these tables
constexpr const char* kCreditText = "Elaboraz. M.Daziv - Dedad";

}  // namespace

// Works from the text at each call, so a changed rating text counts at once. The player number
// indexes the table directly and has to be a valid row.
int InternationalValue(const Intrate& intrate, int player) {
  return common::RatingOfText(intrate.section.international[player]);
}

InternationalName InternationalNameOf(const Intrate& intrate, int player) {
  const common::NameFields fields = common::SplitPlayerName(intrate.section.records[player]);
  InternationalName name{fields.surname, fields.given, fields.province, fields.category};
  // "RM " holds a blank and becomes "ITA", while a code that fills its three places, such as
  // "FRA", stays.
  if (name.federation.find(' ') != std::string::npos) name.federation = "ITA";
  // The comparison is exact, blanks included, so "M" is listed with its blank on either side. Two
  // blanks replace the category and keep its width.
  for (const char* national : {"CM", "-M", "1N", " M", "M "})
    if (name.title == national) name.title = "  ";
  return name;
}

// Walks rounds 1 to the current one, so a player without a counted game gets zeros and a blank
// text. Points stay in half points; the caller halves them for print.
RatedAverage RatedOpponentsAverage(const Intrate& intrate, int player) {
  const common::Section& s = intrate.section;
  const int own = InternationalValue(intrate, player);
  RatedAverage average;
  double rating_sum = 0;
  for (int r = 1; r <= s.current_round; ++r) {
    const common::BoxRound cell = common::RoundCell(s, player, r);
    const int o = cell.read_opponent;
    const int rating = InternationalValue(intrate, o);
    // A rating of 0 drops unrated opponents before the sum, where they would pull the average
    // down.
    if (rating == 0 || !cell.CountsAsGame()) continue;
    // A rating marked "t" is not counted.
    if (!s.international[o].empty() && s.international[o].back() == 't') continue;
    ++average.games;
    average.points += cell.value;
    // The limit needs a rating of the player's own. For a player at 2000, an opponent at 1500
    // counts as 1600 and one at 2450 as 2400; a gap of exactly 400 is left alone.
    double counted = rating;
    // Against a rated player an opponent more than 400 away counts at the 400 limit.
    if (own != 0 && own - rating > 400) counted = own - 400;
    if (own != 0 && own - rating < -400) counted = own + 400;
    rating_sum += counted;
  }
  average.text = "    ";
  if (average.games != 0) {
    // Adding 0.556 before the floor rounds up from a fraction of about 0.444, not from one half:
    // 18004 over 9 games is 2000.44 and gives 2001, while 6001 over 3 is 2000.33 and gives 2000.
    const float quotient = static_cast<float>(rating_sum) / static_cast<float>(average.games);
    const int rounded = static_cast<int>(std::floor(static_cast<double>(quotient) + 0.556));
    // The blanks in front make sure that four characters can be cut from the right, so 985 comes
    // out with one leading blank.
    average.text = sup::RightPart(std::string(30, ' ') + sup::NumberText(rounded), 4);
  }
  return average;
}

// Menu key "3".
Next PrintInternationalTables(Intrate& intrate) {
  const common::Section& s = intrate.section;
  SetStep(5000);
  sup::ClearScreen();
  common::BoxTable table;
  table.heading = {"Name of Event  : " + common::Fitted(s.title, 20) +
                       " - Place : " + common::Fitted(intrate.config.city, 20),
                   "Land :ITA - Start : " + common::Fitted(intrate.config.start_date, 20) +
                       " - Chief Arbiter : " + intrate.config.arbiter,
                   std::string(77, '.')};
  for (int p = 1; p <= s.count; ++p) table.players.push_back(p);
  // The rating text shown, empty (or blank) for an unrated player.
  auto rating_text = [&intrate](int p, const char* unrated) {
    // Tests the value and not the text, so a text that is no rating is also replaced by the
    // caller's filler.
    return InternationalValue(intrate, p) == 0 ? std::string(unrated)
                                               : intrate.section.international[p];
  };
  // The cell functions hold references to locals of this function, so the table must be printed
  // before it returns. Each picture below is 13 characters wide, side line included; a change to
  // one has to keep that width or the columns no longer line up.
  table.head_rows = {
      {"   ", [&](int p) { return InternationalNameOf(intrate, p).surname + kSideText; }},
      {"   ", [&](int p) { return InternationalNameOf(intrate, p).given + kSideText; }},
      {"   ",
       [&](int p) {
         const InternationalName name = InternationalNameOf(intrate, p);
         return sup::FormatPicture(" ### \\ \\ \\ \\!",
                                   {p, name.federation, name.title, kSideText});
       }},
      {"   ",
       [&](int p) {
         // Only the last two digits fit, so place 104 shows as "04".
         const std::string place = sup::RightPart(sup::NumberText(intrate.table.places[p]), 2);
         return sup::FormatPicture(
             "\\\\ \\   \\##.#!",
             {place, rating_text(p, ""), intrate.table.scores[p] / 2.0f, kSideText});
       }},
  };
  table.rounds = s.current_round;
  table.round_cell = [&](int p, int r) {
    const common::BoxRound cell = common::RoundCell(s, p, r);
    // The filler for an unrated opponent is four blanks, which keeps the thin line joined to it in
    // the fifth place of the field.
    return sup::FormatPicture("### !\\   \\ !!", {cell.opponent, kThinText,
                                                  rating_text(cell.opponent, "    ") + kThinText,
                                                  cell.symbol, kSideText});
  };
  table.foot_rows = {
      {"Rc ",
       [&](int p) {
         const RatedAverage average = RatedOpponentsAverage(intrate, p);
         return sup::FormatPicture("## \\  \\ ##.#!",
                                   {average.games, average.text, average.points / 2.0f, kSideText});
       }},
      {"Co ",
       [&](int p) {
         return sup::FormatPicture(" \\        \\ !", {intrate.table.codes[p], kSideText});
       }},
      {"Bd ",
       [&](int p) {
         return sup::FormatPicture(" \\      \\   !", {intrate.table.birth_dates[p], kSideText});
       }},
  };
  common::BoxTableRules rules;
  rules.mark_over_rounds = rules.mark_under_rounds = rules.mark_bottom = kEquals;
  rules.rule_between_rounds = true;
  rules.blank_line_before_strip = false;
  rules.strip_from_top_on_screen = true;
  rules.strips_per_heading = 2;
  rules.wait_after_long_rounds = true;
  rules.lines_page_the_screen = true;
  rules.stop_when_empty = true;
  rules.closing_text_on_file = kCreditText;
  SetStep(5010);
  common::PrintBoxTables(intrate.destination, intrate.in, rules, table);
  return Next::kProgramMenu;
}

}  // namespace intrate
