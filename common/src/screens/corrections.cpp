#include "common/screens/corrections.h"

#include "common/files/section_file.h"
#include "common/files/tournament.h"
#include "common/screens/screen_routines.h"
#include "support/support.h"

namespace common {

namespace {

using sup::SetStep;

std::string Printed(float value) { return sup::NumberText(value) + " "; }

constexpr std::string_view kNoGameText =
    "TURNO SENZA PARTITA (BYE, RITIRO O ASSENZA): NON SI CORREGGE";

// The number typed in a field: 0 for anything that is not a whole number of the field's
// range, so that a typed exponent never overflows.
int TypedNumber(const std::string& text, int high) {
  double value = TypedValue(text);
  if (!(value >= 0.5 && value < high + 0.5)) return 0;
  return static_cast<int>(sup::RoundToInteger(value));
}

// Every pair of the list (the boards, the unpaired player with the first withdrawn player,
// the withdrawn players two by two) stands as each other's opponents in `round`.
bool PairingOfRound(const Section& section, const std::array<int, kMaxRecords + 1>& pairing,
                    int round) {
  const int n = section.count;
  std::array<bool, kMaxRecords + 1> seen{};
  for (int k = 1; k <= n; ++k) {
    if (pairing[k] < 1 || pairing[k] > n || seen[pairing[k]]) return false;
    seen[pairing[k]] = true;
  }
  for (int k = 1; k + 1 <= n; k += 2) {
    int a = pairing[k], b = pairing[k + 1];
    if (GroupOf(section.records[a], round).opponent != b) return false;
    if (GroupOf(section.records[b], round).opponent != a) return false;
  }
  return true;
}

// A round that was a game: the opponent is a record of the section and neither side had
// the round as a bye ("A"), a withdrawal or an absence ("R"; a dummy's rounds are all so).
// Rewritten as a game, such a round would give points for a round nobody played.
bool PlayedRound(const Section& section, int player, int round) {
  const RoundGroup own = GroupOf(section.records[player], round);
  if (own.opponent < 1 || own.opponent > section.count) return false;
  const RoundGroup theirs = GroupOf(section.records[own.opponent], round);
  auto no_game = [](char kind) { return kind == 'A' || kind == 'R'; };
  return !no_game(own.kind) && !no_game(theirs.kind);
}

}  // namespace

bool CheckConfirmationCode(InputState& in, std::string_view prompt, bool reject_at_first_key) {
  WriteAt(12, 18, prompt);
  std::string typed;
  if (reject_at_first_key) {
    typed = sup::WaitKeys(1);
    in.key = typed;
    if (typed[0] != kConfirmationCode[0]) return false;
    typed += sup::WaitKeys(2);
  } else {
    typed = sup::WaitKeys(3);
  }
  in.key = typed.substr(typed.size() - 1);
  if (typed != kConfirmationCode) return false;
  sup::ClearScreen();
  return true;
}

void CorrectPastResult(SectionRepair& repair, const PastResultRules& rules,
                       const std::function<bool()>& confirm) {
  SetStep(rules.step);
  sup::ClearScreen();
  WriteAt(8, 15, "CORREZIONE DEL RISULTATO IN UN TURNO GIA' PASSATO");
  if (!confirm()) return;
  InputState& in = repair.in;
  Section& section = repair.section;
  auto& scores = repair.scores;
  auto value = [&rules](char result) { return ResultValue(result, rules.adjourned_points); };
  for (;;) {
    // The round.
    SetStep(rules.step + 10);
    sup::ClearScreen();
    WriteAt(10, 20, "Correz. risultato errato  TURNO num.");
    int f = TypedNumber(EditLine(in, 2, {}, rules.find.edit), section.current_round - 1);
    if (f < 1) return;
    // The player.
    int p = 0;
    while (p == 0) {
      WriteAt(25, 1, std::string(76, ' '));
      sup::MoveCursor(25, 24);
      const std::optional<int> player = AskPlayer(in, section, rules.find);
      if (!player) return;
      p = *player;
    }
    WriteAt(25, 1, std::string(rules.clear_blanks, ' '), true);
    if (!PlayedRound(section, p, f)) {
      sup::Beep();
      WriteAt(25, 1, std::string(kNoGameText) + "  ");
      PauseForKey(in);
      continue;
    }
    RoundGroup group = GroupOf(section.records[p], f);
    const int q = group.opponent;
    // A round whose result is missing has nothing to correct.
    if (group.result == ' ') {
      sup::Beep();
      continue;
    }
    const bool p_black = group.kind == 'N' || group.kind == 'G';
    const int w = p_black ? q : p;
    const int b = p_black ? p : q;
    std::string& white = section.records[w];
    std::string& black = section.records[b];
    if (!RecordView(black).HasResult(f) || !RecordView(white).HasResult(f)) continue;
    auto result_of = [f](const std::string& record) {
      return RecordView(record).Stored(f).Result(' ');
    };
    // Adjourned games are finished with their definitive results.
    if (rules.adjourned_points >= 0 && result_of(white) == 'S') continue;
    const bool was_forfeit = group.kind == 'F' || group.kind == 'G';
    PrintBoardLine(w, white, b, black, rules.board_line_blanks);
    sup::WriteItem(
        ResultTextFromPoints(value(result_of(white)), value(result_of(black)), was_forfeit) + "  ",
        true);
    sup::ConsoleWrite("", true);
    sup::WriteItem("Vuoi cambiare ? (S-N)", true);
    // The question stays for the same game after each correction.
    for (;;) {
      sup::MoveCursor(23, 22);
      std::string key;
      do key = GetMenuKey(in);
      while (key != "S" && key != "N");
      if (key == "N") break;
      scores[w] -= value(result_of(white));
      scores[b] -= value(result_of(black));
      WriteAt(25, 1, std::string(rules.prompt) + std::string(rules.prompt_blanks, ' '));
      sup::MoveCursor(21, 47);
      // A result is required: Enter is read again, so a round group never stays without
      // its result character.
      ResultKey result;
      do result = DecodeResultKey(in, rules.keys);
      while (result.kind != ResultKey::kResult);
      RecordWriter(white).SetKind(f, result.forfeit ? 'F' : 'B');
      RecordWriter(white).SetResult(f, result.white);
      RecordWriter(black).SetKind(f, result.forfeit ? 'G' : 'N');
      RecordWriter(black).SetResult(f, result.black);
      scores[w] += value(result.white);
      scores[b] += value(result.black);
      repair.save();
      WriteAt(
          21, 43,
          ResultTextFromPoints(value(result.white), value(result.black), result.forfeit) + "     ",
          true);
      WriteAt(25, 1,
              "CORREZIONE EFFETTUATA  : num." + Printed(w) + "punti" + Printed(scores[w] / 2.0f) +
                  " - num." + Printed(b) + "punti" + Printed(scores[b] / 2.0f) + "-");
    }
  }
}

void CorrectNameCategory(SectionRepair& repair, const FindRules& find) {
  InputState& in = repair.in;
  Section& section = repair.section;
  for (;;) {
    SetStep(5900);
    sup::ClearScreen();
    WriteAt(5, 10, std::string("CORREZIONE  NOME e CATEGORIA SERIE  ") + section.letter);
    sup::MoveCursor(10, 10);
    const std::optional<int> player = AskPlayer(in, section, find);
    if (!player) return;
    if (*player == 0) continue;
    std::string& record = section.records[*player];
    sup::MoveCursor(10, 24);
    WriteTextItem(RecordView(record).Head(), true);
    WriteAt(12, 5, "Nome corretto: ");
    // The stored texts refuse the field separators whatever the lookup took.
    const EditRules stored{};
    std::string name = EditLine(in, 28, RecordView(record).NameProvince(), stored);
    if (name.empty()) continue;
    name.resize(28, ' ');
    // Only the dummies' names begin "ZZ" or "ZX": a correction never turns a player into a
    // dummy or a dummy into a player.
    if (IsDummy(name) != IsDummy(record)) {
      sup::Beep();
      continue;
    }
    // A hang-up while the category is typed saves the name.
    RecordWriter(record).SetNameProvince(name);
    sup::OnLeave leave([&repair] { repair.save(); });
    WriteAt(12, 47, "Cat. ");
    const std::string typed = EditLine(in, 2, RecordView(record).Category(), stored);
    RecordWriter(record).SetCategory(std::string(2 - typed.size(), ' ') + typed);
    repair.save();
  }
}

std::string RoundCancelledText(int round) {
  return "Il TURNO" + sup::NumberText(round) + " \x8A ANNULLATO.";
}

bool TakeBackRound(std::string_view code, Section& section) {
  const int round = section.current_round;
  // Round 1 has no previous pairing list: only the cancellation of all rounds takes it back.
  if (round <= 1) return false;
  std::array<int, kMaxRecords + 1> pairing{};
  try {
    ReadPreviousPairing(code, section, pairing);
  } catch (const sup::Error& error) {
    sup::CloseFile(kSectionFileNumber);
    // Missing, short or damaged (a number too large for any, an entry outside the count, a
    // text that reads as 0 included): nothing to take back. A file that is there but cannot be
    // opened or read is its own error, the round left as it is.
    const bool damaged = error.code() == sup::kInputPastEnd || error.code() == sup::kOverflow ||
                         error.code() == sup::kSubscriptOutOfRange;
    if (!sup::IsMissingFile(error) && !damaged) throw;
    return false;
  }
  if (!PairingOfRound(section, pairing, round - 1)) return false;
  section.current_round = round - 1;
  section.pairing = pairing;
  for (int p = 1; p <= section.count; ++p)
    RecordWriter(section.records[p]).CutAfter(section.current_round);
  return true;
}

void RemovePreviousPairing(std::string_view code, char letter) {
  std::string name = PreviousPairingFileName(code, letter);
  sup::RemoveFile(name);
}

void ShowRoundNotCancelled(InputState& in) {
  SetStep(4330);
  sup::CloseFile(kSectionFileNumber);
  WriteAt(1, 10, std::string(35, ' '), true);
  sup::WriteItem("IL TURNO NON E' STATO ANNULLATO, PERCHE' NON TROVATO FILE TURNO PREC.", true);
  sup::ConsoleWrite("", true);
  sup::WriteItem("Se si tratta del 1' turno, usare l'opzione annulla tutti i turni.", true);
  WaitAnyKey(in);
}

}  // namespace common
