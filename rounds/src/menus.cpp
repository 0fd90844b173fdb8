// The program menu, menu 1, menu 2 and the maintenance menu.
#include "common/screens/menus.h"

#include "common/files/section_file.h"
#include "common/screens/board_routines.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using common::MenuRow;
using sup::SetStep;

// Draws the four operator menus and turns a keypress into the next screen or program. Each menu
// function works on the shared Rounds state and loops until a key leads somewhere, then returns a
// Next value for the caller to act on; that value is its own, or comes from the routine it called
// for the choice. The program menu picks a section and loads it if it is not the one in play. Menu
// 1, menu 2 and the maintenance menu then work on that section. Choices that belong to other
// programs go through HandOver.
const char* kFrameTitle = " TORNEO DI SCACCHI (FESTIVAL) - Sist.";

// Menu 1 from its option 8 down, redrawn after a change of the print destination.
void SectionMenuLowerRows(Rounds& rounds) {
  // This leaves the step at 3727, so a caller that goes on to wait for keys has to set its own
  // step again afterwards.
  SetStep(3727);
  common::DrawMenu({
      {16, 14, "  8 = SELEZIONE STAMPA    :", '8'},
      {.row = 16, .column = 59, .text = rounds.destination.name(), .look = MenuRow::Look::kReverse},
      {17, 14, "  9 = CORREZIONE NOME E CATEGORIA", '9'},
      {18, 8, "  / = MANUTENZIONI DELICATE (Annulla turno, corr.cartellini)", '/'},
      {19, 8, "  . = SCRITTURA  CARTELLINI  DEL  TURNO  IN  CORSO", '.'},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
      {21, 50, "data: " + rounds.date_text + "  ore: "},
  });
}

// The index is used without a range check, so a section must have been selected before this is
// called.
std::string SectionName(const Rounds& rounds) { return rounds.config.names[rounds.section.index]; }

}  // namespace

// Steps 5470 to 5510 (the letter is reset by the caller for 5470).
Next ProgramMenu(Rounds& rounds) {
  // The frame and the rows are drawn once. An unknown key only goes round the loop below, without
  // a redraw.
  SetStep(5475);
  sup::ClearScreen();
  common::DrawMenu({
      {.row = 3, .column = 25, .text = "PROGRAMMA    T U R N I", .look = MenuRow::Look::kBright},
      {.row = 4, .column = 1, .text = common::kRule78, .line_end = true},
  });
  common::ProgramMenuBody(rounds.code, rounds.config,
                          {"F  =  Programma Ultimo Turno (Classifiche, Fide, ecc.)",
                           "G  =  Per fare classifica intermedia con spareggi",
                           "L  =  Immissione e controllo ELO serie A B C D",
                           "V  =  Per rivedere o ristampare turni e classifiche precedenti",
                           "0  =  Per cambiare Festival o uscire a Progr.Iscrizioni"});
  common::ShowCodeInPlay(20, rounds.code, false);
  SetStep(5480);
  for (;;) {
    std::string key = common::GetMenuKey(rounds.in);
    // If the key were empty, key[0] would be the null character, which the range test below
    // rejects like any other unlisted key.
    char c = key[0];
    if (c == '0') {
      common::ShowWait();
      common::HandOver("ENTRIES");
    }
    // L and V lie beyond G, so they must be tested before the range check, which would otherwise
    // skip them.
    if (c == 'L') common::HandOver("NATRATE");
    if (c == 'V') common::HandOver("REVIEW");
    // What passes is A to G. F and G are programs of their own further down, which leaves A to E
    // as the letters that can reach LoadSection.
    if (c < 'A' || c > 'G') continue;
    sup::ClearScreen();
    // The letter already in play is not loaded again, so the state in memory is used as it stands.
    // With round 5 of 9 in play the section menu opens; with round 9 of 9 no planned round is left
    // and the program menu comes back.
    if (c == rounds.section.letter) {
      return rounds.section.current_round < rounds.section.planned_rounds ? Next::kSectionMenu
                                                                          : Next::kProgramMenu;
    }
    if (c == 'F') common::HandOver("FINALS");
    if (c == 'G') common::HandOver("INTERIM");
    // A section that could not be loaded must not reach menu 1, which prints its title, round and
    // counts straight from the state.
    if (!LoadSection(rounds, c)) return Next::kProgramMenu;
    return Next::kSectionMenu;
  }
}

