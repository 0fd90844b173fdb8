// The national rating tables: a box-drawn column per player, five to a strip.
#include <vector>

#include "common/files/tournament.h"
#include "common/print/box_tables.h"
#include "common/rating/rating.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natrate {

namespace {

using sup::SetStep;

// Strings, because the pictures below print them through "!" fields, which show a string's first
// character.
const std::string kSideText(1, common::kBoxSide);
const std::string kThinText(1, common::kBoxThin);

// Formats the boxes of a player's column. The pictures used here all come to 13 characters,
// closing side included, so a field widened in one must be made up within it or the column edges
// no longer line up. The section is held by reference: a cell shows the ratings as they stand when
// it is formatted, not when the object was made.
class Cells {
 public:
  explicit Cells(Natrate& natrate) : natrate_(natrate), section_(natrate.section) {}

  // The last 4 characters of the rating's number text, left-aligned in 4.
  std::string RatingText(int p) const {
    std::string text = sup::RightPart(sup::NumberText(section_.national[p]), 4);
    text.resize(4, ' ');
    return text;
  }

  std::string Round(int p, int r) const {
    const common::BoxRound cell = common::RoundCell(section_, p, r);
    return sup::FormatPicture(
        "### !\\  \\! !!",
        {cell.opponent, kThinText, RatingText(cell.opponent), kThinText, cell.symbol, kSideText});
  }

  // Games against nationally rated opponents and the points scored in them.
  std::string Change(int p) const {
    int games = 0, points = 0;
    for (int r = 1; r <= section_.current_round; ++r) {
      const common::BoxRound cell = common::RoundCell(section_, p, r);
      // By now the international rating, where there is one, has replaced the national one, so an
      // opponent rated only internationally counts too; one with neither is passed over.
      if (section_.national[cell.read_opponent] == 0 || !cell.CountsAsGame()) continue;
      ++games;
      // Summed in half points and halved only for printing: a total of 3 shows as 1.5.
      points += cell.value;
    }
    // The change is worked out from the player's whole score, not from the games and points
    // counted above.
    const common::RatingOutcome outcome =
        common::RatingChange(section_, p, natrate_.table.scores[p], common::kNationalRatingRules);
    const int change = outcome.new_rating - section_.national[p];
    return sup::FormatPicture("## +### ##.#!", {games, change, points / 2.0f, kSideText});
  }

  std::string Number(int p) const {
    const common::NameFields name = common::SplitPlayerName(section_.records[p]);
    return sup::FormatPicture(" ### \\ \\ \\ \\!", {p, name.province, name.category, kSideText});
  }

  std::string Rating(int p) const {
    // The empty string fills a two-character field, so it only indents the rating.
    return sup::FormatPicture("\\\\ \\  \\ ##.#!",
                              {"", RatingText(p), natrate_.table.scores[p] / 2.0f, kSideText});
  }

  std::string MemberCode(int p) const {
    return sup::FormatPicture(" ## \\     \\ !",
                              {section_.k_factor[p], natrate_.table.member_codes[p], kSideText});
  }

 private:
  Natrate& natrate_;
  common::Section& section_;
};

}  // namespace

// Menu key "7".
Next PrintRatingTables(Natrate& natrate) {
  common::Section& s = natrate.section;
  SetStep(9000);
  sup::ClearScreen();
  common::WriteAt(5, 5, "Resettare la stampante e allineare la carta  . . .", true);
  common::EndLine();
  common::PauseForKey(natrate.in);
  sup::ClearScreen();
  common::BoxTable table;
  table.heading = {"Nome del Torneo : " + common::Fitted(s.title, 20) +
                       " - Citta' : " + common::Fitted(natrate.config.city, 20),
                   "Inizio il : " + common::Fitted(natrate.config.start_date, 20) +
                       " - Arbitro Capo : " + natrate.config.arbiter,
                   std::string(77, '.')};
  // Internationally rated players get no column; as opponents they count with that rating.
  for (int p = 1; p <= s.count; ++p) {
    if (common::IsDummy(s.records[p])) continue;
    const int international = common::RatingOfText(s.international[p]);
    if (international > 0) {
      // Cells reads this same table, so the loop must finish before printing starts: with 1900
      // national and 2050 international, the opponents' round boxes show 2050.
      s.national[p] = international;
      continue;
    }
    table.players.push_back(p);
  }
  const Cells cells(natrate);
  auto name = [&s](int p) { return common::SplitPlayerName(s.records[p]); };
  // The callbacks hold cells, name and s by reference, so the table must be printed before this
  // function returns.
  table.head_rows = {
      {"   ", [&](int p) { return name(p).surname + common::kBoxSide; }},
      {"   ", [&](int p) { return name(p).given + common::kBoxSide; }},
      {"   ", [&](int p) { return cells.Number(p); }},
      {"   ", [&](int p) { return cells.Rating(p); }},
  };
  // The same last round as the loop in Change, so the foot's game count covers the rounds given to
  // the table.
  table.rounds = s.current_round;
  table.round_cell = [&](int p, int r) { return cells.Round(p, r); };
  table.foot_rows = {
      {"Vz ", [&](int p) { return cells.Change(p); }},
      {" K ", [&](int p) { return cells.MemberCode(p); }},
  };
  SetStep(9010);
  common::PrintBoxTables(natrate.destination, natrate.in, common::BoxTableRules{}, table);
  return Next::kRatingMenu;
}

}  // namespace natrate
