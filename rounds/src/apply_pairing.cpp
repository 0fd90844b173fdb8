// Every new round ends here: the pairing shown with its boards, then its confirmation, its
// cancellation or its modification by hand.
#include "common/files/player_record.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "new_round.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

// The boards the operator types, page by page.
struct ModifyState {
  bool kept = false;  // the computed pairing is kept while the operator modifies it
  PlayerString kept_string, kept_candidates;
  int page = 1, first = 1, last = 40;
  std::array<int, common::kMaxRecords + 1> copy{};  // the pairing list being edited
  // The first-round modification of a Swiss round 1: the pairs set aside (absent players and
  // the bye with their dummies) keep their round-1 groups; only the boards before them change.
  bool first_round = false;
  PlayerString set_aside;
};

int Count(const Rounds& rounds) { return rounds.section.count; }

// Step 4087 after the boards typed: the set-aside pairs of a first round, else the unpaired and
// the withdrawn players.
void ListWithoutBoards(Rounds& rounds, const ModifyState& m, int np) {
  PlayerString without_board;
  if (m.first_round && !m.set_aside.empty())
    without_board = m.set_aside;
  else if (rounds.withdrawn_count != 0)
    without_board = rounds.unpaired_candidates + rounds.withdrawn_players;
  AppendWithoutBoards(rounds.section, np, without_board);
}

void CutRecord(Rounds& rounds, int k) {
  common::RecordWriter(rounds.section.records[k])
      .CutAfter(common::RoundsOfLength(rounds.record_length));
}

// --- Confirmation ----------------------------------------------------------------------------

Next ConfirmRound(Rounds& rounds, const ModifyState& m) {
  SetStep(3250);
  if (!(m.first_round && !m.set_aside.empty()))
    OnContext(rounds, [](PairingContext& ctx) { CompleteRound(ctx); });
  rounds.record_length = common::RecordLength(rounds.section.current_round);
  SaveConfirmedRound(rounds);
  return Next::kProgramMenuKeep;
}

// --- The manual modification -----------------------------------------------------------------

// The boards the modification edits: the set-aside pairs of a Swiss round 1 stay out of it.
int EditedPlayers(const Rounds& rounds, const ModifyState& m) {
  if (m.first_round && !m.set_aside.empty())
    return Count(rounds) - static_cast<int>(m.set_aside.size());
  return rounds.PairedCount();
}

bool IsSetAside(const ModifyState& m, int player) {
  return m.first_round && m.set_aside.find(PlayerChar(player)) != std::string::npos;
}

// The boards typed are a pairing: every player to pair on exactly one board, numbers within
// the section, the bye not withdrawn.
bool ModifiedPairingValid(const Rounds& rounds, const ModifyState& m, int np) {
  PlayerString seq;
  for (int k = 1; k <= np; ++k) {
    if (!InSection(rounds, m.copy[k])) return false;
    seq += PlayerChar(m.copy[k]);
  }
  if (m.first_round && !m.set_aside.empty()) {
    std::array<bool, common::kMaxRecords + 1> seen{};
    for (char c : seq) {
      const int p = static_cast<unsigned char>(c);
      if (seen[p] || IsSetAside(m, p)) return false;
      seen[p] = true;
    }
    return true;
  }
  if (rounds.ActiveCount() % 2 == 1) {
    const int bye = UnpairedPlayer(rounds);
    if (!InSection(rounds, bye) || IsWithdrawn(rounds, bye)) return false;
  }
  return IsPairingPermutation(ContextOf(rounds), seq, np);
}

