// The results of the round being played: the key help, the entry loop with its board walk,
// changes, the definitive results of adjourned games and the two screen lists.
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/results_entry.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// Takes the value of an adjourned game from AdjournedPoints() at the moment of the call. Both the
// entry, through EntryRules, and the text of ListResults use these rules, so the two treat a
// suspended game alike.
common::BoardResultRules ResultRules(const Rounds& rounds) {
  common::BoardResultRules rules;
  rules.adjourned_points = rounds.AdjournedPoints();
  return rules;
}

// Depends on rounds.record_length, which the caller must first set for the current round: the
// length is turned back into a round number, and that round's result is looked up. A stale length
// would test another round.
bool HasResult(const Rounds& rounds, int p) {
  return common::RecordView(RecordOf(rounds, p))
      .HasResult(common::RoundsOfLength(rounds.record_length));
}

void ShowBoardLine(const Rounds& rounds, int white, int black) {
  common::PrintBoardLine(white, RecordOf(rounds, white), black, RecordOf(rounds, black));
}

common::ResultsEntryRules EntryRules(const Rounds& rounds) {
  common::ResultsEntryRules rules;
  rules.board = ResultRules(rounds);
  return rules;
}

// `pairing_text` is the pairing string, which the entry leaves as it is.
common::ResultsEntry Entry(Rounds& rounds, const PlayerString& pairing_text) {
  // The save callback captures `rounds` by reference, so the entry must not outlive it. Both
  // callers keep `pairing_text` in a local declared before the entry, so the string lasts as long
  // as the entry does.
  common::ResultsEntry e{rounds.in,    rounds.section,      rounds.scores,
                         pairing_text, RoundBoards(rounds), [&rounds] { SaveSection(rounds); },
                         nullptr};
  // `change` is signed, and keeps adjourned_count in step with the entry. ConfirmAdjournedResults
  // returns at once when that count is zero.
  e.adjourned = [&rounds](int change) { rounds.adjourned_count += change; };
  return e;
}

// Step 2100: true when every record holds its result; the section is then saved.
bool RoundComplete(Rounds& rounds) {
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  const PlayerString pairing_text = rounds.PairingString();
  common::ResultsEntry e = Entry(rounds, pairing_text);
  return common::RoundCompleteSaved(e, EntryRules(rounds));
}

}  // namespace

int RoundBoards(const Rounds& rounds) {
  // The unpaired player's point without a game ("A") and the withdrawn players ("R") follow
  // the boards: the boards are the pairs before the first of them.
  const int round = rounds.section.current_round;
  int boards = 0;
  // Pairs are read from a 1-based pairing list, and a last player without a partner forms no
  // board: with 7 players the test allows 2, 4 and 6, so at most 3 boards. With 8 players and an
  // "A" at position 7, the walk stops after 3.
  while (2 * boards + 2 <= rounds.section.count) {
    const common::RecordView record(RecordOf(rounds, rounds.section.pairing[2 * boards + 1]));
    const std::string_view kind = record.Stored(round).kind;
    if (kind == "A" || kind == "R") break;
    ++boards;
  }
  return boards;
}

