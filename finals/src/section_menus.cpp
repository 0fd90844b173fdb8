// The section at its last round: its load and save, and the two section menus.
#include "cards_state.h"
#include "common/board_routines.h"
#include "common/menus.h"
#include "common/rating_files.h"
#include "common/screen_routines.h"
#include "common/section_file.h"
#include "results_state.h"
#include "state.h"
#include "support/support.h"

namespace finals {

namespace {

using common::MenuRow;
using sup::SetStep;

// Every record holds its result of the last round.
bool ResultsComplete(const common::Section& s) {
  for (int i = 1; i <= s.count; ++i)
    if (!common::RecordView(s.records[i]).HasResult(s.current_round)) return false;
  return true;
}

// Steps 3500 to 3520: a player without a national rating takes the international one, with
// K 0. Without the national rating file nobody is rated and the international one is not read.
void LoadRatings(Finals& f) {
  common::Section& s = f.section;
  const int n = s.count;
  for (int i = 1; i <= n; ++i) {
    s.national[i] = s.k_factor[i] = 0;
    s.international[i].clear();
  }
  if (!common::ReadNationalRatings(f.code, s, {.open_step = 3500, .read_step = 3505})) {
    SetStep(3515);
    return;
  }
  common::ReadInternationalRatings(f.code, s, {.open_step = 3510, .close_step = 3520});
  for (int i = 1; i <= n; ++i) {
    if (s.national[i] != 0) continue;
    s.national[i] = common::RatingOfText(s.international[i]);
    s.k_factor[i] = 0;
  }
  SetStep(3520);
}

// Row 16 of both menus: the choice, and the destination's name in reverse at `column`.
MenuRow DestinationChoice() { return {16, 14, "  8 = SELEZIONE STAMPA  :", '8'}; }
MenuRow DestinationName(const Finals& f, int column) {
  return {
      .row = 16, .column = column, .text = f.destination.name(), .look = MenuRow::Look::kReverse};
}
MenuRow DateRow(const Finals& f) { return {21, 60, "data: " + f.date_text}; }

void FrameWithTitle(Finals& f) {
  common::DrawFrame(f.frame_status, " TORNEO DI SCACCHI (FESTIVAL) - Sist. " + f.system_name,
                    f.header_column);
  common::SectionHeaderLine(f.section, f.config, false);
}

// Rows 16 to 21 of menu 1, drawn again after a change of destination.
void MenuOneLowerRows(const Finals& f) {
  common::DrawMenu({
      DestinationChoice(),
      DestinationName(f, 59),
      {17, 14, "  9 = CORREZIONI ANAGRAFICHE", '9'},
      {18, 10, "/ = MANUTENZIONI DELICATE(annulla turno, corr.cartellini)", '/'},
      {19, 10, "  . = STAMPA  CARTELLINI  DEL  TURNO  IN  CORSO", '.'},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
      DateRow(f),
  });
}

// Polls the keyboard, the clock running, until a key from `low` to `high` comes.
char MenuKey(Finals& f, char low, char high) {
  std::string keys;
  for (char c = low; c <= high; ++c) keys += c;
  return common::PollForKey(f.in, keys, common::ShowClock);
}

// FINALS works on the last round, whatever the header says of the planned rounds.
constexpr common::InPlayRules kInPlay{common::InPlayRules::Round::kTheLast, 3400, false};

}  // namespace

bool LoadSection(Finals& f, char letter) {
  SetStep(3400);
  sup::CloseFile(common::kSectionFileNumber);
  common::Section& s = f.section;
  f.loaded = false;
  const int index = letter - 64;
  // The score and place tables hold at most 11 rounds: a longer section is refused.
  if (f.config.rounds[index] > common::kMaxRounds) {
    sup::MoveCursor(12, 10);
    sup::WriteItem("SERIE CON PIU' DI 11 TURNI: NON TRATTABILE IN QUESTO PROGRAMMA", true);
    common::WaitAnyKey(f.in);
    return false;
  }
  if (!common::LoadSectionInPlay(f.code, f.config, letter, s, kInPlay)) return false;
  SetStep(3450);
  const int n = s.count;
  f.pairing_text.clear();
  for (int k = 1; k <= n; ++k) f.pairing_text += static_cast<char>(s.pairing[k]);
  f.results_complete = ResultsComplete(s);
  common::ScoreSection(s, f.scores);
  f.adjustments.fill(0);
  // Performances of a section handled earlier never reach this one's standings.
  f.performances.fill(0);
  f.standings = common::Standings{};
  f.withdrawn = 0;
  for (int k = n; k >= 1; --k)
    if (common::IsWithdrawn(s.records[s.pairing[k]])) ++f.withdrawn;
  f.board_players = (n - f.withdrawn) - (n - f.withdrawn) % 2;
  common::LoadRatingsNamingSystem(s, f.system_name, [&f] { LoadRatings(f); });
  f.loaded = true;
  return true;
}

void SaveSection(Finals& f) {
  SetStep(3300);
  common::WriteSectionFile(f.code, f.section, common::SectionFileForm::kFull);
}

Next ShowSectionMenu(Finals& f) {
  SetStep(3700);
  f.header_column = 15;
  f.frame_status = "  Rel.  2011   ";
  f.section.index = f.section.letter - 64;
  // From the records as they stand, so a result taken back since the load shows menu 1.
  f.results_complete = ResultsComplete(f.section);
  return f.results_complete ? Next::kMenu2 : Next::kMenu1;
}

Next SectionMenuOne(Finals& f) {
  SetStep(3710);
  const common::Section& s = f.section;
  FrameWithTitle(f);
  common::DrawMenu({
      {7, 28, "ULTIMO  TURNO"},
      {7, 55, "MENU 1"},
      {9, 14, "  1 = IMMISSIONE E CONTROLLO RISULTATI", '1'},
      {10, 14, "  2 = RISULTATI GIA' PERVENUTI o PRE-CLASSIFICA", '2'},
      {11, 14, "  3 =  ...      MANCANTI o CLASSIFICA FINALE (Menu 2)", '3'},
      {12, 14, "  4 = SCHEDE a coppie con calcolo PERFORMANCE", '4'},
      {13, 14, "  5 = STAMPA TABELLONE", '5'},
      {14, 14, "  6 = RISCRIVE IL TURNO IN CORSO", '6'},
      {15, 14,
       "  7 = SCHEDE (" + sup::NumberText(s.count) + " " + "partecipanti -" +
           sup::NumberText(f.withdrawn) + " " + "ritirati)",
       '7'},
  });
  MenuOneLowerRows(f);
  for (;;) {
    switch (MenuKey(f, '.', '9')) {
      case '8':
        f.destination.Select(f.code);
        MenuOneLowerRows(f);
        continue;
      case '0': SaveSection(f); return Next::kProgramMenuKeep;
      case '1': return ResultsEntryScreen(f);
      case '2': return ListRoundResults(f);
      case '3': return ListMissingResults(f);
      case '4': return PairSheetMenu(f);
      case '5': return CrossTable(f);
      case '6': return PairingLists(f);
      case '7': return PlayerCard(f);
      case '.': return ScoreSlips(f);
      case '9': return CorrectNameCategory(f);
      case '/': return MaintenanceMenu(f);
      default:
        // The results, cards, board, lists, corrections and slips have steps of their own.
        continue;
    }
  }
}

Next SectionMenuTwo(Finals& f) {
  SetStep(4645);
  f.header_column = 15;
  f.frame_status = "  Rel.   2011   ";
  FrameWithTitle(f);
  common::DrawMenu({
      {7, 30, "ULTIMO  TURNO"},
      {7, 55, "MENU 2 "},
      {9, 14, "  1 = CLASSIFICA" + f.title_prefix + " FINALE", '1'},
      {10, 14, "  2 = ELENCO  RISULTATI  ULTIMO TURNO", '2'},
      {11, 14, "  3 = EVENTUALE CORREZIONE RISULTATO", '3'},
      {12, 14, "  4 = SCHEDE a coppie con calcolo PERFORMANCE", '4'},
      {13, 14, "  5 = STAMPA TABELLONE", '5'},
      {14, 14, "  6 = ALTRE SCELTE (MENU 1)", '6'},
      {15, 14, std::string("  7 = CONFIGURA BUCHOLZ var. ") + VariantText(f.variant), '7'},
  });
  auto lower_rows = [&f] {
    common::DrawMenu({
        DestinationChoice(),
        DestinationName(f, 61),
        {17, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
        DateRow(f),
    });
  };
  lower_rows();
  for (;;) {
    switch (MenuKey(f, '0', '8')) {
      case '1': return Next::kStandingsReport;
      case '2': return ListRoundResults(f);
      case '3': return CorrectLastRoundResult(f);
      case '4': return PairSheetMenu(f);
      case '5': return CrossTable(f);
      case '6': return Next::kMenu1;
      case '7': return Next::kVariantMenu;
      case '8':
        f.destination.Select(f.code);
        lower_rows();
        continue;
      case '0': return Next::kProgramMenuKeep;
      default:
        // The result list, the correction, the cards and the board have steps of their own.
        continue;
    }
  }
}

}  // namespace finals