// Menu 1, the section menu of the round in play, the clock running (steps 3700 to 3738).
Next SectionMenuFrame(Rounds& rounds) {
  SetStep(3700);
  rounds.title_column = 13;
  common::DrawFrame(std::string("Zidazora Sistemi - DIZUVO5 - ") + kReleaseText,
                    kFrameTitle + rounds.system_name, rounds.title_column);
  std::string title = rounds.section.title;
  // The title is padded or cut to exactly 25 characters, so the round and series printed after it
  // start in the same column for every section.
  title.resize(25, ' ');
  sup::MoveCursor(4, 11);
  common::WriteTextItem(title);
  sup::WriteItem("  -  TURNO" + Printed(rounds.section.current_round) + "SERIE  " +
                 rounds.section.letter + " (" + SectionName(rounds) + ")");
  common::DrawMenu({
      {6, 60, "MENU  1 -"},
      {9, 14, "  1 = IMMISSIONE E CONTROLLO RISULTATI", '1'},
      {10, 14,
       "  2 =    ...      ...     ...  partite sospese(" + Printed(rounds.adjourned_count) + ")",
       '2'},
      {11, 14, "  3 = ELENCO RISULTATI GIA' PERVENUTI", '3'},
      {12, 14, "  4 =  ...     ...   MANCANTI o TURNO SUCCESSIVO", '4'},
      {13, 14, "  5 = STAMPA TABELLONE", '5'},
      {14, 14, "  6 = RISCRIVE IL TURNO IN CORSO", '6'},
      {15, 14,
       "  7 = SCHEDE (" + Printed(rounds.section.count) + "partecipanti -" +
           Printed(rounds.withdrawn_count) + "ritirati)",
       '7'},
  });
  // The rows from option 8 down are drawn by their own function because option 8 has to repaint
  // them without redrawing the whole frame.
  SectionMenuLowerRows(rounds);
  if (rounds.withdrawals_refused) {
    // Below the frame, once, after the load that found it.
    rounds.withdrawals_refused = false;
    common::WriteAt(24, 1,
                    "Elenco dei ritirati in " +
                        common::WithdrawalsFileName(rounds.code, rounds.section.letter) +
                        " non valido: si usano i ritirati del turno.");
  }
  // Drawing the lower rows set step 3727, so the step of the key loop is set only after them.
  SetStep(3733);
  for (;;) {
    // ReadKey gives an empty string when no key is waiting, so the loop keeps turning and the
    // clock on row 21 is rewritten on every pass, whether or not a key came.
    std::string key = sup::ReadKey();
    sup::MoveCursor(21, 72);
    sup::ConsoleWrite(sup::CurrentTime().substr(0, 5), false);
    // The characters from '.' to '9' are contiguous: '.', '/' and the ten digits. Each of the
    // twelve has a case below that returns or continues, so the switch needs no default; a key
    // added outside this range must widen the test too. Longer key strings are ignored. The idle
    // wait applies only when nothing was pressed, so a wrong key does not delay the next one.
    if (key.size() != 1 || key[0] < '.' || key[0] > '9') {
      if (key.empty()) sup::IdleWait();
      continue;
    }
    rounds.in.key = key;
    switch (key[0]) {
      case '1': return ShowResultHelp(rounds);
      case '2': return ConfirmAdjournedResults(rounds);
      case '3': return ListResults(rounds);
      case '4': return ListMissingResults(rounds);
      case '5': return CrossTable(rounds);
      case '6': return ChoosePairingLayout(rounds);
      case '7': return PlayerSheet(rounds);
      case '8':
        rounds.destination.Select(rounds.code);
        // Row 16 shows the name of the print destination, so it is stale as soon as Select has
        // changed it.
        SectionMenuLowerRows(rounds);
        SetStep(3733);
        continue;
      case '9': return CorrectNameCategory(rounds);
      case '/': return Next::kMaintenance;
      case '.': return ScoreSlips(rounds);
      case '0': return Next::kProgramMenuKeep;
    }
  }
}

