// Round 1: by the Italo-Swiss rule (section menu key "7") or by the Swiss rule (key "8"),
// printed, then accepted and saved for ROUNDS, or undone.
#include <algorithm>
#include <cmath>

#include "common/print/print_pairings.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using common::Section;

constexpr const char* kSwissMarker = "-SV";

// The record's head with round 1's group in place of whatever groups it held.
void StartRound(std::string& record, int opponent, char kind, char result) {
  common::RecordWriter writer(record);
  writer.DropGroups();
  writer.AppendGroup(opponent, kind, result);
}

// A dummy record after the last one, unrated.
void AppendDummy(Section& s, const std::string& record) {
  const int n = ++s.count;
  s.records[n] = record;
  s.national[n] = s.k_factor[n] = 0;
  s.international[n].clear();
}

// A round of fewer than two players would leave a section that neither ENTRIES nor ROUNDS
// can open again.
bool EnoughPlayers(Entries& entries) {
  if (entries.section.count >= 2) return true;
  sup::ClearScreen();
  sup::MoveCursor(12, 10);
  sup::WriteItem("Servono almeno 2 iscritti per formare il 1' turno.", true);
  sup::MoveCursor(14, 10);
  common::PauseForKey(entries.in);
  return false;
}

// Reads keys without waiting until one of `keys` comes.
char ReadOneOf(Entries& entries, std::string_view keys) {
  return common::PollForKey(entries.in, keys);
}

void Notice(Entries& entries, const char* text) {
  sup::Beep();
  sup::ConsoleWrite("", true);
  sup::WriteItem(text, true);
  common::PauseForKey(entries.in);
}

void PrintRound(Entries& entries) {
  const Section& s = entries.section;
  common::PairingsSource source;
  source.section_name = entries.config.names[s.index];
  source.date_text = entries.date_text;
  // Every pair of the list is a board; names in 25 columns; an empty line closes the list.
  source.active_count = s.count;
  common::PrintPairings(entries.destination, entries.in, s, source,
                        {.name_columns = 25, .closing_empty_line = true});
}

// The colour of number 1: "B", "N", or a draw that runs until a key comes.
char ChooseColourOfOne(Entries& entries) {
  sup::ClearScreen();
  sup::MoveCursor(5, 22);
  sup::WriteItem("SORTEGGIO COLORE E CALCOLO 1' TURNO", true);
  sup::ConsoleWrite("", true);
  sup::WriteItem(common::kRule78, true);
  sup::WriteItem("     Battere B per dare il bianco al n. 1, N per dargli il nero.", true);
  sup::WriteItem("           Qualsiasi altro tasto fa il sorteggio casuale.", true);
  const std::string key = common::GetMenuKey(entries.in);
  if (key == "B" || key == "N") return key[0];
  sup::ConsoleWrite("", true);
  sup::WriteItem("batti un tasto");
  for (;;) {
    const std::string pressed = sup::ReadKey();
    // Every pass draws: the colour depends on how long the letters were left to change.
    const int c = static_cast<int>(std::floor(sup::NextRandom() + 0.5f));
    sup::MoveCursor(20, 60);
    sup::ConsoleWrite(c == 0 ? "B  " : "  N", true);
    if (!pressed.empty()) {
      entries.in.key = pressed;
      return c == 0 ? 'B' : 'N';
    }
    sup::IdleWait();
  }
}

bool IsSetAside(const FirstRoundState& f, int player) {
  return std::find(f.set_aside.begin(), f.set_aside.end(), player) != f.set_aside.end();
}

