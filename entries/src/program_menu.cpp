// The program menu, the configuration screen and the number of rounds of a section.
#include "common/screens/board_routines.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using sup::SetStep;

// The list is refilled at each call because its last line names the tournament; a reference kept
// from an earlier call shows the new lines.
const std::vector<std::string>& KeyLines(const std::string& code) {
  static std::vector<std::string> lines;
  lines = {"F  =  Programma TURNI (dal 1' al penultimo) ecc.",
           "I  =  Iscrizioni miste da archivio generale (elofsi)",
           "L  =  Immissione e controllo ELO serie A B C D",
           "T  =  Elenco di tutti gli iscritti divisi per serie",
           "R  =  Come sopra, ma soltanto Riepilogo totale",
           "Z  =  Configurazione delle 5 serie",
           "0  =  Per cambiare Festival o uscire a DOS",
           "S  =  Salva come " + sup::ScreenName(code) + ".zip il Torneo in corso"};
  return lines;
}

void AskPlannedRounds(Entries& entries) {
  SetStep(3200);
  for (;;) {
    sup::ClearScreen();
    sup::WriteItem("SERIE ");
    sup::WriteItem(std::string(1, entries.section.letter), true);
    sup::WriteItem("NUMERO TURNI ");
    double value = common::TypedValue(common::EditLine(entries.in, 2));
    // An empty answer reads as 0 and asks again, so the screen is left only with a number from 4
    // to 11. The range is tested before the conversion to int.
    if (value >= 3.5 && value < 11.5) {
      int rounds = static_cast<int>(sup::RoundToInteger(value));
      if (rounds >= 4 && rounds <= 11) {
        // Into the header at once: an answer taken is never lost by leaving before a save.
        entries.section.planned_rounds = rounds;
        common::SaveSection(entries.code, entries.section);
        return;
      }
    }
  }
}

// Keys "A" to "E".
Next ChooseSection(Entries& entries, char key) {
  SetStep(5500);
  sup::ClearScreen();
  common::Section& s = entries.section;
  // Choosing the section already in memory loads nothing, so its unsaved changes stay.
  if (key != s.letter) {
    if (s.letter == '=') {
      if (LoadSection(entries, key) != common::SectionLoad::kLoaded) {
        // The mark '=' means no section in memory. It is put back after a failed load so that
        // AllSectionsList does not save what is left there.
        s.letter = '=';
        return Next::kProgramMenu;
      }
    }
    // The section in memory is saved before another one is loaded.
    common::SaveSection(entries.code, s);
    // Loading overwrites the section, so its letter is kept here: if the new one fails, the old
    // one is loaded again from the file just saved.
    char remembered = s.letter;
    if (LoadSection(entries, key) != common::SectionLoad::kLoaded) {
      LoadSection(entries, remembered);
      return Next::kProgramMenu;
    }
  }
  // 'A' is 65, so sections A to E get indexes 1 to 5. The next call looks up the configuration by
  // this index and must come after.
  s.index = s.letter - 64;
  AskPlannedRoundsWhileUnset(entries);
  return Next::kSectionMenu;
}

std::string RoundsField(int rounds) { return sup::RightPart(sup::NumberText(rounds), 2); }

}  // namespace

// Loads over the section in memory, so changes worth keeping must be saved before the call.
common::SectionLoad LoadSection(Entries& entries, char letter) {
  return common::LoadSectionFile(entries.code, entries.config, letter, entries.section,
                                 common::kRegistrationLoad);
}

