// The delicate maintenance: cancelling the last round and correcting a past result behind the
// confirmation code, and correcting a name and category.
#include "common/corrections.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "common/section_file.h"
#include "results_state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

// A wrong first key ends the check at once.
bool CheckAccessCode(Finals& f) {
  return common::CheckConfirmationCode(f.in,
                                       "Per questa opzione battere la chiave d'accesso (" +
                                           std::string(common::kConfirmationCode) + ")",
                                       true);
}

common::SectionRepair Repair(Finals& f) {
  return {f.in, f.section, f.scores, [&f] {
            SaveSection(f);
            f.standings_computed = false;
          }};
}

Next CancelRound(Finals& f) {
  SetStep(4300);
  sup::ClearScreen();
  common::WriteAt(10, 24, "ANNULLA IL TURNO IN CORSO");
  if (!CheckAccessCode(f)) return Next::kSectionMenu;
  sup::ClearScreen();
  common::Section& s = f.section;
  const int round = s.current_round;
  // A round in which a player on a board has his result is not cancelled; the withdrawn
  // players' complete records do not count.
  for (int k = 1; k <= f.board_players; ++k)
    if (common::RecordView(s.records[s.pairing[k]]).HasResult(round)) return Next::kSectionMenu;
  // Nothing is cut, and nothing said, before the previous pairing list is known good.
  SetStep(4315);
  if (!common::TakeBackRound(f.code, s)) {
    common::ShowRoundNotCancelled(f.in);
    return Next::kSectionMenu;
  }
  SetStep(4320);
  f.pairing_text.clear();
  for (int k = 1; k <= s.count; ++k) f.pairing_text += static_cast<char>(s.pairing[k]);
  {
    sup::FileSet files;  // the round back and its list gone, as one change
    SaveSection(f);
    common::RemovePreviousPairing(f.code, s.letter);
    files.Commit();
  }
  sup::WriteItem(common::RoundCancelledText(round), true);
  SetStep(4330);
  common::HandOver("ROUNDS");
}

Next CorrectPastResult(Finals& f) {
  common::PastResultRules rules;
  rules.step = 4400;
  rules.clear_blanks = 80;
  rules.prompt = "SCRIVI IL RISULTATO CORRETTO: 1 X 0 Z F";
  rules.prompt_blanks = 40;
  rules.keys = {'Z', false, true};
  rules.adjourned_points = -1;
  rules.find = kFindRules;
  rules.board_line_blanks = 0;
  common::SectionRepair repair = Repair(f);
  common::CorrectPastResult(repair, rules, [&f] { return CheckAccessCode(f); });
  return Next::kSectionMenu;
}

}  // namespace

Next MaintenanceMenu(Finals& f) {
  SetStep(3900);
  sup::ClearScreen();
  // "2" has no function here.
  static const common::MenuRow kRows[] = {
      {5, 25, "MANUTENZIONI  DELICATE"},
      {10, 10, "ANNULLA IL TURNO IN CORSO   . . . . . . . . . 1", '1'},
      {12, 10, "                                          . . 2"},
      {14, 10, "CORREZIONE RISULTATI TURNI PRECED.  . . . . . 3", '3'},
      {16, 10, "TORNA A MENU . . . . . . . . 0", '0'},
  };
  common::DrawMenu(kRows);
  switch (common::PollForKey(f.in, common::MenuKeys(kRows))) {
    case '1': return CancelRound(f);
    case '3': return CorrectPastResult(f);
    default: return Next::kSectionMenu;
  }
}

Next CorrectNameCategory(Finals& f) {
  common::SectionRepair repair = Repair(f);
  common::CorrectNameCategory(repair, kFindRules);
  return Next::kSectionMenu;
}

}  // namespace finals
