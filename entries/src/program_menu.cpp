// The program menu, the configuration screen and the number of rounds of a section.
#include "common/board_routines.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using sup::SetStep;

const std::vector<std::string>& KeyLines(const std::string& code) {
  static std::vector<std::string> lines;
  lines = {"F  =  Programma TURNI (dal 1' al penultimo) ecc.",
           "I  =  Iscrizioni miste da archivio generale (elofsi)",
           "L  =  Immissione e controllo ELO serie A B C D",
           "T  =  Elenco di tutti gli iscritti divisi per serie",
           "R  =  Come sopra, ma soltanto Riepilogo totale",
           "Z  =  Configurazione delle 5 serie",
           "0  =  Per cambiare Festival o uscire a DOS",
           "S  =  Salva come " + code + ".zip il Torneo in corso"};
  return lines;
}

void Load(Entries& e, char letter) { common::LoadSection(e.code, e.config, letter, e.section); }

// Keys "A" to "E".
Next ChooseSection(Entries& e, char key) {
  SetStep(5500);
  sup::ClearScreen();
  common::Section& s = e.section;
  if (key != s.letter) {
    if (s.letter == '=') {
      Load(e, key);
      if (s.refused) {
        s.refused = false;
        s.letter = '=';
        return Next::kProgramMenu;
      }
    }
    // The section in memory is saved before another one is loaded.
    common::SaveSection(e.code, s);
    char remembered = s.letter;
    Load(e, key);
    if (s.refused) {
      s.refused = false;
      Load(e, remembered);
      return Next::kProgramMenu;
    }
  }
  if (s.count == 0 && s.planned_rounds == 0) AskPlannedRounds(e);
  s.index = s.letter - 64;
  return Next::kSectionMenu;
}

std::string RoundsField(int rounds) { return sup::RightPart(sup::NumberText(rounds), 2); }

}  // namespace

Next ProgramMenu(Entries& e) {
  SetStep(5470);
  sup::ClearScreen();
  sup::MoveCursor(3, 25);
  sup::WriteItem("PROGRAMMA  ISCRIZIONI", true);
  sup::WriteItem(common::kRule78, true);
  common::ProgramMenuBody(e.config, KeyLines(e.code));
  sup::MoveCursor(22, 18);
  sup::WriteItem("Sigla del Festival in linea:  " + e.code);
  for (;;) {
    std::string key = common::GetMenuKey(e.in);
    char k = key[0];
    if (k == '0') return Next::kChooser;
    if (k == 'L') {
      common::HandOver("NATRATE");
    }
    if (k == 'T') return AllSectionsList(e, false);
    if (k == 'R') return AllSectionsList(e, true);
    if (k == 'I') return RegisterFromLists(e);
    if (k == 'Z') return EditConfiguration(e);
    if (k < 'A' || k > 'F') continue;
    if (k == 'F') {
      common::ShowWait();
      common::HandOver("ROUNDS");
    }
    return ChooseSection(e, k);
  }
}

void AskPlannedRounds(Entries& e) {
  SetStep(3200);
  for (;;) {
    sup::ClearScreen();
    sup::WriteItem("SERIE ");
    sup::WriteItem(std::string(1, e.section.letter), true);
    sup::WriteItem("NUMERO TURNI ");
    double value = common::TypedValue(common::EditLine(e.in, 2));
    if (value >= 3.5 && value < 11.5) {
      int rounds = static_cast<int>(sup::RoundToInteger(value));
      if (rounds >= 4 && rounds <= 11) {
        e.section.planned_rounds = rounds;
        return;
      }
    }
  }
}

constexpr const char* kRoundsRefused = "NUMERO TURNI NON AMMESSO: AL MASSIMO 11";

Next EditConfiguration(Entries& e) {
  SetStep(5100);
  common::Config& c = e.config;
  std::string* texts[] = {&c.city, &c.arbiter, &c.start_date};
  sup::ClearScreen();
  sup::MoveCursor(3, 20);
  sup::WriteItem("CONFIGURAZIONE TORNEO CON SIGLA  " + e.code, true);
  sup::ConsoleWrite("", true);
  for (const char* line :
       {"Con questa scelta si possono correggere i Nomi dei 5 Tornei corrispondenti",
        "alla sigla suddetta, nonche' il numero dei Turni di ciascun Torneo.", "",
        "Il sistema Svizzero si puo' applicare su tutte le Serie esclusa la E:",
        "l'ordinamento di rango e' basato sul numero di ELO per le serie A, B e C;",
        "mentre per la serie  D  e' basato sulla Categoria con valori prestabiliti."})
    sup::WriteItem(line, true);
  sup::MoveCursor(13, 1);
  for (int i = 1; i <= common::kSections; ++i) {
    sup::WriteItem("SERIE  ");
    sup::WriteItem(std::string(1, static_cast<char>(64 + i)));
    sup::WriteItem("  Nome Torneo:  ");
    common::WriteTextItem(c.names[i]);
    sup::TabTo(50);
    sup::WriteItem("Numero turni:  ");
    sup::WriteItem(RoundsField(c.rounds[i]), true);
  }
  sup::MoveCursor(18, 1);
  for (int i = 0; i < 3; ++i) {
    sup::WriteItem(std::string(common::kConfigLabels[i]));
    sup::WriteItem("     ");
    common::WriteTextItem(*texts[i], true);
  }
  SetStep(5152);
  // A hang-up saves the answers given, as the confirmation does.
  sup::OnLeave leave([&e] { common::SaveSectionConfig(e.code, e.config); });
  while (common::ConfirmOrRecheck(e.in) == 'R') {
    for (int i = 1; i <= common::kSections; ++i) {
      sup::MoveCursor(12 + i, 25);
      c.names[i] = common::EditLine(e.in, 20, c.names[i].substr(0, 20));
      // The score and place tables of the later programs hold at most 11 rounds: a larger
      // count would be refused by FINALS after every round had been played.
      for (;;) {
        sup::MoveCursor(12 + i, 65);
        const double value =
            common::TypedValue(common::EditLine(e.in, 2, RoundsField(c.rounds[i])));
        if (value > -0.5 && value < common::kMaxRounds + 0.5) {
          c.rounds[i] = static_cast<int>(sup::RoundToInteger(value));
          common::WriteAt(24, 1, std::string(79, ' '));
          break;
        }
        sup::Beep();
        common::WriteAt(24, 1, kRoundsRefused);
      }
    }
    for (int i = 0; i < 3; ++i) {
      sup::MoveCursor(18 + i, 25);
      *texts[i] = common::EditLine(e.in, 20, texts[i]->substr(0, 20));
    }
    c.printer_codes = 0;
  }
  common::SaveSectionConfig(e.code, c);
  return Next::kProgramMenu;
}

}  // namespace entries
