// The delicate maintenance: cancelling the last round and correcting a past result behind the
// confirmation code, and correcting a name and category.
#include "common/files/section_file.h"
#include "common/screens/corrections.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "results_state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

// A wrong first key ends the check at once.
bool CheckAccessCode(Finals& finals) {
  return common::CheckConfirmationCode(finals.in,
                                       "Per questa opzione battere la chiave d'accesso (" +
                                           std::string(common::kConfirmationCode) + ")",
                                       true);
}

common::SectionRepair Repair(Finals& finals) {
  return {finals.in, finals.section, finals.scores, [&finals] {
            SaveSection(finals);
            finals.standings_computed = false;
          }};
}

Next CancelRound(Finals& finals) {
  SetStep(4300);
  sup::ClearScreen();
  common::WriteAt(10, 24, "ANNULLA IL TURNO IN CORSO");
  if (!CheckAccessCode(finals)) return Next::kSectionMenu;
  sup::ClearScreen();
  common::Section& s = finals.section;
  const int round = s.current_round;
  // A round in which a player on a board has his result is not cancelled; the withdrawn
  // players' complete records do not count.
  for (int k = 1; k <= finals.board_players; ++k)
    if (common::RecordView(s.records[s.pairing[k]]).HasResult(round)) return Next::kSectionMenu;
  // Nothing is cut, and nothing said, before the previous pairing list is known good.
  SetStep(4315);
  if (!common::TakeBackRound(finals.code, s)) {
    common::ShowRoundNotCancelled(finals.in);
    return Next::kSectionMenu;
  }
  SetStep(4320);
  finals.pairing_text.clear();
  for (int k = 1; k <= s.count; ++k) finals.pairing_text += static_cast<char>(s.pairing[k]);
  {
    sup::FileSet files;  // the round back and its list gone, as one change
    SaveSection(finals);
    common::RemovePreviousPairing(finals.code, s.letter);
    files.Commit();
  }
  sup::WriteItem(common::RoundCancelledText(round), true);
  SetStep(4330);
  common::HandOver("ROUNDS");
}

Next CorrectPastResult(Finals& finals) {
  common::PastResultRules rules;
  rules.step = 4400;
  rules.clear_blanks = 80;
  rules.prompt = "SCRIVI IL RISULTATO CORRETTO: 1 X 0 Z F";
  rules.prompt_blanks = 40;
  rules.keys = {.double_zero = 'Z', .adjourned_key = false, .forfeit_key = true};
  rules.adjourned_points = -1;
  rules.find = kFindRules;
  rules.board_line_blanks = 0;
  common::SectionRepair repair = Repair(finals);
  common::CorrectPastResult(repair, rules, [&finals] { return CheckAccessCode(finals); });
  return Next::kSectionMenu;
}

}  // namespace

Next MaintenanceMenu(Finals& finals) {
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
  switch (common::PollForKey(finals.in, common::MenuKeys(kRows))) {
    case '1': return CancelRound(finals);
    case '3': return CorrectPastResult(finals);
    default: return Next::kSectionMenu;
  }
}

Next CorrectNameCategory(Finals& finals) {
  common::SectionRepair repair = Repair(finals);
  common::CorrectNameCategory(repair, kFindRules);
  return Next::kSectionMenu;
}

}  // namespace finals
