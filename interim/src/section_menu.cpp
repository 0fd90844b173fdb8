// The section: its load with the national ratings, and its menu.
#include "common/board_routines.h"
#include "common/rating_files.h"
#include "common/screen_routines.h"
#include "common/section_file.h"
#include "common/tournament.h"
#include "state.h"
#include "support/support.h"

namespace interim {

namespace {

using sup::SetStep;

// Steps 3500 to 3520: the national rating of each record.
void LoadRatings(Interim& f) {
  common::ReadNationalRatings(
      f.code, f.section,
      {.open_step = 3500, .read_step = 3505, .close_step = 3520, .must_exist = true});
}

// Rows 16 to 21, drawn again after a change of destination.
void LowerRows(const Interim& f) {
  common::WriteAt(16, 14, "  8 = SELEZIONE STAMPA  :");
  sup::MoveCursor(16, 59);
  sup::SetColour(0, 7);
  sup::WriteItem(f.destination.name(), true);
  sup::SetColour(7, 0);
  common::WriteAt(20, 14, "  0 = CAMBIA SERIE (o programma)", true);
  common::WriteAt(21, 60, "data: " + f.date_text, true);
}

}  // namespace

bool LoadSection(Interim& f, char letter) {
  SetStep(3400);
  sup::CloseFile(common::kSectionFileNumber);
  common::Section& s = f.section;
  f.loaded = false;
  // Any round that has been paired; the standings go by the records, not the pairing list.
  // The pairing list, passed over, is where a count beyond the tables shows.
  constexpr common::InPlayRules kInPlay{common::InPlayRules::Round::kAny, 3400, false,
                                        common::PairingList::kPassedOver, 3405};
  if (!common::LoadSectionInPlay(f.code, f.config, letter, s, kInPlay)) return false;
  SetStep(3420);
  // Groups past the current round play no part in these standings.
  const int length = common::RecordLength(s.current_round);
  for (int i = 1; i <= s.count; ++i) {
    if (static_cast<int>(s.records[i].size()) > length) s.records[i].resize(length);
    f.scores[i] = common::RecordScore(s.records[i], s.current_round);
  }
  f.scores[0] = 0;
  f.standings = common::Standings{};
  SetStep(5495);
  f.system_name = common::SystemName(common::PairingSystem::kItaloSwiss);
  LoadRatings(f);
  SetStep(5496);
  f.system_name = common::SystemName(common::SystemOf(s.title));
  f.loaded = true;
  return true;
}

// Steps 3700 to 3760.
Next SectionMenu(Interim& f) {
  SetStep(3701);
  const common::Section& s = f.section;
  common::DrawFrame("INTERIM5 - Rel. 2011",
                    " TORNEO DI SCACCHI (FESTIVAL) - Sist. " + f.system_name, 15);
  common::SectionHeaderLine(f.section, f.config, true);
  common::WriteAt(7, 28, "TURNO" + sup::NumberText(s.current_round) + " ");
  common::WriteAt(7, 55, "MENU 1", true);
  common::WriteAt(11, 6, "La Classifica Intermedia e' attendibile soltanto se eseguita subito",
                  true);
  common::WriteAt(12, 6, "dopo la fine del turno, prima di calcolare il turno successivo", true);
  common::WriteAt(14, 14, "  1 = CLASSIFICA INTERMEDIA", true);
  LowerRows(f);
  for (;;) {
    switch (common::PollForKey(f.in, "0123456789", common::ShowClock)) {
      case '1': return Next::kStandingsReport;
      case '8':
        SetStep(3760);
        f.destination.Select(f.code);
        LowerRows(f);
        continue;
      case '0':
      case '9': return Next::kProgramMenu;
      default: continue;
    }
  }
}

}  // namespace interim