// The absent players named by the operator, each with his score and his absence dummy; then
// the bye when the count is odd; then the players left to pair.
void SetAsideAbsentees(Entries& entries) {
  Section& s = entries.section;
  FirstRoundState& f = entries.first_round;
  for (;;) {
    sup::ClearScreen();
    sup::WriteItem(sup::NumberText(s.count) + " ");
    sup::WriteItem("iscritti.");
    sup::WriteItem(" Gi\x85 ritirati: ");
    if (f.set_aside.empty()) {
      sup::WriteItem("nessuno", true);
    } else {
      for (int player : f.set_aside) sup::WriteItem(sup::NumberText(player) + " ");
      sup::ConsoleWrite("", true);
    }
    sup::ConsoleWrite("", true);
    sup::WriteItem("Qui si possono togliere temporaneamente dal 1' turno eventuali giocatori.",
                   true);
    sup::ConsoleWrite("", true);
    const std::optional<int> found = common::AskPlayer(entries.in, s);
    if (!found) break;
    if (*found == 0) continue;
    const int player = *found;
    // A second round group would corrupt the record and the pairing list.
    if (common::IsDummy(s.records[player]) || IsSetAside(f, player)) {
      Notice(entries, "Giocatore gia' tolto dal turno, o record fittizio: nessuna modifica.");
      continue;
    }
    // Every absent player brings a dummy record; the section holds no more than 254.
    if (s.count >= common::kMaxRecords) {
      Notice(entries, "Raggiunto il limite di 254 record: nessun altro assente.");
      continue;
    }
    if (player == f.bye_candidate) {
      do {
        --f.bye_candidate;
      } while (f.bye_candidate >= 1 && IsSetAside(f, f.bye_candidate));
    }
    f.set_aside.push_back(player);
    sup::WriteItem("  PUNTEGGIO DA ASSEGNARE A ");
    common::WriteTextItem(common::Fitted(common::RecordView(s.records[player]).NameProvince(), 28));
    sup::WriteItem("(1X0) ");
    char result = 0;
    while (result == 0) {
      const std::string key = common::GetMenuKey(entries.in);
      if (key == "1") result = '2';
      if (key == "X") result = '1';
      if (key == "0") result = '0';
    }
    sup::ConsoleWrite(entries.in.key, true);
    AppendDummy(s,
                common::NumberedDummy("ZX.ASSENTE", player) + common::GroupText(player, 'R', '0'));
    StartRound(s.records[player], s.count, 'R', result);
    f.set_aside.push_back(s.count);
  }
  // With all the real players absent the count is even: a bye is needed only while one is left.
  if (s.count % 2 == 1 && f.bye_candidate >= 1) {
    const int bye = f.bye_candidate;
    AppendDummy(s, common::NumberedDummy("ZZ.ASSENTE", bye) + common::GroupText(bye, 'R', '0'));
    StartRound(s.records[bye], s.count, 'F', '2');
    f.set_aside.push_back(bye);
    f.set_aside.push_back(s.count);
  }
  f.present.clear();
  for (int i = 1; i <= s.count; ++i)
    if (!IsSetAside(f, i)) f.present.push_back(i);
}

// The next board of the Swiss round: the first player gets the colour of number 1.
void PairBoard(Entries& entries, int first, int second) {
  Section& s = entries.section;
  FirstRoundState& f = entries.first_round;
  const int k = ++f.boards;
  int white = first, black = second;
  if (f.colour_of_one == 'N') std::swap(white, black);
  StartRound(s.records[white], black, 'B', ' ');
  StartRound(s.records[black], white, 'N', ' ');
  const int board_slot = 2 * k - 1;
  s.pairing[board_slot] = white;
  s.pairing[board_slot + 1] = black;
}

Next UndoFirstRound(Entries& entries) {
  Section& s = entries.section;
  FirstRoundState& f = entries.first_round;
  // The dummies go; each player keeps his ratings as the others move up.
  int kept = 0;
  for (int i = 1; i <= s.count; ++i) {
    if (common::IsDummy(s.records[i])) continue;
    ++kept;
    s.records[kept] = s.records[i];
    common::RecordWriter(s.records[kept]).DropGroups();
    s.national[kept] = s.national[i];
    s.k_factor[kept] = s.k_factor[i];
    s.international[kept] = s.international[i];
  }
  s.count = kept;
  s.current_round = 0;
  f.colour_of_one = 'B';
  f.set_aside.clear();
  f.swiss = false;
  common::SaveSection(entries.code, s);
  return Next::kSectionMenu;
}

