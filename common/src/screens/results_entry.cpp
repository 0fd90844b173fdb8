#include "common/screens/results_entry.h"

#include "common/files/tournament.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

using sup::SetStep;

// The record of player p as the current round stands in it.
RecordView Now(const ResultsEntry& e, int p) { return RecordView(e.section.records[p]); }

void ShowBoardLine(const ResultsEntry& e, const ResultsEntryRules& rules, int white, int black) {
  PrintBoardLine(white, e.section.records[white], black, e.section.records[black],
                 rules.board_line_blanks);
}

// What a board's dialogue did to the records: nothing, a result stored or taken back, or the
// round's last result stored (the section then saved).
enum class Dialogue { kUnchanged, kChanged, kComplete };

// The result of one board without a result.
Dialogue RecordDialogue(ResultsEntry& e, const ResultsEntryRules& rules, int white, int black) {
  SetStep(rules.step_offer);
  const int round = e.section.current_round;
  std::string& w = e.section.records[white];
  std::string& b = e.section.records[black];
  if (e.board_offered) e.board_offered();
  ShowBoardLine(e, rules, white, black);
  // Only a board whose two records both wait for this round's result takes one, so a record
  // is never lengthened past its round.
  if (!Now(e, white).AwaitsResult(round) || !Now(e, black).AwaitsResult(round)) {
    sup::Beep();
    EndLine();
    return Dialogue::kUnchanged;
  }
  ResultKey key = DecodeResultKey(e.in, rules.keys);
  if (key.kind == ResultKey::kExit) {
    EndLine();
    return Dialogue::kUnchanged;
  }
  if (key.kind == ResultKey::kAdjourned) {
    e.adjourned(1);
    key.white = key.black = 'S';
  }
  if (key.forfeit) {
    RecordWriter(w).SetKind(round, 'F');
    RecordWriter(b).SetKind(round, 'G');
  }
  RecordWriter(w).SetResult(round, key.white);
  RecordWriter(b).SetResult(round, key.black);
  sup::WriteItem(BoardResultText(w, b, 0, rules.board).text, true);
  e.scores[white] += ResultValue(key.white, rules.board.adjourned_points);
  e.scores[black] += ResultValue(key.black, rules.board.adjourned_points);
  return RoundCompleteSaved(e, rules) ? Dialogue::kComplete : Dialogue::kChanged;
}

// A board whose result is in.
Dialogue ChangeDialogue(ResultsEntry& e, const ResultsEntryRules& rules, int white, int black) {
  SetStep(rules.step_change);
  const int round = e.section.current_round;
  std::string& w = e.section.records[white];
  std::string& b = e.section.records[black];
  if (rules.beep_stored) sup::Beep();
  BoardResult old = BoardResultText(w, b, 0, rules.board);
  ShowBoardLine(e, rules, white, black);
  sup::WriteItem(old.text, true);
  EndLine();
  sup::WriteItem("Vuoi cambiare ? (S-N)", rules.question_line_end);
  if (!rules.question_line_end) sup::MoveCursor(sup::CursorRow(), 1);
  for (;;) {
    std::string key = GetMenuKey(e.in);
    if (key == "N") return Dialogue::kUnchanged;
    if (key == "S") break;
  }
  if (!Now(e, black).EndsWithResult(round)) {
    // Black's record does not hold this round's result: nothing can be changed safely.
    sup::Beep();
    return Dialogue::kUnchanged;
  }
  if (old.text == " S ") e.adjourned(-1);
  e.scores[white] -= ResultValue(Now(e, white).LatestResult(), rules.board.adjourned_points);
  e.scores[black] -= ResultValue(Now(e, black).LatestResult(), rules.board.adjourned_points);
  RecordWriter(w).ReopenResult(round, 'B');
  RecordWriter(b).ReopenResult(round, 'N');
  // Left without a new result, the old one is gone from the records all the same.
  return RecordDialogue(e, rules, white, black) == Dialogue::kComplete ? Dialogue::kComplete
                                                                       : Dialogue::kChanged;
}

}  // namespace

bool RoundCompleteSaved(ResultsEntry& e, const ResultsEntryRules& rules) {
  SetStep(rules.step_complete);
  for (int p = 1; p <= e.section.count; ++p)
    if (!Now(e, p).HasResult(e.section.current_round)) return false;
  e.save();
  return true;
}

EntryEnd EnterResults(ResultsEntry& e, const ResultsEntryRules& rules) {
  // On a hang-up the results typed are saved, as leaving the entry saves them.
  sup::OnLeave leave([&e] { e.save(); });
  // A result stored or taken back is on disk before the next one is asked: a crash loses at
  // most the one being typed. True when the round is complete.
  const auto settled = [&e](Dialogue done) {
    if (done == Dialogue::kChanged) e.save();
    return done == Dialogue::kComplete;
  };
  int walk = 0;
  for (;;) {
    int white = 0, black = 0;
    if (walk == 0) {
      SetStep(rules.step_prompt);
      WriteAt(25, 1, std::string(76, ' '), rules.prompt_clear_line_end);
      WriteAt(25, 1, "IMMISSIONE RISULTATO :  ");
      const std::optional<int> player = AskPlayer(e.in, e.section, rules.find);
      if (!player) {
        e.save();
        return EntryEnd::kLeft;
      }
      WriteAt(25, 24, "1 - 0 - X - S - Z - F - ! - ?  ");
      if (*player == 0) {
        EndLine();
      } else {
        size_t at = e.pairing_text.find(static_cast<char>(*player));
        int q = at == std::string::npos ? 0 : static_cast<int>(at) + 1;
        // A withdrawn player's pair after the boards keeps its round groups.
        if (q == 0 || q > 2 * e.boards) {
          sup::Beep();
          continue;
        }
        EndLine();
        BoardPlayers(e.section, (q + 1) / 2, &white, &black);
        const Dialogue done = Now(e, white).HasResult(e.section.current_round)
                                  ? ChangeDialogue(e, rules, white, black)
                                  : RecordDialogue(e, rules, white, black);
        if (settled(done)) return EntryEnd::kComplete;
        continue;
      }
    }
    // The next board without a result.
    SetStep(rules.step_walk);
    for (;;) {
      ++walk;
      if (walk > e.boards) break;
      BoardPlayers(e.section, walk, &white, &black);
      if (!Now(e, white).HasResult(e.section.current_round)) break;
    }
    if (walk > e.boards) {
      // What the walk took in is written before anything else can happen to it.
      e.save();
      return EntryEnd::kLeft;
    }
    if (settled(RecordDialogue(e, rules, white, black))) return EntryEnd::kComplete;
  }
}

}  // namespace common