// An odd active count: the operator names the player who takes the point without a board.
void AskBye(Rounds& rounds) {
  for (;;) {
    const int current = rounds.unpaired_candidates.empty()
                            ? Count(rounds)
                            : PlayerAt(rounds.unpaired_candidates, 1);
    sup::MoveCursor(14, 1);
    sup::ConsoleWrite("  BYE ", false);
    const std::string typed = common::EditLine(rounds.in, 4, sup::NumberText(current));
    if (typed.empty()) continue;
    const double value = common::TypedValue(typed);
    const int bye = value >= 0.5 && value < Count(rounds) + 0.5
                        ? static_cast<int>(sup::RoundToInteger(value))
                        : 0;
    if (!InSection(rounds, bye) || IsWithdrawn(rounds, bye)) {
      sup::Beep();
      continue;
    }
    rounds.unpaired_candidates = PlayerString(1, PlayerChar(bye));
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
    sup::ConsoleWriteGlyphs(common::RecordView(rounds.section.records[bye]).NameProvince(), false);
    sup::ConsoleWrite(" prende punto a forfait. CONFERMA (S/N)", true);
    for (;;) {
      const std::string key = common::GetMenuKey(rounds.in);
      if (key == "S") return;
      if (key == "N") break;
    }
  }
}

struct BoardPlace {
  int row, base;
};

BoardPlace PlaceOf(const ModifyState& m, int k) {
  if (k <= m.first + 19) return {k - m.first + 3, 0};
  return {k - m.first - 17, 40};
}

// The boards of the page being modified, White and Black by number (step 5800).
void ShowPairingPage(const ModifyState& m, int np) {
  SetStep(5800);
  for (int k = m.first; k <= m.last && k < np; k += 2) {
    const BoardPlace at = PlaceOf(m, k);
    sup::MoveCursor(at.row, at.base + 1);
    sup::ConsoleWrite("B." + sup::NumberText(m.copy[k]) + " ", false);
    sup::MoveCursor(at.row, at.base + 15);
    sup::ConsoleWrite("N." + sup::NumberText(m.copy[k + 1]) + " ", false);
    if (at.base == 0) {
      sup::MoveCursor(at.row, at.base + 39);
      sup::ConsoleWrite("\xB3", false);
    }
    sup::ConsoleWrite("", true);
  }
}

// One entry of the page typed again; a number outside the section is kept as 0.
int EditEntry(Rounds& rounds, int row, int column, int value) {
  sup::MoveCursor(row, column, true);
  const std::string text =
      common::EditLine(rounds.in, 3, sup::RightPart("   " + std::to_string(value), 3));
  const double typed = common::TypedValue(text);
  const int player = typed >= 0.5 && typed < Count(rounds) + 0.5
                         ? static_cast<int>(sup::RoundToInteger(typed))
                         : 0;
  sup::ConsoleWriteGlyphs(
      InSection(rounds, player) ? rounds.section.records[player].substr(0, 5) : std::string(5, ' '),
      false);
  return player;
}

// The warning written after a board: a rematch, or a third colour in a row.
std::string BoardWarning(const Rounds& rounds, int white, int black) {
  if (!InSection(rounds, white) || !InSection(rounds, black)) return std::string(8, ' ');
  const int round = rounds.section.current_round;
  const std::string& w = rounds.section.records[white];
  const std::string& b = rounds.section.records[black];
  for (int earlier = 1; earlier <= round - 1; ++earlier)
    if (common::GroupOf(b, earlier).opponent == white) return " gia' g. ";
  if (round > 2) {
    const std::string kinds{common::GroupOf(w, round - 2).kind, common::GroupOf(b, round - 2).kind,
                            common::GroupOf(w, round - 1).kind, common::GroupOf(b, round - 1).kind};
    if (kinds == "NNNN" || kinds == "BBBB") return " colore ";
  }
  return std::string(8, ' ');
}

// The operator types the page's player numbers again (step 5820).
void EditPairingPage(Rounds& rounds, ModifyState& m, int np) {
  SetStep(5820);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite("    Confermare  con  Return   -   oppure variare   -   tutti i campi      ",
                    false);
  for (int k = m.first; k <= m.last && k < np; k += 2) {
    const BoardPlace at = PlaceOf(m, k);
    m.copy[k] = EditEntry(rounds, at.row, at.base + 3, m.copy[k]);
    m.copy[k + 1] = EditEntry(rounds, at.row, at.base + 17, m.copy[k + 1]);
    sup::ConsoleWrite(BoardWarning(rounds, m.copy[k], m.copy[k + 1]), false);
  }
  sup::ShowCursor(false);
}