Next ShowResultHelp(Rounds& rounds) {
  SetStep(3740);
  sup::ClearScreen();
  sup::WriteItem("Immissione risultati TURNO" + Printed(rounds.section.current_round) + "SERIE " +
                 rounds.section.letter);
  common::WriteAt(
      3, 1, "Per registrare il risultato della partita si deve chiamare per nome o per numero",
      true);
  // \x85 is the accented a of the DOS code page. A hex escape takes in every hex digit after it,
  // so a letter from a to f placed directly behind it would change the character.
  sup::WriteItem(
      "uno dei due giocatori: sul video apparir\x85 la coppia BIANCO-NERO, e si batter\x85 il",
      true);
  const char* keys[] = {
      "TASTO  1   =  Vince il BIANCO  (1-0)",
      "TASTO  0   =  Vince il NERO    (0-1)",
      "TASTO  X   =  Patta      (1/2 - 1/2)",
      "TASTO  S   =  Partita Sospesa  1-1 (se SV 1/2-1/2)",
      "TASTO  F   =  Precede l'immissione di un risultato a Forfait.",
      "TASTO  Z   =  Zero a Zero (0-0) Per non avere var.ELO battere prima la F",
      "TASTO  !   =  1/2  a Zero (Squillo del nero)    Art.12.2",
      "TASTO  ?   =  Zero a 1/2  (Squillo del bianco)  Art.12.2",
  };
  // The bound must match the number of entries in `keys`; they fill rows 6 to 13, above the text
  // that starts on row 16.
  for (int i = 0; i < 8; ++i) common::WriteAt(6 + i, 8, keys[i]);
  common::WriteAt(16, 1,
                  "Se, alla richiesta di Nome o Numero, si battono alcune lettere a caso, che non",
                  true);
  sup::WriteItem("corrispondano all'inizio di un Nome, appariranno a video dalla prima all'ultima",
                 true);
  sup::WriteItem(
      "tutte le coppie e si potr\x85 apporre direttamente il risultato. Non si deve usare", true);
  sup::WriteItem("il tasto RETURN dopo il tasto del risultato.", true);
  common::WriteAt(20, 2,
                  "Per correggere un risultato errato si richiama al solito modo o BIANCO o NERO,",
                  true);
  sup::WriteItem("e si assegna il risultato corretto (In questo caso il Computer chiede conferma).",
                 true);
  sup::WriteItem(common::kRule78, true);
  // The help stays up while the records are checked: a finished round is saved and leads on to the
  // next pairing, an unfinished one goes straight to the entry.
  if (RoundComplete(rounds)) return Next::kNextRoundMenu;
  return RecordResults(rounds);
}

// Step 2000 and the board walk of step 1995.
Next RecordResults(Rounds& rounds) {
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  const PlayerString pairing_text = rounds.PairingString();
  common::ResultsEntry e = Entry(rounds, pairing_text);
  return common::EnterResults(e, EntryRules(rounds)) == common::EntryEnd::kComplete
             ? Next::kNextRoundMenu
             : Next::kSectionMenu;
}

