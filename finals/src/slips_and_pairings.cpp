// The score slips and the two pairing-list layouts of the last round.
#include "cards_state.h"
#include "common/print_pairings.h"
#include "common/rated_pairings.h"
#include "common/score_slips.h"
#include "common/screen_routines.h"
#include "support/support.h"

namespace finals {

Next ScoreSlips(Finals& f) {
  common::SlipSource source;
  source.section_name = f.config.names[f.section.index];
  source.date_text = f.date_text;
  source.scores = &f.scores;
  source.active_count = f.section.count - f.withdrawn;
  source.ratings = &f.section.national;
  common::ScoreSlips(f.destination, f.in, f.section, source, common::SlipLayout::kFinals);
  return Next::kSectionMenu;
}

Next PairingLists(Finals& f) {
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("1 = MODO 1              2 = MODO 2");
  const common::Section& s = f.section;
  for (;;) {
    const std::string key = common::GetMenuKey(f.in);
    if (key == "1") {
      common::PairingsSource source;
      source.section_name = f.config.names[s.index];
      source.date_text = f.date_text;
      source.active_count = s.count - f.withdrawn;
      source.withdrawn_count = f.withdrawn;
      common::PrintPairings(f.destination, f.in, s, source, common::PairingsLayout::kFinalsBoards);
      return Next::kSectionMenu;
    }
    if (key == "2") {
      common::RatedPairingsSource source;
      source.section_name = f.config.names[s.index];
      source.active_count = s.count - f.withdrawn;
      source.ratings = &s.national;
      common::PrintRatedPairings(f.destination, f.in, s, source,
                                 common::RatedPairingsLayout::kFinals);
      return Next::kSectionMenu;
    }
  }
}

}  // namespace finals
