// The section at its last round: its load and save, and the two section menus.
#include <span>
#include <vector>

#include "cards_state.h"
#include "common/files/rating_files.h"
#include "common/files/section_file.h"
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/screen_routines.h"
#include "results_state.h"
#include "state.h"
#include "support/support.h"

namespace finals {

namespace {

using common::MenuRow;
using sup::SetStep;

// Steps 3500 to 3520: a player without a national rating takes the international one, with
// K 0. Without the national rating file nobody is rated and the international one is not read.
void LoadRatings(Finals& finals) {
  common::Section& s = finals.section;
  const int n = s.count;
  for (int i = 1; i <= n; ++i) {
    s.national[i] = s.k_factor[i] = 0;
    s.international[i].clear();
  }
  if (!common::ReadNationalRatings(finals.code, s, {.open_step = 3500, .read_step = 3505})) {
    SetStep(3515);
    return;
  }
  common::ReadInternationalRatings(finals.code, s, {.open_step = 3510, .close_step = 3520});
  for (int i = 1; i <= n; ++i) {
    if (s.national[i] != 0) continue;
    s.national[i] = common::RatingOfText(s.international[i]);
    s.k_factor[i] = 0;
  }
  SetStep(3520);
}

// Row 16 of both menus: the choice, and the destination's name in reverse at `column`.
MenuRow DestinationChoice() { return {16, 14, "  8 = SELEZIONE STAMPA  :", '8'}; }
MenuRow DestinationName(const Finals& finals, int column) {
  return {.row = 16,
          .column = column,
          .text = finals.destination.name(),
          .look = MenuRow::Look::kReverse};
}
MenuRow DateRow(const Finals& finals) { return {21, 60, "data: " + finals.date_text}; }

void FrameWithTitle(Finals& finals) {
  common::DrawFrame(finals.frame_status,
                    " TORNEO DI SCACCHI (FESTIVAL) - Sist. " + finals.system_name,
                    finals.header_column);
  common::SectionHeaderLine(finals.section, finals.config, false);
}

// Rows 16 to 21 of menu 1, drawn again after a change of destination.
std::vector<MenuRow> SectionMenuOneLowerRows(const Finals& finals) {
  return {
      DestinationChoice(),
      DestinationName(finals, 59),
      {17, 14, "  9 = CORREZIONI ANAGRAFICHE", '9'},
      {18, 10, "/ = MANUTENZIONI DELICATE(annulla turno, corr.cartellini)", '/'},
      {19, 10, "  . = STAMPA  CARTELLINI  DEL  TURNO  IN  CORSO", '.'},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
      DateRow(finals),
  };
}

// Row 16 on of menu 2, drawn again after a change of destination.
std::vector<MenuRow> SectionMenuTwoLowerRows(const Finals& finals) {
  return {
      DestinationChoice(),
      DestinationName(finals, 61),
      {17, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
      DateRow(finals),
  };
}

// Polls the keyboard, the clock running, until the key of one of the rows comes.
char MenuKey(Finals& finals, std::span<const MenuRow> upper, std::span<const MenuRow> lower) {
  return common::PollForKey(finals.in, common::MenuKeys(upper) + common::MenuKeys(lower),
                            common::ShowClock);
}

// FINALS works on the last of the rounds the section plans, its pairing list kept.
constexpr common::SectionLoadRules kInPlay{.round = common::SectionLoadRules::Round::kTheLast,
                                           .each_player_once = true};

}  // namespace

bool LoadSection(Finals& finals, char letter) {
  SetStep(3400);
  sup::CloseFile(common::kSectionFileNumber);
  common::Section& s = finals.section;
  finals.section_accepted = false;
  // The score and place tables hold at most 11 rounds: a longer section is refused.
  if (common::SectionPlannedRounds(finals.code, finals.config, letter) > common::kMaxRounds) {
    sup::MoveCursor(12, 10);
    sup::WriteItem("SERIE CON PIU' DI 11 TURNI: NON TRATTABILE IN QUESTO PROGRAMMA", true);
    common::WaitAnyKey(finals.in);
    return false;
  }
  if (common::LoadSectionFile(finals.code, finals.config, letter, s, kInPlay) !=
      common::SectionLoad::kLoaded)
    return false;
  SetStep(3450);
  const int n = s.count;
  finals.pairing_text.clear();
  for (int k = 1; k <= n; ++k) finals.pairing_text += static_cast<char>(s.pairing[k]);
  common::ScoreSection(s, finals.scores);
  finals.adjustments.fill(0);
  // Performances of a section handled earlier never reach this one's standings.
  finals.performances.fill(0);
  finals.standings = common::Standings{};
  finals.withdrawn_count = 0;
  for (int k = n; k >= 1; --k)
    if (common::IsWithdrawn(s.records[s.pairing[k]])) ++finals.withdrawn_count;
  finals.board_players = (n - finals.withdrawn_count) - (n - finals.withdrawn_count) % 2;
  common::LoadRatingsNamingSystem(s, finals.system_name, [&finals] { LoadRatings(finals); });
  finals.section_accepted = true;
  return true;
}

void SaveSection(Finals& finals) {
  SetStep(3300);
  common::WriteSectionFile(finals.code, finals.section, common::SectionFileForm::kFull);
}

Next ShowSectionMenu(Finals& finals) {
  SetStep(3700);
  finals.header_column = 15;
  finals.frame_status = "  Rel.  2011   ";
  finals.section.index = finals.section.letter - 64;
  // From the records as they stand, so a result taken back since the load shows menu 1.
  return RoundComplete(finals) ? Next::kSectionMenuTwo : Next::kSectionMenuOne;
}

Next SectionMenuOne(Finals& finals) {
  SetStep(3710);
  const common::Section& s = finals.section;
  FrameWithTitle(finals);
  const std::vector<MenuRow> rows = {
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
           sup::NumberText(finals.withdrawn_count) + " " + "ritirati)",
       '7'},
  };
  common::DrawMenu(rows);
  common::DrawMenu(SectionMenuOneLowerRows(finals));
  for (;;) {
    switch (MenuKey(finals, rows, SectionMenuOneLowerRows(finals))) {
      case '8':
        finals.destination.Select(finals.code);
        common::DrawMenu(SectionMenuOneLowerRows(finals));
        continue;
      case '0': SaveSection(finals); return Next::kProgramMenuKeep;
      case '1': return ResultsEntryScreen(finals);
      case '2': return ListRoundResults(finals);
      case '3': return ListMissingResults(finals);
      case '4': return PairSheetMenu(finals);
      case '5': return CrossTable(finals);
      case '6': return PairingLists(finals);
      case '7': return PlayerCard(finals);
      case '.': return ScoreSlips(finals);
      case '9': return CorrectNameCategory(finals);
      case '/': return MaintenanceMenu(finals);
    }
  }
}

Next SectionMenuTwo(Finals& finals) {
  SetStep(4645);
  finals.header_column = 15;
  finals.frame_status = "  Rel.   2011   ";
  FrameWithTitle(finals);
  const std::vector<MenuRow> rows = {
      {7, 30, "ULTIMO  TURNO"},
      {7, 55, "MENU 2 "},
      {9, 14, "  1 = CLASSIFICA" + finals.title_prefix + " FINALE", '1'},
      {10, 14, "  2 = ELENCO  RISULTATI  ULTIMO TURNO", '2'},
      {11, 14, "  3 = EVENTUALE CORREZIONE RISULTATO", '3'},
      {12, 14, "  4 = SCHEDE a coppie con calcolo PERFORMANCE", '4'},
      {13, 14, "  5 = STAMPA TABELLONE", '5'},
      {14, 14, "  6 = ALTRE SCELTE (MENU 1)", '6'},
      {15, 14, std::string("  7 = CONFIGURA BUCHOLZ var. ") + VariantText(finals.variant), '7'},
  };
  common::DrawMenu(rows);
  common::DrawMenu(SectionMenuTwoLowerRows(finals));
  for (;;) {
    switch (MenuKey(finals, rows, SectionMenuTwoLowerRows(finals))) {
      case '1': return Next::kStandingsReport;
      case '2': return ListRoundResults(finals);
      case '3': return CorrectLastRoundResult(finals);
      case '4': return PairSheetMenu(finals);
      case '5': return CrossTable(finals);
      case '6': return Next::kSectionMenuOne;
      case '7': return Next::kVariantMenu;
      case '8':
        finals.destination.Select(finals.code);
        common::DrawMenu(SectionMenuTwoLowerRows(finals));
        continue;
      case '0': return Next::kProgramMenuKeep;
    }
  }
}

}  // namespace finals
