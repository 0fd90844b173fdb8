// The results of the last round: the entry screen, the correction once the round is complete,
// and the two screen lists.
#include "common/board_routines.h"
#include "common/print_destination.h"
#include "common/results_entry.h"
#include "common/screen_routines.h"
#include "results_state.h"
#include "support/support.h"

namespace finals {

namespace {

using sup::SetStep;

std::string Printed(int value) { return sup::NumberText(value) + " "; }

// FINALS' result keys: "Z" stores "Z" for both, no adjourned games; "F" is appended to the
// result text for a forfeit White won or lost.
common::ResultsEntryRules EntryRules() {
  common::ResultsEntryRules rules;
  rules.keys = {'Z', false, true};
  rules.board.adjourned_points = -1;
  rules.board.forfeit = common::BoardResultRules::ForfeitMark::kForfeitLetter;
  rules.find = {true, kFreeField};
  rules.board_line_blanks = 0;
  rules.prompt_clear_line_end = true;
  rules.beep_stored = true;
  rules.question_line_end = true;
  rules.step_prompt = 4100;
  rules.step_walk = 4110;
  rules.step_offer = 4120;
  rules.step_change = 4130;
  rules.step_complete = 4140;
  return rules;
}

common::ResultsEntry Entry(Finals& f) {
  // The pairs after the boards (the unpaired player and the withdrawn ones) keep the groups
  // ROUNDS gave them.
  return {f.in,
          f.section,
          f.scores,
          f.pairing_text,
          f.board_players / 2,
          [&f] { SaveSection(f); },
          [&f] { f.standings_computed = false; }};
}

// The menu that follows goes by the results in memory.
Next AfterEntry(Finals& f, common::EntryEnd end) {
  f.results_complete = RoundComplete(f);
  return end == common::EntryEnd::kComplete ? Next::kMenu2 : Next::kSectionMenu;
}

std::string RoundAndSection(const Finals& f) {
  return "TURNO" + Printed(f.section.current_round) + "SERIE" + " " + f.section.letter;
}

bool HasResult(const Finals& f, int player) {
  return common::RecordView(f.section.records[player]).HasResult(f.section.current_round);
}

void ShowBoardLine(const Finals& f, int white, int black) {
  common::PrintBoardLine(white, f.section.records[white], black, f.section.records[black], 0);
}

}  // namespace

bool RoundComplete(const Finals& f) {
  for (int p = 1; p <= f.section.count; ++p)
    if (!HasResult(f, p)) return false;
  return true;
}

Next ResultsEntryScreen(Finals& f) {
  SetStep(4000);
  sup::ClearScreen();
  sup::WriteItem("Immissione risultati " + RoundAndSection(f), true);
  common::EndLine();
  sup::WriteItem(" metti il risult. del bianco:(1 X 0 Z F ! ?)", true);
  common::EndLine();
  const common::ResultsEntryRules rules = EntryRules();
  common::ResultsEntry e = Entry(f);
  if (common::RoundCompleteSaved(e, rules)) return AfterEntry(f, common::EntryEnd::kComplete);
  return AfterEntry(f, common::EnterResults(e, rules));
}

Next CorrectLastRoundResult(Finals& f) {
  SetStep(4050);
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("CORREZIONE RISULTATI", true);
  common::ResultsEntry e = Entry(f);
  return AfterEntry(f, common::EnterResults(e, EntryRules()));
}

Next ListMissingResults(Finals& f) {
  SetStep(4060);
  sup::ClearScreen();
  sup::WriteItem("Risultati mancanti " + RoundAndSection(f), true);
  bool nothing_missing = true;
  for (int board = 1; board <= f.section.count / 2; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(f.section, board, &white, &black);
    if (HasResult(f, white)) continue;
    nothing_missing = false;
    ShowBoardLine(f, white, black);
    common::PageIfFull(f.in);
  }
  if (nothing_missing) {
    f.results_complete = RoundComplete(f);
    return Next::kMenu2;
  }
  common::WaitAnyKey(f.in);
  sup::ClearScreen();
  return ResultsEntryScreen(f);
}

Next ListRoundResults(Finals& f) {
  SetStep(4070);
  sup::ClearScreen();
  f.pre_standings = true;
  sup::MoveCursor(3, 20);
  sup::WriteItem("RISULTATI " + RoundAndSection(f), true);
  for (int board = 1; board <= f.section.count / 2; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(f.section, board, &white, &black);
    if (!HasResult(f, white)) continue;
    const std::string& black_record = f.section.records[black];
    if (common::RecordView(black_record).EndsWithdrawnAtZero()) continue;
    f.pre_standings = false;
    ShowBoardLine(f, white, black);
    sup::WriteItem("   " + common::BoardResultText(f.section.records[white], black_record, 0,
                                                   EntryRules().board)
                               .text);
    common::PageIfFull(f.in);
  }
  if (!f.pre_standings) {
    common::WaitAnyKey(f.in);
    return Next::kSectionMenu;
  }
  // No result of the last round yet: the standings before it.
  f.title_prefix = " Pre-";
  return Next::kStandingsReport;
}

}  // namespace finals
