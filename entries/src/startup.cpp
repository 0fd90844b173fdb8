// Start-up, the error trap, the tournament chooser and the new tournament.
#include <algorithm>

#include "common/chooser.h"
#include "common/menus.h"
#include "common/program_frame.h"
#include "common/screen_routines.h"
#include "entries/entries.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using sup::SetStep;

// The start sequence: after the tournament list, the code of the tournament in play and its
// configuration, then the program menu; without a code the operator chooses a tournament,
// without a configuration one is written anew.
Next StartSequence(Entries& e) {
  SetStep(10);
  common::StartFrame(e.date_text, e.config);
  e.section.planned_rounds = common::kMaxRounds;
  ListTournaments(e);
  bool valid = false;
  try {
    valid = common::LoadTournamentCode(&e.code);
  } catch (const sup::Error&) {
    sup::CloseFile(1);
    return Next::kChooser;
  }
  if (!valid) return Next::kChooser;
  sup::ClearScreen();
  sup::MoveCursor(1, 20);
  sup::WriteItem("PROGRAMMI PER TORNEI FESTIVAL A 5 SERIE", true);
  sup::WriteItem(common::kRule78, true);
  e.section.letter = '=';
  sup::MoveCursor(23, 10, true);
  e.destination.Reset();
  if (common::LoadSectionConfig(e.code, e.config) == common::ConfigFound::kMissing)
    return Next::kConfigAnew;
  return Next::kProgramMenu;
}

// The list as it stands, written anew when "LISTA" cannot be read.
void WriteTournamentList(const Entries& e) {
  SetStep(2050);
  sup::File list(common::kTournamentListFile, sup::FileMode::kOutput, 1);
  for (const std::string& code : e.tournaments.codes) list.WriteFields({code});
  list.Close();
}

// The chooser's screen; returns the choice, or 0 when the operator leaves.
int ChooseTournament(Entries& e) {
  const int count = static_cast<int>(e.tournaments.codes.size());
  common::ShowTournamentList(e.tournaments, common::ChooserLayout{});
  sup::MoveCursor(22, 1);
  sup::WriteItem("Scrivi il num.d'ordine del Torneo voluto ");
  sup::WriteItem(" (seguito da RETURN)");
  sup::WriteItem("Se vuoi iniziare un nuovo Torneo scrivi il numero :     ");
  sup::WriteItem(sup::NumberText(count + 1) + " ", true);
  sup::WriteItem("Se vuoi uscire dal programma e tornare al DOS batti Return    ");
  double value = common::TypedValue(common::EditLine(e.in, 3));
  sup::MoveCursor(1, 1);
  // Out of range (an exponent or a huge number included): the operator leaves.
  if (value < 0.5 || value > count + 1.5) return 0;
  int choice = static_cast<int>(sup::RoundToInteger(value));
  if (choice < 1 || choice > count + 1) return 0;
  return choice;
}

bool TournamentExists(const std::string& code) {
  if (sup::FileExists(common::ConfigFileName(code))) return true;
  for (char letter = 'A'; letter <= 'E'; ++letter)
    if (sup::FileExists(common::SectionFileName(code, letter))) return true;
  return false;
}

// Below the code's prompt of row 20, over the chooser's own lines cleared first, so that
// neither the typed code nor a mixture of texts is left on the screen.
void Refuse(Entries& e, std::string_view message) {
  for (int row = 21; row <= sup::kRows; ++row) common::WriteAt(row, 1, std::string(79, ' '));
  sup::MoveCursor(22, 10);
  sup::WriteItem(message, true);
  sup::MoveCursor(23, 10);
  common::PauseForKey(e.in);
}

// Why a typed code cannot name a tournament (it became, once cleaned, `code`).
std::string CodeRefusal(const std::string& code) {
  if (code[0] == '-') return "SIGLA NON VALIDA: non puo' iniziare con - ";
  if (code.find_first_of("?[]") != std::string::npos)
    return "SIGLA NON VALIDA: non puo' contenere ? [ ] ";
  return "SIGLA NON VALIDA ";
}

