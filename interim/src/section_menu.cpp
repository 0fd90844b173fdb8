// The section: its load with the national ratings, and its menu.
#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "common/files/tournament.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using common::MenuRow;
using sup::SetStep;

// Steps 3500 to 3520: the national rating of each record.
void LoadRatings(Interim& interim) {
  common::ReadNationalRatings(
      interim.code, interim.section,
      {.open_step = 3500, .read_step = 3505, .close_step = 3520, .must_exist = true});
}

// Rows 16 to 21, drawn again after a change of destination.
void LowerRows(const Interim& interim) {
  common::DrawMenu({
      {16, 14, "  8 = SELEZIONE STAMPA  :", '8'},
      {.row = 16,
       .column = 59,
       .text = interim.destination.name(),
       .line_end = true,
       .look = MenuRow::Look::kReverse},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0', true},
      {21, 60, "data: " + interim.date_text, 0, true},
  });
}

}  // namespace

bool LoadSection(Interim& interim, char letter) {
  SetStep(3400);
  sup::CloseFile(common::kSectionFileNumber);
  common::Section& s = interim.section;
  interim.section_accepted = false;
  // Any round that has been paired; the standings go by the records, not the pairing list.
  // The pairing list, passed over, is where a count beyond the tables shows.
  constexpr common::SectionLoadRules kInPlay{.round = common::SectionLoadRules::Round::kAnyPaired,
                                             .pairing = common::PairingList::kPassedOver,
                                             .count_step = 3405,
                                             .pairing_step = 3405};
  if (common::LoadSectionFile(interim.code, interim.config, letter, s, kInPlay) !=
      common::SectionLoad::kLoaded)
    return false;
  SetStep(3420);
  // Groups past the current round play no part in these standings.
  for (int i = 1; i <= s.count; ++i) common::RecordWriter(s.records[i]).CutAfter(s.current_round);
  common::ScoreSection(s, interim.scores);
  interim.standings = common::Standings{};
  common::LoadRatingsNamingSystem(s, interim.system_name, [&interim] { LoadRatings(interim); });
  interim.section_accepted = true;
  return true;
}

// The section menu: the interim standings, the print destination, another section
// (steps 3700 to 3760).
Next SectionMenu(Interim& interim) {
  SetStep(3701);
  const common::Section& s = interim.section;
  common::DrawFrame("INTERIM5 - Rel. 2011",
                    " TORNEO DI SCACCHI (FESTIVAL) - Sist. " + interim.system_name, 15);
  common::SectionHeaderLine(interim.section, interim.config, true);
  common::DrawMenu({
      {7, 28, "TURNO" + sup::NumberText(s.current_round) + " "},
      {7, 55, "MENU 1", 0, true},
      {11, 6, "La Classifica Intermedia e' attendibile soltanto se eseguita subito", 0, true},
      {12, 6, "dopo la fine del turno, prima di calcolare il turno successivo", 0, true},
      {14, 14, "  1 = CLASSIFICA INTERMEDIA", '1', true},
  });
  LowerRows(interim);
  for (;;) {
    switch (common::PollForKey(interim.in, "0123456789", common::ShowClock)) {
      case '1': return Next::kStandingsReport;
      case '8':
        SetStep(3760);
        interim.destination.Select(interim.code);
        LowerRows(interim);
        continue;
      case '0':
      case '9': return Next::kProgramMenu;
      default: continue;
    }
  }
}

}  // namespace interim