// Menu 2, once the round's results are in: corrections, withdrawals, the next round
// (steps 4645 to 4685).
Next NextRoundMenu(Rounds& rounds) {
  SetStep(4645);
  rounds.title_column = 14;
  common::DrawFrame(std::string("Zidazora Sistemi - DIZUVO5 - ") + kReleaseText,
                    kFrameTitle + rounds.system_name, rounds.title_column);
  sup::MoveCursor(4, 11);
  common::WriteTextItem(rounds.section.title);
  sup::WriteItem(" - Fine TURNO" + Printed(rounds.section.current_round) + "SERIE " +
                 rounds.section.letter);
  common::DrawMenu({
      {6, 63, "MENU  2"},
      {9, 15, " 1 = RILETTURA DEI RISULTATI", '1'},
      {10, 15, " 2 = EVENTUALE CORREZIONE RISULTATI", '2'},
      {11, 15, " 3 = GESTIONE DEI RITIRATI (" + Printed(rounds.withdrawn_count) + ")", '3'},
      {12, 15, " 4 = CALCOLO AUTOMATICO TURNO" + Printed(rounds.section.current_round + 1), '4'},
      {13, 15,
       std::string(" 5 = ") +
           (rounds.pairing_system == PairingSystem::kLimSwiss ? "SOS-ITALOSVIZZ." : ""),
       '5'},
      {14, 15, " 6 = ALTRE SCELTE", '6'},
      {17, 9, "ATTENZIONE: prima di calcolare il nuovo TURNO, ricordarsi di"},
      {18, 21, "registrare eventuali ritiri o rientri."},
  });
  for (;;) {
    char key = GetChoiceKey(rounds);
    // The limit is tested before the screen is cleared, so the menu stays visible under the
    // message and the operator can choose again. The message names the round that was asked for,
    // one above the round in play.
    if (key == '4' && rounds.section.current_round >= common::kMaxRounds) {
      // No section plays more rounds than its records can hold; the section's stored
      // rounds say more, so the arbiter is told why the round is not made.
      sup::Beep();
      common::WriteAt(20, 9,
                      "MASSIMO 11 TURNI: IL TURNO" + Printed(rounds.section.current_round + 1) +
                          "NON SI PUO' CALCOLARE");
      continue;
    }
    sup::ClearScreen();
    switch (key) {
      case '1': return ListResults(rounds);
      case '2':
      // Key 7 shares the path of key 2, although the menu does not list it.
      case '7':
        SetStep(4685);
        sup::WriteItem("CORREZ. RISULTATI", true);
        sup::ConsoleWrite("", true);
        return RecordResults(rounds);
      case '3': return ManageWithdrawals(rounds);
      case '4': return Next::kPairNextRound;
      case '5': return LeaveSwissSystem(rounds);
      // Key 6, the other choices, has no case of its own: it reaches menu 1 through here, as does
      // any other key without a case.
      default: return Next::kSectionMenu;
    }
  }
}

// The delicate maintenance: cancelling rounds, past results, the first round's pairing
// (steps 3900 to 3950).
Next MaintenanceMenu(Rounds& rounds) {
  SetStep(3900);
  sup::ClearScreen();
  // The same table draws the rows and, through MenuKeys, gives the keys that PollForKey accepts. A
  // new row with a key is therefore accepted at once, but goes back to menu 1 until it has a case
  // in the switch.
  static const MenuRow kRows[] = {
      {5, 25, "MANUTENZIONI  DELICATE"},
      {10, 10, "ANNULLA IL TURNO IN CORSO   . . . . . . . . . 1", '1'},
      {12, 10, "ANNULLA TUTTI I TURNI (TORNA ALL'INIZIO)  . . 2", '2'},
      {14, 10, "CORREZIONE RISULTATI TURNI PRECEDENTI . . . . 3", '3'},
      {16, 10, "MODIFICA COMPOSIZIONE DEL PRIMO TURNO . . . . 4", '4'},
      {18, 10, "TORNA A MENU . . . . . . . . 0", '0'},
  };
  common::DrawMenu(kRows);
  for (;;) {
    switch (common::PollForKey(rounds.in, common::MenuKeys(kRows))) {
      case '1': return CancelRound(rounds);
      case '2': return CancelAllRounds(rounds);
      case '3': return CorrectPastResult(rounds);
      case '4':
        // The first round's pairing can be changed only until a second round exists; from round 2
        // on, the choice returns to menu 1 without a message.
        if (rounds.section.current_round > 1) return Next::kSectionMenu;
        sup::ClearScreen();
        common::WriteAt(10, 24, "MODIFICA   PRIMO  TURNO  ");
        if (!ConfirmCode(rounds)) return Next::kSectionMenu;
        // The number of played rounds is derived from the record length, so the length is cut back
        // to the head before the first round is modified. This comes after the code is confirmed,
        // so that a refusal leaves the state untouched.
        rounds.record_length = common::kHeadLength;
        return ModifyFirstRound(rounds);
      default: return Next::kSectionMenu;
    }
  }
}

}  // namespace rounds
