// The pairing list of the round in its two layouts, and the score slips.
#include "common/print/print_pairings.h"
#include "common/print/rated_pairings.h"
#include "common/print/score_slips.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// The boards of the active players with their list ratings, each board line paging the
// screen; an absence dummy's board is left out; with an odd number of withdrawn players the
// withdrawn pairs follow; the credit line closes the print file's copy.
constexpr common::PairingsRules kBoards{
    .name_columns = 23,
    .ratings = true,
    .blank_after_round = true,
    .skip_absent_boards = true,
    .boards_page = true,
    .withdrawn = common::PairingsRules::Withdrawn::kPairs,
    .pair_name_columns = 20,
    .credit_in_print_file = true,
};

// A rule opens each slip; the records, the colours and the games of both players.
constexpr common::SlipRules kSlips{
    .rule_first = true,
    .players = common::SlipRules::Players::kRecordsWithGames,
};

void FirstLayout(Rounds& rounds) {
  SetStep(4200);
  common::PairingsSource source;
  source.section_name = rounds.config.names[rounds.section.index];
  source.date_text = rounds.date_text;
  source.active_count = rounds.ActiveCount();
  source.withdrawn_count = rounds.withdrawn_count;
  source.list_ratings = &rounds.list_ratings;
  source.credit = kCreditLine;
  common::PrintPairings(rounds.destination, rounds.in, rounds.section, source, kBoards);
}

void SecondLayout(Rounds& rounds) {
  SetStep(4250);
  common::RatedPairingsSource source;
  source.section_name = rounds.config.names[rounds.section.index];
  source.adjourned_points = rounds.AdjournedPoints();
  source.credit = kCreditLine;
  source.rating_texts = &rounds.list_ratings;
  common::PrintPairingsWithResults(rounds.destination, rounds.in, rounds.section, source);
}

}  // namespace

void PrintPairings(Rounds& rounds, int layout) {
  if (layout == 2) {
    SecondLayout(rounds);
  } else {
    FirstLayout(rounds);
  }
}

Next ChoosePairingLayout(Rounds& rounds) {
  SetStep(4190);
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("1 = MODO 1              2 = MODO 2");
  for (;;) {
    std::string key = common::GetMenuKey(rounds.in);
    if (key == "1" || key == "2") {
      PrintPairings(rounds, key[0] - '0');
      return Next::kSectionMenu;
    }
  }
}

Next ScoreSlips(Rounds& rounds) {
  SetStep(4900);
  common::SlipSource source;
  source.section_name = rounds.config.names[rounds.section.index];
  source.date_text = rounds.date_text;
  source.scores = &rounds.scores;
  source.active_count = rounds.ActiveCount();
  source.rating_texts = &rounds.list_ratings;
  common::ScoreSlips(rounds.destination, rounds.in, rounds.section, source, kSlips);
  return Next::kSectionMenu;
}

}  // namespace rounds
