// Every new round ends here: the colours and boards of a pairing string, the pairing shown,
// then its confirmation, its cancellation or its modification by hand.
#include <algorithm>

#include "common/menus.h"
#include "common/screen_routines.h"
#include "pairing_state.h"
#include "support/support.h"

namespace rounds {

namespace {

using sup::SetStep;

int Count(const Rounds& r) { return r.section.count; }

bool IsWithdrawn(const Rounds& r, int player) {
  return r.withdrawn.find(PlayerChar(player)) != std::string::npos;
}

bool InSection(const Rounds& r, int player) { return player >= 1 && player <= Count(r); }

// The unpaired player when the active count is odd; 0 when there is none.
int UnpairedPlayer(const Rounds& r) {
  if (r.ActiveCount() % 2 == 0 || r.unpaired_candidates.empty()) return 0;
  return PlayerAt(r.unpaired_candidates, 1);
}

// Who must stand on a board: the active players but the unpaired one.
std::array<bool, common::kMaxRecords + 1> PlayersToPair(const Rounds& r) {
  std::array<bool, common::kMaxRecords + 1> wanted{};
  const int unpaired = UnpairedPlayer(r);
  for (int k = 1; k <= Count(r); ++k) wanted[k] = !IsWithdrawn(r, k) && k != unpaired;
  return wanted;
}

// A string that is not a permutation of the players to pair becomes one: first places kept,
// repeats and strangers dropped, the missing players appended in number order.
PlayerString AsPermutation(const Rounds& r, const PlayerString& seq, int np) {
  const auto wanted = PlayersToPair(r);
  std::array<bool, common::kMaxRecords + 1> placed{};
  PlayerString result;
  for (char c : seq) {
    const int p = static_cast<unsigned char>(c);
    if (!InSection(r, p) || !wanted[p] || placed[p]) continue;
    placed[p] = true;
    result += c;
  }
  for (int k = 1; k <= Count(r); ++k)
    if (wanted[k] && !placed[k]) result += PlayerChar(k);
  result.resize(std::min<size_t>(result.size(), np));
  return result;
}

// An odd active count needs exactly one unpaired player; when a pairing string comes without
// one, the last active player left off the boards stands aside.
void EnsureUnpaired(Rounds& r, const PlayerString& seq, int np) {
  if (r.ActiveCount() % 2 == 0) {
    r.unpaired_candidates.clear();
    return;
  }
  if (r.unpaired_candidates.size() == 1 && !IsWithdrawn(r, UnpairedPlayer(r)) &&
      InSection(r, UnpairedPlayer(r)))
    return;
  int chosen = 0;
  for (int k = Count(r); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(r, k) && seq.substr(0, np).find(PlayerChar(k)) == std::string::npos)
      chosen = k;
  for (int k = Count(r); k >= 1 && chosen == 0; --k)
    if (!IsWithdrawn(r, k)) chosen = k;
  r.unpaired_candidates = PlayerString(1, PlayerChar(chosen));
  r.invalid_round = 1;
}

// Step 4087: the players without a board follow the boards.
void AppendWithoutBoards(Rounds& r, const PairingWork& work, int np) {
  SetStep(4087);
  PlayerString without_board;
  if (work.modify.first_round && !work.modify.set_aside.empty()) {
    without_board = work.modify.set_aside;
  } else if (r.withdrawn_count != 0) {
    without_board = r.unpaired_candidates + r.withdrawn;
  } else {
    return;
  }
  for (int k = np + 1; k <= Count(r); ++k) r.section.pairing[k] = PlayerAt(without_board, k - np);
}

void CutRecord(Rounds& r, int k) {
  common::RecordWriter(r.section.records[k]).CutAfter(common::RoundsOfLength(r.record_length));
}

// --- Confirmation ----------------------------------------------------------------------------

Next ConfirmRound(Rounds& r, const PairingWork& work) {
  SetStep(3250);
  if (!(work.modify.first_round && !work.modify.set_aside.empty())) CompleteRound(r);
  r.record_length = common::RecordLength(r.section.current_round);
  SaveConfirmedRound(r);
  return Next::kProgramMenuKeep;
}

// --- The manual modification -----------------------------------------------------------------

// The boards the modification edits: the set-aside pairs of a Swiss round 1 stay out of it.
int EditedPlayers(const Rounds& r, const ModifyState& m) {
  if (m.first_round && !m.set_aside.empty()) return Count(r) - static_cast<int>(m.set_aside.size());
  return r.PairedCount();
}

bool IsSetAside(const ModifyState& m, int player) {
  return m.first_round && m.set_aside.find(PlayerChar(player)) != std::string::npos;
}

// The boards typed are a pairing: every player to pair on exactly one board, numbers within
// the section, the bye not withdrawn.
bool ModifiedPairingValid(const Rounds& r, const ModifyState& m, int np) {
  PlayerString seq;
  for (int k = 1; k <= np; ++k) {
    if (!InSection(r, m.copy[k])) return false;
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
  if (r.ActiveCount() % 2 == 1) {
    const int bye = UnpairedPlayer(r);
    if (!InSection(r, bye) || IsWithdrawn(r, bye)) return false;
  }
  return IsPairingPermutation(r, seq, np);
}

// An odd active count: the operator names the player who takes the point without a board.
void AskBye(Rounds& r) {
  for (;;) {
    const int current =
        r.unpaired_candidates.empty() ? Count(r) : PlayerAt(r.unpaired_candidates, 1);
    sup::MoveCursor(14, 1);
    sup::ConsoleWrite("  BYE ", false);
    const std::string typed = common::EditLine(r.in, 4, sup::NumberText(current));
    if (typed.empty()) continue;
    // The answer stays typed for the next player question.
    r.in.carried_text = typed;
    const double value = common::TypedValue(typed);
    const int bye =
        value >= 0.5 && value < Count(r) + 0.5 ? static_cast<int>(sup::RoundToInteger(value)) : 0;
    if (!InSection(r, bye) || IsWithdrawn(r, bye)) {
      sup::Beep();
      continue;
    }
    r.unpaired_candidates = PlayerString(1, PlayerChar(bye));
    sup::ConsoleWrite("", true);
    sup::ConsoleWrite("", true);
    sup::ConsoleWriteGlyphs(common::RecordView(r.section.records[bye]).NameProvince(), false);
    sup::ConsoleWrite(" prende punto a forfait. CONFERMA (S/N)", true);
    for (;;) {
      const std::string key = common::GetMenuKey(r.in);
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

// Step 5800.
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
int EditEntry(Rounds& r, int row, int column, int value) {
  sup::MoveCursor(row, column, true);
  const std::string text =
      common::EditLine(r.in, 3, sup::RightPart("   " + std::to_string(value), 3));
  // The entry stays typed for the next player question.
  r.in.carried_text = text;
  const double typed = common::TypedValue(text);
  const int player =
      typed >= 0.5 && typed < Count(r) + 0.5 ? static_cast<int>(sup::RoundToInteger(typed)) : 0;
  sup::ConsoleWriteGlyphs(
      InSection(r, player) ? r.section.records[player].substr(0, 5) : std::string(5, ' '), false);
  return player;
}

// The warning written after a board: a rematch, or a third colour in a row.
std::string BoardWarning(const Rounds& r, int white, int black) {
  if (!InSection(r, white) || !InSection(r, black)) return std::string(8, ' ');
  const int round = r.section.current_round;
  const std::string& w = r.section.records[white];
  const std::string& b = r.section.records[black];
  for (int earlier = 1; earlier <= round - 1; ++earlier)
    if (common::GroupOf(b, earlier).opponent == white) return " gia' g. ";
  if (round > 2) {
    const std::string kinds{common::GroupOf(w, round - 2).kind, common::GroupOf(b, round - 2).kind,
                            common::GroupOf(w, round - 1).kind, common::GroupOf(b, round - 1).kind};
    if (kinds == "NNNN" || kinds == "BBBB") return " colore ";
  }
  return std::string(8, ' ');
}

// Step 5820.
void EditPairingPage(Rounds& r, ModifyState& m, int np) {
  SetStep(5820);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite("    Confermare  con  Return   -   oppure variare   -   tutti i campi      ",
                    false);
  for (int k = m.first; k <= m.last && k < np; k += 2) {
    const BoardPlace at = PlaceOf(m, k);
    m.copy[k] = EditEntry(r, at.row, at.base + 3, m.copy[k]);
    m.copy[k + 1] = EditEntry(r, at.row, at.base + 17, m.copy[k + 1]);
    sup::ConsoleWrite(BoardWarning(r, m.copy[k], m.copy[k + 1]), false);
  }
  sup::ShowCursor(false);
}

// Step 6142.
void ShowPageScreen(Rounds& r, const ModifyState& m, int np) {
  SetStep(6142);
  sup::ClearScreen();
  sup::MoveCursor(1, 1);
  sup::ConsoleWrite(
      "COMPOSIZIONE MANUALE DEL TURNO " + sup::NumberText(r.section.current_round) + " ", false);
  sup::WriteItem(common::kRule78, true);
  sup::MoveCursor(2, 39);
  sup::ConsoleWrite("\xB3", true);
  ShowPairingPage(m, np);
}

// The boards as typed, White first: the operator has chosen the colours himself.
void ConfirmModified(Rounds& r, PairingWork& work, int np) {
  ModifyState& m = work.modify;
  for (int k = 1; k <= Count(r); ++k)
    if (!IsSetAside(m, k)) CutRecord(r, k);
  for (int k = 1; k <= np; ++k) r.section.pairing[k] = m.copy[k];
  for (int k = 1; k + 1 <= np; k += 2) WriteBoard(r, k, m.copy[k], m.copy[k + 1]);
  AppendWithoutBoards(r, work, np);
}

// Giving up on the first page: the pairing kept at the first modification comes back, so
// that leaving unchanged really leaves the computed round.
void RestoreKept(Rounds& r, PairingWork& work, int np) {
  ModifyState& m = work.modify;
  const PlayerString& kept = m.kept_string;
  r.unpaired_candidates = m.kept_candidates;
  m.kept = 0;
  for (int k = 1; k <= Count(r); ++k) {
    r.section.pairing[k] = PlayerAt(kept, k);
    if (!IsSetAside(m, k)) CutRecord(r, k);
  }
  for (int k = 1; k + 1 <= np; k += 2) WriteBoard(r, k, PlayerAt(kept, k), PlayerAt(kept, k + 1));
  AppendWithoutBoards(r, work, np);
}

// The steps of the modification: a page of boards shown, its choices offered, one key.
enum class ModifyStep {
  kShowPage,  // 6142
  kOffer,     // 6160
  kChoose,    // the operator's key
  kDone,      // confirmed or given up: ApplyPairing goes on at step 4087
};

// Step 6160.
ModifyStep OfferChoices(Rounds& r, const ModifyState& m) {
  SetStep(6160);
  sup::MoveCursor(24, 1);
  sup::ConsoleWrite(m.last >= Count(r) ? " C =Conferma Variaz. " : "C =Continua pagina  ", false);
  sup::ConsoleWrite("  R =Ricontrolla         0 =", false);
  sup::ConsoleWrite(m.page > 1 ? "Pagina precedente  -    " : "Torna Inalterato    ", false);
  return ModifyStep::kChoose;
}

// "0": the page before, or on the first page the computed pairing back.
ModifyStep PreviousPage(Rounds& r, PairingWork& work, int np) {
  ModifyState& m = work.modify;
  if (m.page == 1) {
    RestoreKept(r, work, np);
    return ModifyStep::kDone;
  }
  m.page -= 1;
  m.first -= 40;
  m.last -= 40;
  return ModifyStep::kShowPage;
}

// "C": the next page, or on the last page the boards typed, when they are a pairing.
ModifyStep NextPageOrConfirm(Rounds& r, PairingWork& work, int np) {
  ModifyState& m = work.modify;
  if (m.last >= Count(r)) {
    if (!ModifiedPairingValid(r, m, np)) {
      sup::Beep();
      return ModifyStep::kChoose;
    }
    ConfirmModified(r, work, np);
    return ModifyStep::kDone;
  }
  m.first = m.last + 1;
  m.last += 40;
  m.page += 1;
  return ModifyStep::kShowPage;
}

ModifyStep Choose(Rounds& r, PairingWork& work, int np) {
  const std::string key = common::GetMenuKey(r.in);
  if (key == "R") {
    EditPairingPage(r, work.modify, np);
    return ModifyStep::kOffer;
  }
  if (key == "0") return PreviousPage(r, work, np);
  if (key == "C") return NextPageOrConfirm(r, work, np);
  return ModifyStep::kChoose;
}

// Step 6000; ends where ApplyPairing goes on at step 4087.
void ModifyPairing(Rounds& r, PairingWork& work) {
  SetStep(6000);
  ModifyState& m = work.modify;
  sup::ClearScreen();
  sup::ConsoleWrite(
      "Modifica     manuale del TURNO" + sup::NumberText(r.section.current_round) + " ", true);
  if (!m.kept) {
    m.kept = 1;
    m.kept_string = r.PairingString();
    m.kept_candidates = r.unpaired_candidates;
  }
  for (int k = 1; k <= Count(r); ++k) m.copy[k] = r.section.pairing[k];
  const bool set_aside = m.first_round && !m.set_aside.empty();
  if (r.withdrawn_count % 2 == 1 && !set_aside) AskBye(r);
  const int np = EditedPlayers(r, m);
  m.page = 1;
  m.first = 1;
  m.last = 40;
  ModifyStep step = ModifyStep::kShowPage;
  while (step != ModifyStep::kDone) {
    switch (step) {
      case ModifyStep::kShowPage:
        ShowPageScreen(r, m, np);
        step = ModifyStep::kOffer;
        break;
      case ModifyStep::kOffer: step = OfferChoices(r, m); break;
      case ModifyStep::kChoose: step = Choose(r, work, np); break;
      case ModifyStep::kDone: break;
    }
  }
}

// Steps 4090 to 4096, after the boards are written.
Next ShowAndChoose(Rounds& r, PairingWork& work) {
  for (;;) {
    SetStep(4090);
    sup::ClearScreen();
    PrintPairings(r, 1);
    r.excluded.fill(0);
    const int active = r.ActiveCount();
    r.start_player = PlayerAt(r.PairingString(), active + active % 2 - 1);
    for (;;) {
      SetStep(4091);
      sup::ClearScreen();
      if (r.invalid_round) {
        sup::MoveCursor(6, 15);
        sup::ConsoleWrite(" T U R N O     NON     V A L I D O  !!", true);
        r.invalid_round = 0;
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
      do key = GetChoiceKey(r);
      while (key < '1' || key > '3');
      if (key == '1') return ConfirmRound(r, work);
      if (key == '3') break;
      const int round = r.section.current_round;
      WriteTakenPairing(r);
      const Next next = CancelRound(r);
      // A cancellation refused (wrong code, no earlier pairing list) leaves the new round in
      // memory unconfirmed: it is offered again rather than left half made.
      if (r.section.current_round != round) return next;
    }
    ModifyPairing(r, work);
  }
}

}  // namespace

bool IsPairingPermutation(const Rounds& r, const PlayerString& seq, int np) {
  if (static_cast<int>(seq.size()) < np) return false;
  const auto wanted = PlayersToPair(r);
  int wanted_count = 0;
  for (int k = 1; k <= Count(r); ++k) wanted_count += wanted[k];
  if (wanted_count != np) return false;
  std::array<bool, common::kMaxRecords + 1> seen{};
  for (int k = 1; k <= np; ++k) {
    const int p = PlayerAt(seq, k);
    if (!InSection(r, p) || !wanted[p] || seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

void WriteBoard(Rounds& r, int k, int white, int black) {
  SetStep(500);
  if (!InSection(r, white) || !InSection(r, black)) sup::Fail(sup::kSubscriptOutOfRange);
  common::RecordWriter(r.section.records[white]).AppendGroup(black, 'B');
  common::RecordWriter(r.section.records[black]).AppendGroup(white, 'N');
  r.section.pairing[k] = white;
  r.section.pairing[k + 1] = black;
}

void BuildBoards(Rounds& r, PairingWork& work, const PlayerString& seq_in) {
  SetStep(4000);
  const int np = r.PairedCount();
  PlayerString seq = seq_in.substr(0, np);
  EnsureUnpaired(r, seq, np);
  if (!IsPairingPermutation(r, seq, np)) {
    seq = AsPermutation(r, seq, np);
    r.invalid_round = 1;
  }
  for (int k = 1; k + 1 <= np; k += 2) {
    const int first = PlayerAt(seq, k), second = PlayerAt(seq, k + 1);
    const bool swap = r.pairing_system == PairingSystem::kLimSwiss
                          ? AllocateLimColours(r, work.lim, first, second, k)
                          : AllocateItaloColours(r, first, second);
    if (swap)
      WriteBoard(r, k, second, first);
    else
      WriteBoard(r, k, first, second);
  }
  AppendWithoutBoards(r, work, np);
}

void CompleteRound(Rounds& r) {
  const int w = r.withdrawn_count;
  if (w == 0) return;
  std::string* records = r.section.records.data();
  int from = 1;
  if (w % 2 == 1) {
    const int u = UnpairedPlayer(r), v = PlayerAt(r.withdrawn, 1);
    if (!InSection(r, u) || !InSection(r, v)) sup::Fail(sup::kSubscriptOutOfRange);
    common::RecordWriter(records[u]).AppendGroup(v, 'A', '2');
    r.scores[u] += 2;
    common::RecordWriter(records[v]).AppendGroup(u, 'R', '0');
    from = 2;
  }
  for (int k = from; k + 1 <= w; k += 2) {
    const int a = PlayerAt(r.withdrawn, k), b = PlayerAt(r.withdrawn, k + 1);
    common::RecordWriter(records[a]).AppendGroup(b, 'R', '0');
    common::RecordWriter(records[b]).AppendGroup(a, 'R', '0');
  }
}

Next ApplyPairing(Rounds& r, PairingWork& work, const PlayerString& seq) {
  SetStep(4000);
  common::WaitAnyKey(r.in);
  BuildBoards(r, work, seq);
  return ShowAndChoose(r, work);
}

Next PairNextRound(Rounds& r) {
  return r.pairing_system == PairingSystem::kLimSwiss ? PairLimRound(r) : PairItaloRound(r);
}

Next ModifyFirstRound(Rounds& r) {
  SetStep(5990);
  PairingWork work;
  ModifyState& m = work.modify;
  m.first_round = true;
  // The pairs a Swiss round 1 set aside close the pairing list: a player and the dummy
  // standing for his absence or his bye.
  for (int k = Count(r); k >= 2; k -= 2) {
    const int first = r.section.pairing[k - 1], second = r.section.pairing[k];
    if (!InSection(r, first) || !InSection(r, second)) break;
    const std::string& dummy = r.section.records[second];
    if (!common::IsDummy(dummy) || common::GroupOf(dummy, 1).kind != 'R') break;
    m.set_aside.insert(0, PlayerString{PlayerChar(first), PlayerChar(second)});
  }
  ModifyPairing(r, work);
  return ShowAndChoose(r, work);
}

}  // namespace rounds