Next ConfirmFirstRound(Entries& entries) {
  Section& s = entries.section;
  s.current_round = 1;
  sup::ClearScreen();
  PrintRound(entries);
  sup::ConsoleWrite("", true);
  sup::WriteItem("1=continua   2=annulla");
  if (ReadOneOf(entries, "12") == '2') return UndoFirstRound(entries);
  for (;;) {
    sup::ClearScreen();
    sup::TabTo(5);
    common::WriteTextItem(s.title + " SERIE " + s.letter, true);
    sup::ConsoleWrite("", true);
    sup::TabTo(12);
    sup::WriteItem("TURNO" + sup::NumberText(s.current_round) + " ", true);
    sup::ConsoleWrite("", true);
    // The marker tells ROUNDS and the later programs to pair by the Lim Swiss system.
    if (entries.first_round.swiss && common::SystemOf(s.title) != common::PairingSystem::kLimSwiss)
      s.title += kSwissMarker;
    sup::WriteItem(" 1 = Continua   2 = Riscrivi il TURNO");
    const char key = ReadOneOf(entries, "12");
    sup::ClearScreen();
    if (key == '1') break;
    PrintRound(entries);
    common::PauseForKey(entries.in);
  }
  common::SaveSection(entries.code, s);
  s.letter = '=';
  return Next::kProgramMenu;
}

}  // namespace

Next ItaloFirstRound(Entries& entries) {
  Section& s = entries.section;
  if (!EnoughPlayers(entries)) return Next::kSectionMenu;
  entries.first_round.swiss = false;
  sup::ClearScreen();
  if (s.count % 2 == 1) AppendDummy(s, common::kFillerDummy);
  for (int i = 1; i <= s.count; ++i) s.pairing[i] = i;
  s.current_round = 1;
  sup::ClearScreen();
  if (common::SystemOf(s.title) == common::PairingSystem::kLimSwiss)
    s.title.resize(s.title.size() - 3);
  // Board b: players 2b-1 (White) and 2b, in the order the section stands.
  for (int i = 1; i <= s.count; ++i)
    StartRound(s.records[i], i % 2 == 1 ? i + 1 : i - 1, i % 2 == 1 ? 'B' : 'N', ' ');
  return ConfirmFirstRound(entries);
}

Next SwissFirstRound(Entries& entries) {
  Section& s = entries.section;
  FirstRoundState& f = entries.first_round;
  if (s.letter == 'E') return Next::kSectionMenu;
  if (!EnoughPlayers(entries)) return Next::kSectionMenu;
  sup::ClearScreen();
  sup::MoveCursor(5, 30);
  sup::WriteItem("ORDINAMENTO DI RANGO");
  RankOrder(s);
  sup::MoveCursor(8, 1);
  sup::WriteItem("Ordinamento di rango effettuato.", true);
  sup::ConsoleWrite("", true);
  sup::WriteItem("Premere ESC se non si vuole fare subito il primo turno.", true);
  if (common::GetMenuKey(entries.in)[0] == sup::kEscape) return Next::kSectionMenu;

  f.colour_of_one = ChooseColourOfOne(entries);
  f.swiss = true;
  f.bye_candidate = s.count;
  f.present.clear();
  f.set_aside.clear();
  f.boards = 0;
  SetAsideAbsentees(entries);

  // The upper half against the lower half, in rank order; the colours alternate by board.
  const int t = static_cast<int>(f.present.size());
  const int h = t / 2;
  auto p = [&](int k) { return f.present[k - 1]; };
  for (int k = 1; k <= h; k += 2) {
    PairBoard(entries, p(k), p(k + h));
    sup::SetStep(2925);
    if (k + 1 > h) break;  // no board k+1: on to step 2930
    PairBoard(entries, p(k + h + 1), p(k + 1));
  }
  sup::SetStep(2930);
  for (size_t j = 0; j < f.set_aside.size(); ++j)
    s.pairing[t + 1 + static_cast<int>(j)] = f.set_aside[j];
  return ConfirmFirstRound(entries);
}

}  // namespace entries