// The screen of the manual pairing, its heading and the page's boards (step 6142).
void ShowPageScreen(Rounds& rounds, const ModifyState& m, int np) {
  SetStep(6142);
  sup::ClearScreen();
  sup::MoveCursor(1, 1);
  sup::ConsoleWrite(
      "COMPOSIZIONE MANUALE DEL TURNO " + sup::NumberText(rounds.section.current_round) + " ",
      false);
  sup::WriteItem(common::kRule78, true);
  sup::MoveCursor(2, 39);
  sup::ConsoleWrite("\xB3", true);
  ShowPairingPage(m, np);
}

// The boards as typed, White first: the operator has chosen the colours himself.
void ConfirmModified(Rounds& rounds, ModifyState& m, int np) {
  for (int k = 1; k <= Count(rounds); ++k)
    if (!IsSetAside(m, k)) CutRecord(rounds, k);
  for (int k = 1; k <= np; ++k) rounds.section.pairing[k] = m.copy[k];
  for (int k = 1; k + 1 <= np; k += 2) WriteBoard(rounds.section, k, m.copy[k], m.copy[k + 1]);
  ListWithoutBoards(rounds, m, np);
}

// Giving up on the first page: the pairing kept at the first modification comes back, so
// that leaving unchanged really leaves the computed round.
void RestoreKept(Rounds& rounds, ModifyState& m, int np) {
  const PlayerString& kept = m.kept_string;
  rounds.unpaired_candidates = m.kept_candidates;
  m.kept = false;
  for (int k = 1; k <= Count(rounds); ++k) {
    rounds.section.pairing[k] = PlayerAt(kept, k);
    if (!IsSetAside(m, k)) CutRecord(rounds, k);
  }
  for (int k = 1; k + 1 <= np; k += 2)
    WriteBoard(rounds.section, k, PlayerAt(kept, k), PlayerAt(kept, k + 1));
  ListWithoutBoards(rounds, m, np);
}

// The steps of the modification: a page of boards shown, its choices offered, one key.
enum class ModifyStep {
  kShowPage,  // 6142
  kOffer,     // 6160
  kChoose,    // the operator's key
  kDone,      // confirmed or given up: the boards are listed (step 4087), then shown again
};

// The keys offered under a page: confirm or go on, check again, back (step 6160).
ModifyStep OfferChoices(Rounds& rounds, const ModifyState& m) {
  SetStep(6160);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite(m.last >= Count(rounds) ? " C =Conferma Variaz. " : "C =Continua pagina  ",
                    false);
  sup::ConsoleWrite("  R =Ricontrolla         0 =", false);
  sup::ConsoleWrite(m.page > 1 ? "Pagina precedente  -    " : "Torna Inalterato    ", false);
  return ModifyStep::kChoose;
}

// "0": the page before, or on the first page the computed pairing back.
ModifyStep PreviousPage(Rounds& rounds, ModifyState& m, int np) {
  if (m.page == 1) {
    RestoreKept(rounds, m, np);
    return ModifyStep::kDone;
  }
  m.page -= 1;
  m.first -= 40;
  m.last -= 40;
  return ModifyStep::kShowPage;
}

// "C": the next page, or on the last page the boards typed, when they are a pairing.
ModifyStep NextPageOrConfirm(Rounds& rounds, ModifyState& m, int np) {
  if (m.last >= Count(rounds)) {
    if (!ModifiedPairingValid(rounds, m, np)) {
      sup::Beep();
      return ModifyStep::kChoose;
    }
    ConfirmModified(rounds, m, np);
    return ModifyStep::kDone;
  }
  m.first = m.last + 1;
  m.last += 40;
  m.page += 1;
  return ModifyStep::kShowPage;
}

ModifyStep Choose(Rounds& rounds, ModifyState& m, int np) {
  const std::string key = common::GetMenuKey(rounds.in);
  if (key == "R") {
    EditPairingPage(rounds, m, np);
    return ModifyStep::kOffer;
  }
  if (key == "0") return PreviousPage(rounds, m, np);
  if (key == "C") return NextPageOrConfirm(rounds, m, np);
  return ModifyStep::kChoose;
}

