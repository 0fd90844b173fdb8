// The results of the last round: the entry screen, the correction once the round is complete,
// and the two screen lists.
#include "common/print/print_destination.h"
#include "common/screens/board_routines.h"
#include "common/screens/results_entry.h"
#include "common/screens/screen_routines.h"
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
  rules.keys = {.double_zero = 'Z', .adjourned_key = false, .forfeit_key = true};
  rules.board.adjourned_points = -1;
  rules.board.forfeit = common::BoardResultRules::ForfeitMark::kForfeitLetter;
  rules.find = kFindRules;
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

common::ResultsEntry Entry(Finals& finals) {
  // The pairs after the boards (the unpaired player and the withdrawn ones) keep the groups
  // ROUNDS gave them.
  return {finals.in,
          finals.section,
          finals.scores,
          finals.pairing_text,
          finals.board_players / 2,
          [&finals] { SaveSection(finals); },
          [&finals] { finals.standings_computed = false; }};
}

// Menu 2 once the last result came in; else the section menu, which goes by the records.
Next AfterEntry(common::EntryEnd end) {
  return end == common::EntryEnd::kComplete ? Next::kSectionMenuTwo : Next::kSectionMenu;
}

std::string RoundAndSection(const Finals& finals) {
  return "TURNO" + Printed(finals.section.current_round) + "SERIE" + " " + finals.section.letter;
}

bool HasResult(const Finals& finals, int player) {
  return common::RecordView(finals.section.records[player]).HasResult(finals.section.current_round);
}

void ShowBoardLine(const Finals& finals, int white, int black) {
  common::PrintBoardLine(white, finals.section.records[white], black, finals.section.records[black],
                         0);
}

}  // namespace

bool RoundComplete(const Finals& finals) {
  for (int p = 1; p <= finals.section.count; ++p)
    if (!HasResult(finals, p)) return false;
  return true;
}

Next ResultsEntryScreen(Finals& finals) {
  SetStep(4000);
  sup::ClearScreen();
  sup::WriteItem("Immissione risultati " + RoundAndSection(finals), true);
  common::EndLine();
  sup::WriteItem(" metti il risult. del bianco:(1 X 0 Z F ! ?)", true);
  common::EndLine();
  const common::ResultsEntryRules rules = EntryRules();
  common::ResultsEntry e = Entry(finals);
  if (common::RoundCompleteSaved(e, rules)) return AfterEntry(common::EntryEnd::kComplete);
  return AfterEntry(common::EnterResults(e, rules));
}

Next CorrectLastRoundResult(Finals& finals) {
  SetStep(4050);
  sup::ClearScreen();
  sup::MoveCursor(5, 20);
  sup::WriteItem("CORREZIONE RISULTATI", true);
  common::ResultsEntry e = Entry(finals);
  return AfterEntry(common::EnterResults(e, EntryRules()));
}

Next ListMissingResults(Finals& finals) {
  SetStep(4060);
  sup::ClearScreen();
  sup::WriteItem("Risultati mancanti " + RoundAndSection(finals), true);
  bool nothing_missing = true;
  for (int board = 1; board <= finals.section.count / 2; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(finals.section, board, &white, &black);
    if (HasResult(finals, white)) continue;
    nothing_missing = false;
    ShowBoardLine(finals, white, black);
    common::PageIfFull(finals.in);
  }
  if (nothing_missing) return Next::kSectionMenuTwo;
  common::WaitAnyKey(finals.in);
  sup::ClearScreen();
  return ResultsEntryScreen(finals);
}

Next ListRoundResults(Finals& finals) {
  SetStep(4070);
  sup::ClearScreen();
  finals.pre_standings = true;
  sup::MoveCursor(3, 20);
  sup::WriteItem("RISULTATI " + RoundAndSection(finals), true);
  for (int board = 1; board <= finals.section.count / 2; ++board) {
    int white = 0, black = 0;
    common::BoardPlayers(finals.section, board, &white, &black);
    if (!HasResult(finals, white)) continue;
    const std::string& black_record = finals.section.records[black];
    if (common::RecordView(black_record).EndsWithdrawnAtZero()) continue;
    finals.pre_standings = false;
    ShowBoardLine(finals, white, black);
    sup::WriteItem("   " + common::BoardResultText(finals.section.records[white], black_record, 0,
                                                   EntryRules().board)
                               .text);
    common::PageIfFull(finals.in);
  }
  if (!finals.pre_standings) {
    common::WaitAnyKey(finals.in);
    return Next::kSectionMenu;
  }
  // No result of the last round yet: the standings before it.
  finals.title_prefix = " Pre-";
  return Next::kStandingsReport;
}

}  // namespace finals