// Replaces the provisional results of adjourned games with definitive ones. Games are found from
// White's record, the one with kind "B", so a game is not offered again from Black's side; Black
// is reached through the opponent number.
Next ConfirmAdjournedResults(Rounds& rounds) {
  SetStep(2599);
  if (rounds.adjourned_count == 0) return Next::kSectionMenu;
  const int n = rounds.section.count;
  for (int j = 1; j <= n; ++j) {
    // The round where the search of this player's record resumes. It moves past a game once that
    // is settled or skipped, so the same player can have several adjourned games.
    int from = 1;
    for (;;) {
      sup::ClearScreen();
      sup::WriteItem("Immiss.risult.definit. su part.sosp.", true);
      // The first "B" with the result "S" from round `from` on.
      std::string& w = rounds.section.records[j];
      int round = 0;
      // The scan ends at the first round without a result, or at the first adjourned game with
      // White.
      for (int f = from; common::RecordView(w).HasResult(f); ++f) {
        const common::StoredGroup group = common::RecordView(w).Stored(f);
        if (group.kind == "B" && group.result == "S") {
          round = f;
          break;
        }
      }
      if (round == 0) break;
      int black = common::GroupOf(w, round).opponent;
      // The opponent number comes from the record text and is about to index the records, so one
      // outside 1 to n stops here.
      if (black < 1 || black > n) sup::Fail(sup::kSubscriptOutOfRange);
      std::string& b = rounds.section.records[black];
      common::EndLine();
      sup::WriteItem("TURNO" + Printed(round) + "SERIE " + rounds.section.letter, true);
      common::EndLine();
      ShowBoardLine(rounds, j, black);
      sup::WriteItem(" sosp.", true);
      sup::Beep();
      common::EndLine();
      sup::WriteItem("Risult.definit.(1 X 0 Z)", true);
      // No forfeit here: this dialogue writes no kind letters, so "F" is ignored.
      common::ResultKey key = common::DecodeResultKey(
          rounds.in, {.double_zero = '0', .adjourned_key = false, .forfeit_key = false});
      // Leaves the game adjourned and looks for a later one of the same player.
      if (key.kind == common::ResultKey::kExit) {
        from = round + 1;
        continue;
      }
      // Results count in half points, hence the division: a draw's 1 is shown as 0.5.
      sup::WriteItem(Printed(common::ResultHalfPoints(key.white) / 2.0f) +
                         Printed(common::ResultHalfPoints(key.black) / 2.0f) +
                         "   per conferma    (S-N)",
                     true);
      std::string answer;
      do answer = common::GetMenuKey(rounds.in);
      while (answer != "S" && answer != "N");
      if (answer == "N") break;
      common::RecordWriter(w).SetResult(round, key.white);
      // Black's record and score change together, and only while the record still holds "S". The
      // test must come before SetResult overwrites that letter.
      if (common::RecordView(b).Stored(round).result == "S") {
        common::RecordWriter(b).SetResult(round, key.black);
        rounds.scores[black] += common::ResultHalfPoints(key.black) - rounds.AdjournedPoints();
      }
      // The score already contains the provisional points, so only the difference is added: with 2
      // half points for the adjournment, a draw worth 1 gives 1 - 2 = -1.
      rounds.scores[j] += common::ResultHalfPoints(key.white) - rounds.AdjournedPoints();
      --rounds.adjourned_count;
      // Saved after each confirmed game, once records, scores and count agree, so leaving the
      // dialogue later loses none of them.
      SaveSection(rounds);
      from = round + 1;
    }
  }
  return Next::kSectionMenu;
}

Next ListMissingResults(Rounds& rounds) {
  SetStep(4400);
  // HasResult below reads this length.
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  sup::ClearScreen();
  sup::WriteItem("   RISULTATI NON ANCORA PERVENUTI TURNO" + Printed(rounds.section.current_round) +
                     "SERIE " + rounds.section.letter + "\r",
                 true);
  bool listed = false;
  for (int i = 1; i <= rounds.section.count / 2; ++i) {
    int white = 0, black = 0;
    common::BoardPlayers(rounds.section, i, &white, &black);
    // White's record alone decides whether the board is still missing its result.
    if (HasResult(rounds, white)) continue;
    ShowBoardLine(rounds, white, black);
    common::PageIfFull(rounds.in);
    listed = true;
  }
  // With nothing missing the next round can be paired; otherwise a key leads from the list
  // straight into the entry.
  if (!listed) return Next::kNextRoundMenu;
  common::WaitAnyKey(rounds.in);
  return RecordResults(rounds);
}

Next ListResults(Rounds& rounds) {
  SetStep(4500);
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  sup::ClearScreen();
  sup::WriteItem("    RISULTATI TURNO" + Printed(rounds.section.current_round) + "SERIE " +
                     rounds.section.letter + " (" + rounds.config.names[rounds.section.index] +
                     ")\r",
                 true);
  // The counterpart of ListMissingResults: the same walk over count / 2 pairs, keeping the boards
  // that have a result.
  for (int i = 1; i <= rounds.section.count / 2; ++i) {
    int white = 0, black = 0;
    common::BoardPlayers(rounds.section, i, &white, &black);
    if (!HasResult(rounds, white)) continue;
    ShowBoardLine(rounds, white, black);
    sup::WriteItem(" " + common::BoardResultText(RecordOf(rounds, white), RecordOf(rounds, black),
                                                 0, ResultRules(rounds))
                             .text);
    common::PageIfFull(rounds.in);
  }
  common::WaitAnyKey(rounds.in);
  return Next::kSectionMenu;
}

}  // namespace rounds