Next ProgramMenu(Entries& entries) {
  SetStep(5470);
  sup::ClearScreen();
  sup::MoveCursor(3, 25);
  sup::WriteItem("PROGRAMMA  ISCRIZIONI", true);
  sup::WriteItem(common::kRule78, true);
  common::ProgramMenuBody(entries.code, entries.config, KeyLines(entries.code));
  common::ShowCodeInPlay(22, entries.code, false);
  for (;;) {
    std::string key = common::GetMenuKey(entries.in);
    char k = key[0];
    if (k == '0') return Next::kChooser;
    if (k == 'L') {
      common::HandOver("NATRATE");
    }
    if (k == 'T') return AllSectionsList(entries, false);
    if (k == 'R') return AllSectionsList(entries, true);
    if (k == 'I') return RegisterFromLists(entries);
    if (k == 'Z') return EditConfiguration(entries);
    // Other keys are ignored and the menu stays as drawn; what passes is a section letter or F.
    if (k < 'A' || k > 'F') continue;
    if (k == 'F') {
      common::ShowWait();
      common::HandOver("ROUNDS");
    }
    return ChooseSection(entries, k);
  }
}

// The maximum number in a section without players also counts as no plan; once it has players it
// is taken as a real one.
bool HeaderPlansNoRounds(int rounds, int count) {
  return rounds <= 0 || (rounds == common::kMaxRounds && count == 0);
}

// Returns true only when the question was asked. With 0 in the configuration and 7 in the header
// it is not asked, nor is it for a section with players.
bool AskPlannedRoundsWhileUnset(Entries& entries) {
  const common::Section& s = entries.section;
  // Where the configuration plans none, the section's rounds are its header's.
  const bool unset =
      entries.config.rounds[s.index] <= 0 && HeaderPlansNoRounds(s.planned_rounds, s.count);
  if (s.count != 0 || !unset) return false;
  AskPlannedRounds(entries);
  return true;
}

constexpr const char* kRoundsRefused = "NUMERO TURNI NON AMMESSO: AL MASSIMO 11";

// Edits the configuration in place: each R from ConfirmOrRecheck goes through all the fields
// again, and any other answer saves it.
Next EditConfiguration(Entries& entries) {
  SetStep(5100);
  common::Config& c = entries.config;
  std::string* texts[] = {&c.city, &c.arbiter, &c.start_date};
  sup::ClearScreen();
  sup::MoveCursor(3, 20);
  sup::WriteItem("CONFIGURAZIONE TORNEO CON SIGLA  " + sup::ScreenName(entries.code), true);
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
  sup::OnLeave leave([&entries] { common::SaveSectionConfig(entries.code, entries.config); });
  while (common::ConfirmOrRecheck(entries.in) == 'R') {
    for (int i = 1; i <= common::kSections; ++i) {
      // The position must match the listing above: SERIE, the letter and the label fill 24
      // columns, so the name starts at 25, and section 1 is on row 13.
      sup::MoveCursor(12 + i, 25);
      // The editor does not shorten a longer starting text, so it is cut to the field here.
      c.names[i] = common::EditLine(entries.in, 20, c.names[i].substr(0, 20));
      // The score and place tables of the later programs hold at most 11 rounds: a larger
      // count would be refused by FINALS after every round had been played.
      for (;;) {
        sup::MoveCursor(12 + i, 65);
        const double value =
            common::TypedValue(common::EditLine(entries.in, 2, RoundsField(c.rounds[i])));
        // 0 is accepted and leaves the rounds to the section's header. A refused count is not
        // stored, so the old one is offered again.
        if (value > -0.5 && value < common::kMaxRounds + 0.5) {
          c.rounds[i] = static_cast<int>(sup::RoundToInteger(value));
          // Clears the refusal that an earlier try may have left on row 24.
          common::WriteAt(24, 1, std::string(79, ' '));
          break;
        }
        sup::Beep();
        common::WriteAt(24, 1, kRoundsRefused);
      }
    }
    for (int i = 0; i < 3; ++i) {
      sup::MoveCursor(18 + i, 25);
      *texts[i] = common::EditLine(entries.in, 20, texts[i]->substr(0, 20));
    }
    // Reset only when the fields were gone through again; confirming at once keeps the value.
    c.printer_codes = 0;
  }
  common::SaveSectionConfig(entries.code, c);
  return Next::kProgramMenu;
}

}  // namespace entries
