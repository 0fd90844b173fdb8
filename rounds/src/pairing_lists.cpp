// The pairing list of the round in its two layouts, and the score slips.
#include "common/board_routines.h"
#include "common/menus.h"
#include "common/print_pairings.h"
#include "common/rated_pairings.h"
#include "common/score_slips.h"
#include "common/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

void FirstLayout(Rounds& r) {
  SetStep(4200);
  common::PairingsSource source;
  source.section_name = r.config.names[r.section.index];
  source.date_text = r.date_text;
  source.active_count = r.ActiveCount();
  source.withdrawn_count = r.withdrawn_count;
  source.list_ratings = &r.list_ratings;
  source.credit = kCreditLine;
  common::PrintPairings(r.destination, r.in, r.section, source,
                        common::PairingsLayout::kRoundsBoards);
}

void SecondLayout(Rounds& r) {
  SetStep(4250);
  common::RatedPairingsSource source;
  source.section_name = r.config.names[r.section.index];
  source.adjourned_points = r.AdjournedPoints();
  source.credit = kCreditLine;
  source.rating_texts = &r.list_ratings;
  common::PrintRatedPairings(r.destination, r.in, r.section, source,
                             common::RatedPairingsLayout::kRounds);
}

}  // namespace

void PrintPairings(Rounds& r, int layout) {
  if (layout == 2) {
    SecondLayout(r);
  } else {
    FirstLayout(r);
  }
}

Next ChoosePairingLayout(Rounds& r) {
  SetStep(4190);
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("1 = MODO 1              2 = MODO 2");
  for (;;) {
    std::string key = common::GetMenuKey(r.in);
    if (key == "1" || key == "2") {
      PrintPairings(r, key[0] - '0');
      return Next::kMenu1;
    }
  }
}

Next ScoreSlips(Rounds& r) {
  SetStep(4900);
  common::SlipSource source;
  source.section_name = r.config.names[r.section.index];
  source.date_text = r.date_text;
  source.scores = &r.scores;
  source.active_count = r.ActiveCount();
  source.rating_texts = &r.list_ratings;
  common::ScoreSlips(r.destination, r.in, r.section, source, common::SlipLayout::kRounds);
  return Next::kMenu1;
}

}  // namespace rounds
