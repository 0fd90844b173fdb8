// The score slips and the two pairing-list layouts of the last round.
#include "cards_state.h"
#include "common/print/print_pairings.h"
#include "common/print/rated_pairings.h"
#include "common/print/score_slips.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace finals {

namespace {

// The names under their headings, the colours and the ratings of both players; the board
// field takes separators and a typed board counts by its whole part; the slips page the
// screen.
constexpr common::SlipRules kSlips{
    .board_field = {.accept_separators = true},
    .board_whole_part = true,
    .wait_row = 10,
    .wait_text = "Aspetta.",
    .empty_line_first = true,
    .lines_page = true,
    .rule_first = false,
    .board_label = " - tavolo: ",
    .empty_line_after_heading = true,
    .heading_gap = 35,
    .players = common::SlipRules::Players::kNamesWithColours,
    .closing_empty_lines = 2,
};

// The boards of the active players, names in 18 columns; with an odd number of withdrawn
// players the player left over wins by forfeit against the first withdrawn one; the headings
// and rules page the screen.
constexpr common::PairingsRules kBoards{
    .name_columns = 18,
    .headings_page = true,
    .withdrawn = common::PairingsRules::Withdrawn::kForfeitWin,
};

}  // namespace

Next ScoreSlips(Finals& finals) {
  common::SlipSource source;
  source.section_name = finals.config.names[finals.section.index];
  source.date_text = finals.date_text;
  source.scores = &finals.scores;
  source.active_count = finals.section.count - finals.withdrawn_count;
  source.ratings = &finals.section.national;
  common::ScoreSlips(finals.destination, finals.in, finals.section, source, kSlips);
  return Next::kSectionMenu;
}

Next PairingLists(Finals& finals) {
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("1 = MODO 1              2 = MODO 2");
  const common::Section& s = finals.section;
  for (;;) {
    const std::string key = common::GetMenuKey(finals.in);
    if (key == "1") {
      common::PairingsSource source;
      source.section_name = finals.config.names[s.index];
      source.date_text = finals.date_text;
      source.active_count = s.count - finals.withdrawn_count;
      source.withdrawn_count = finals.withdrawn_count;
      common::PrintPairings(finals.destination, finals.in, s, source, kBoards);
      return Next::kSectionMenu;
    }
    if (key == "2") {
      common::RatedPairingsSource source;
      source.section_name = finals.config.names[s.index];
      source.active_count = s.count - finals.withdrawn_count;
      source.ratings = &s.national;
      common::PrintPairingsInPlay(finals.destination, finals.in, s, source);
      return Next::kSectionMenu;
    }
  }
}

}  // namespace finals
