// The program menu, menu 1, menu 2, the maintenance menu and their key routines.
#include "common/menus.h"

#include "common/board_routines.h"
#include "common/corrections.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "common/section_file.h"
#include "screens.h"
#include "state.h"
#include "support/support.h"

namespace rounds {

namespace {

using common::MenuRow;
using sup::SetStep;

const char* kFrameTitle = " TORNEO DI SCACCHI (FESTIVAL) - Sist.";

// Menu 1 from its option 8 down, redrawn after a change of the print destination.
void Menu1Lower(Rounds& r) {
  SetStep(3727);
  common::DrawMenu({
      {16, 14, "  8 = SELEZIONE STAMPA    :", '8'},
      {.row = 16, .column = 59, .text = r.destination.name(), .look = MenuRow::Look::kReverse},
      {17, 14, "  9 = CORREZIONE NOME E CATEGORIA", '9'},
      {18, 8, "  / = MANUTENZIONI DELICATE (Annulla turno, corr.cartellini)", '/'},
      {19, 8, "  . = SCRITTURA  CARTELLINI  DEL  TURNO  IN  CORSO", '.'},
      {20, 14, "  0 = CAMBIA SERIE (o programma)", '0'},
      {21, 50, "data: " + r.date_text + "  ore: "},
  });
}

std::string SectionName(const Rounds& r) { return r.config.names[r.section.index]; }

}  // namespace

std::string Printed(long long value) { return sup::NumberText(value) + " "; }
std::string Printed(float value) { return sup::NumberText(value) + " "; }

const std::string& RecordOf(const Rounds& r, int p) {
  static const std::string kNone;
  return p >= 1 && p <= r.section.count ? r.section.records[p] : kNone;
}

// Steps 5470 to 5510 (the letter is reset by the caller for 5470).
Next ProgramMenu(Rounds& r) {
  SetStep(5475);
  sup::ClearScreen();
  common::DrawMenu({
      {.row = 3, .column = 25, .text = "PROGRAMMA    T U R N I", .look = MenuRow::Look::kBright},
      {.row = 4, .column = 1, .text = common::kRule78, .line_end = true},
  });
  common::ProgramMenuBody(r.config,
                          {"F  =  Programma Ultimo Turno (Classifiche, Fide, ecc.)",
                           "G  =  Per fare classifica intermedia con spareggi",
                           "L  =  Immissione e controllo ELO serie A B C D",
                           "V  =  Per rivedere o ristampare turni e classifiche precedenti",
                           "0  =  Per cambiare Festival o uscire a Progr.Iscrizioni"});
  common::WriteAt(20, 18, "Sigla del Festival in linea:  " + r.code);
  SetStep(5480);
  for (;;) {
    std::string key = common::GetMenuKey(r.in);
    char c = key[0];
    if (c == '0') {
      common::ShowWait();
      common::HandOver("ENTRIES");
    }
    if (c == 'L') common::HandOver("NATRATE");
    if (c == 'V') common::HandOver("REVIEW");
    if (c < 'A' || c > 'G') continue;
    sup::ClearScreen();
    if (c == r.section.letter) {
      return r.section.current_round < r.section.planned_rounds ? Next::kMenu1 : Next::kProgramMenu;
    }
    if (c == 'F') common::HandOver("FINALS");
    if (c == 'G') common::HandOver("INTERIM");
    if (!LoadSection(r, c)) return Next::kProgramMenu;
    return Next::kMenu1;
  }
}

// Steps 3700 to 3738.
Next Menu1(Rounds& r) {
  SetStep(3700);
  r.title_column = 13;
  common::DrawFrame(std::string("Zidazora Sistemi - DIZUVO5 - ") + kReleaseText,
                    kFrameTitle + r.system_name, r.title_column);
  std::string title = r.section.title;
  title.resize(25, ' ');
  sup::MoveCursor(4, 11);
  common::WriteTextItem(title);
  sup::WriteItem("  -  TURNO" + Printed(r.section.current_round) + "SERIE  " + r.section.letter +
                 " (" + SectionName(r) + ")");
  common::DrawMenu({
      {6, 60, "MENU  1 -"},
      {9, 14, "  1 = IMMISSIONE E CONTROLLO RISULTATI", '1'},
      {10, 14, "  2 =    ...      ...     ...  partite sospese(" + Printed(r.adjourned_count) + ")",
       '2'},
      {11, 14, "  3 = ELENCO RISULTATI GIA' PERVENUTI", '3'},
      {12, 14, "  4 =  ...     ...   MANCANTI o TURNO SUCCESSIVO", '4'},
      {13, 14, "  5 = STAMPA TABELLONE", '5'},
      {14, 14, "  6 = RISCRIVE IL TURNO IN CORSO", '6'},
      {15, 14,
       "  7 = SCHEDE (" + Printed(r.section.count) + "partecipanti -" + Printed(r.withdrawn_count) +
           "ritirati)",
       '7'},
  });
  Menu1Lower(r);
  SetStep(3733);
  for (;;) {
    std::string key = sup::ReadKey();
    sup::MoveCursor(21, 72);
    sup::ConsoleWrite(sup::CurrentTime().substr(0, 5), false);
    if (key.size() != 1 || key[0] < '.' || key[0] > '9') {
      if (key.empty()) sup::IdleWait();
      continue;
    }
    r.in.key = key;
    switch (key[0]) {
      case '1': return ShowResultHelp(r);
      case '2': return ConfirmAdjournedResults(r);
      case '3': return ListResults(r);
      case '4': return ListMissingResults(r);
      case '5': return CrossTable(r);
      case '6': return ChoosePairingLayout(r);
      case '7': return PlayerSheet(r);
      case '8':
        r.destination.Select(r.code);
        Menu1Lower(r);
        SetStep(3733);
        continue;
      case '9': return CorrectNameCategory(r);
      case '/': return Next::kMaintenance;
      case '.': return ScoreSlips(r);
      case '0': return Next::kProgramMenuKeep;
    }
  }
}

// Steps 4645 to 4685.
Next Menu2(Rounds& r) {
  SetStep(4645);
  r.title_column = 14;
  common::DrawFrame(std::string("Zidazora Sistemi - DIZUVO5 - ") + kReleaseText,
                    kFrameTitle + r.system_name, r.title_column);
  sup::MoveCursor(4, 11);
  common::WriteTextItem(r.section.title);
  sup::WriteItem(" - Fine TURNO" + Printed(r.section.current_round) + "SERIE " + r.section.letter);
  common::DrawMenu({
      {6, 63, "MENU  2"},
      {9, 15, " 1 = RILETTURA DEI RISULTATI", '1'},
      {10, 15, " 2 = EVENTUALE CORREZIONE RISULTATI", '2'},
      {11, 15, " 3 = GESTIONE DEI RITIRATI (" + Printed(r.withdrawn_count) + ")", '3'},
      {12, 15, " 4 = CALCOLO AUTOMATICO TURNO" + Printed(r.section.current_round + 1), '4'},
      {13, 15,
       std::string(" 5 = ") +
           (r.pairing_system == PairingSystem::kLimSwiss ? "SOS-ITALOSVIZZ." : ""),
       '5'},
      {14, 15, " 6 = ALTRE SCELTE", '6'},
      {17, 9, "ATTENZIONE: prima di calcolare il nuovo TURNO, ricordarsi di"},
      {18, 21, "registrare eventuali ritiri o rientri."},
  });
  for (;;) {
    char key = GetChoiceKey(r);
    if (key == '4' && r.section.current_round >= common::kMaxRounds) {
      // No section plays more rounds than its records can hold; the section's stored
      // rounds say more, so the arbiter is told why the round is not made.
      sup::Beep();
      common::WriteAt(20, 9,
                      "MASSIMO 11 TURNI: IL TURNO" + Printed(r.section.current_round + 1) +
                          "NON SI PUO' CALCOLARE");
      continue;
    }
    sup::ClearScreen();
    switch (key) {
      case '1': return ListResults(r);
      case '2':
      case '7':
        SetStep(4685);
        sup::WriteItem("CORREZ. RISULTATI", true);
        sup::ConsoleWrite("", true);
        return RecordResults(r);
      case '3': return ManageWithdrawals(r);
      case '4': return Next::kPairNextRound;
      case '5': return LeaveSwissSystem(r);
      default: return Next::kMenu1;
    }
  }
}

// Steps 3900 to 3950.
Next MaintenanceMenu(Rounds& r) {
  SetStep(3900);
  sup::ClearScreen();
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
    switch (common::PollForKey(r.in, common::MenuKeys(kRows))) {
      case '1': return CancelRound(r);
      case '2': return CancelAllRounds(r);
      case '3': return CorrectPastResult(r);
      case '4':
        if (r.section.current_round > 1) return Next::kMenu1;
        sup::ClearScreen();
        common::WriteAt(10, 24, "MODIFICA   PRIMO  TURNO  ");
        if (!ConfirmCode(r)) return Next::kMenu1;
        r.record_length = common::kHeadLength;
        return ModifyFirstRound(r);
      default: return Next::kMenu1;
    }
  }
}

// Steps 150 to 155.
char GetChoiceKey(Rounds& r) {
  SetStep(150);
  return common::PollForKey(r.in, "1234567");
}

// Steps 3785 to 3788.
bool ConfirmCode(Rounds& r) {
  SetStep(3785);
  return common::CheckConfirmationCode(
      r.in,
      "Per confermare battere il codice " + std::string(common::kConfirmationCode) + " (tre tasti)",
      false);
}

}  // namespace rounds