// Step 6000; ends where the boards typed, or the computed ones kept, are listed (step 4087).
void ModifyPairing(Rounds& rounds, ModifyState& m) {
  SetStep(6000);
  sup::ClearScreen();
  sup::ConsoleWrite(
      "Modifica     manuale del TURNO" + sup::NumberText(rounds.section.current_round) + " ", true);
  if (!m.kept) {
    m.kept = true;
    m.kept_string = rounds.PairingString();
    m.kept_candidates = rounds.unpaired_candidates;
  }
  for (int k = 1; k <= Count(rounds); ++k) m.copy[k] = rounds.section.pairing[k];
  const bool set_aside = m.first_round && !m.set_aside.empty();
  if (rounds.withdrawn_count % 2 == 1 && !set_aside) AskBye(rounds);
  const int np = EditedPlayers(rounds, m);
  m.page = 1;
  m.first = 1;
  m.last = 40;
  ModifyStep step = ModifyStep::kShowPage;
  while (step != ModifyStep::kDone) {
    switch (step) {
      case ModifyStep::kShowPage:
        ShowPageScreen(rounds, m, np);
        step = ModifyStep::kOffer;
        break;
      case ModifyStep::kOffer: step = OfferChoices(rounds, m); break;
      case ModifyStep::kChoose: step = Choose(rounds, m, np); break;
      case ModifyStep::kDone: break;
    }
  }
}

// Steps 4090 to 4096, after the boards are written.
Next ShowAndChoose(Rounds& rounds, ModifyState& m) {
  for (;;) {
    SetStep(4090);
    sup::ClearScreen();
    PrintPairings(rounds, 1);
    const int active = rounds.ActiveCount();
    rounds.start_player = PlayerAt(rounds.PairingString(), active + active % 2 - 1);
    for (;;) {
      SetStep(4091);
      sup::ClearScreen();
      if (rounds.invalid_round) {
        sup::MoveCursor(6, 15);
        sup::ConsoleWrite(" T U R N O     NON     V A L I D O  !!", true);
        rounds.invalid_round = false;
        sup::MoveCursor(8, 25);
        sup::ConsoleWrite("SCEGLIERE OPZIONE 3 !!!", true);
        sup::MoveCursor(12, 1);
        sup::ConsoleWrite(
            "Oppure, se i giocatori sono troppo pochi, annullare e usare il Sistema ItaloSv.",
            true);
      }
      SetStep(4095);
      sup::MoveCursor(15, 8);
      sup::ConsoleWrite("1 = CONFERMA            2 = ANNULLA        3 = MODIFICA", true);
      SetStep(4096);
      char key;
      do key = GetChoiceKey(rounds);
      while (key < '1' || key > '3');
      if (key == '1') return ConfirmRound(rounds, m);
      if (key == '3') break;
      const int round = rounds.section.current_round;
      WriteTakenPairing(rounds);
      const Next next = CancelRound(rounds);
      // A cancellation refused (wrong code, no earlier pairing list) leaves the new round in
      // memory unconfirmed: it is offered again rather than left half made.
      if (rounds.section.current_round != round) return next;
    }
    ModifyPairing(rounds, m);
  }
}

}  // namespace

Next ApplyPairing(Rounds& rounds) {
  ModifyState m;
  return ShowAndChoose(rounds, m);
}

Next ModifyFirstRound(Rounds& rounds) {
  SetStep(5990);
  ModifyState m;
  m.first_round = true;
  // The pairs a Swiss round 1 set aside close the pairing list: a player and the dummy
  // standing for his absence or his bye.
  for (int k = Count(rounds); k >= 2; k -= 2) {
    const int first = rounds.section.pairing[k - 1], second = rounds.section.pairing[k];
    if (!InSection(rounds, first) || !InSection(rounds, second)) break;
    const std::string& dummy = rounds.section.records[second];
    if (!common::IsDummy(dummy) || common::GroupOf(dummy, 1).kind != 'R') break;
    m.set_aside.insert(0, PlayerString{PlayerChar(first), PlayerChar(second)});
  }
  ModifyPairing(rounds, m);
  return ShowAndChoose(rounds, m);
}

}  // namespace rounds