// A new tournament: its code (refused when invalid or already in use), its title, five empty
// sections.
Next NewTournament(Entries& e) {
  SetStep(5330);
  sup::MoveCursor(20, 10);
  sup::WriteItem("SIGLA DEL NUOVO TORNEO :");
  const std::string typed = common::EditLine(e.in, 7);
  if (typed.empty()) {
    sup::ClearScreen();
    sup::RestartProgram();
  }
  std::string code = common::CleanTypedCode(typed);
  // Another tournament's files are never overwritten.
  if (!common::IsValidTournamentCode(code)) {
    Refuse(e, CodeRefusal(code));
    return Next::kChooser;
  }
  if (TournamentExists(code)) {
    Refuse(e, "ESISTE GIA' UN TORNEO CON QUESTA SIGLA: scegliere un'altra sigla ");
    return Next::kChooser;
  }
  e.code = code;
  sup::ClearScreen();
  sup::MoveCursor(5, 10);
  sup::WriteItem("INIZIO  NUOVO  TORNEO  CON SIGLA  " + e.code);
  sup::MoveCursor(8, 10);
  sup::WriteItem("NUMERO MASSIMO DI ISCRIZIONI PREVISTE: 254 PER SERIE");
  common::SaveTournamentCode(e.code);
  e.section.current_round = 0;
  e.section.count = 0;
  std::string title;
  do {
    sup::MoveCursor(12, 10);
    sup::WriteItem(" NOME TORNEO: ");
    title = common::EditLine(e.in, 17);
  } while (title.empty());
  e.section.title = title;
  std::vector<std::string>& codes = e.tournaments.codes;
  if (static_cast<int>(codes.size()) < common::kMaxTournaments) codes.push_back(e.code);
  common::ShowWait();
  for (char letter = 'A'; letter <= 'E'; ++letter) {
    e.section.letter = letter;
    e.section.index = letter - 64;
    common::SaveSection(e.code, e.section);
  }
  return Next::kProgramMenu;
}

// The chooser's answer: the line after the list starts a new tournament; a listed one becomes
// the tournament in play and the program starts afresh on it.
Next CarryOutChoice(Entries& e, int choice) {
  if (choice == static_cast<int>(e.tournaments.codes.size()) + 1) return NewTournament(e);
  e.code = e.tournaments.codes[choice - 1];
  common::SaveTournamentCode(e.code);
  common::HandOver("ENTRIES");
}

// A configuration that cannot be read is written anew: 8 rounds in every section, the section
// names as they stand.
Next WriteConfigurationAnew(Entries& e) {
  SetStep(120);
  sup::CloseFile(3);
  for (int i = 1; i <= common::kSections; ++i) e.config.rounds[i] = 8;
  common::SaveSectionConfig(e.code, e.config);
  return Next::kProgramMenu;
}

Next ErrorTrap(Entries& e, const sup::Error& error) {
  if (common::IsSectionFileMissing(error)) {
    sup::CloseFile(1);
    return Next::kChooserAfterMissing;
  }
  if (common::IsPrinterFault(error)) {
    common::ShowRefusedPage(e.in, error);
    e.destination.Reset();
    return Next::kProgramMenu;
  }
  common::ShowErrorLine(error);
  common::PauseForKey(e.in);
  try {
    common::HandOver("LAUNCHER.EXE");
  } catch (const sup::Error&) {
    // LAUNCHER cannot be started either: nothing is left but to end.
  }
  sup::EndWithPrompt();
}

Next Dispatch(Entries& e, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(e);
    case Next::kChooser: return ChooserFromMenu(e);
    case Next::kChooserAfterMissing: return ChooserAfterMissing(e);
    case Next::kConfigAnew: return WriteConfigurationAnew(e);
    case Next::kSectionMenu: return SectionMenu(e);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ListTournaments(Entries& e) {
  try {
    common::OpenTournamentListing();
  } catch (const sup::Error&) {
    sup::CloseFile(1);
    WriteTournamentList(e);
    return;
  }
  common::ReadTournamentListing(e.tournaments);
}

Next ChooserFromMenu(Entries& e) {
  SetStep(5300);
  ListTournaments(e);
  int choice = ChooseTournament(e);
  if (choice == 0) {
    sup::ClearScreen();
    common::HandOver("LAUNCHER.EXE");
  }
  return CarryOutChoice(e, choice);
}

Next ChooserAfterMissing(Entries& e) {
  SetStep(1900);
  auto it = std::find(e.tournaments.codes.begin(), e.tournaments.codes.end(), e.code);
  if (it != e.tournaments.codes.end()) {
    *it = e.tournaments.codes.back();
    e.tournaments.codes.pop_back();
  }
  e.section.letter = '=';
  int choice = ChooseTournament(e);
  if (choice == 0) {
    sup::ClearScreen();
    sup::EndWithPrompt();
  }
  return CarryOutChoice(e, choice);
}

int EntriesMain() {
  Entries e;
  common::RunProgram(e, StartSequence, Dispatch, ErrorTrap);
}

}  // namespace entries
