// Start-up, the error trap, the tournament chooser and the new tournament.
#include <algorithm>
#include <optional>
#include <string>

#include "common/files/section_file.h"
#include "common/screens/chooser.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "entries/entries.h"
#include "state.h"
#include "support/support.h"

namespace entries {

namespace {

using sup::SetStep;

// The start sequence: after the tournament list, the code of the tournament in play and its
// configuration, then the program menu; without a code the operator chooses a tournament,
// without a configuration one is written anew.
Next StartSequence(Entries& entries) {
  SetStep(10);
  common::StartFrame(entries);
  entries.section.planned_rounds = common::kMaxRounds;
  ListTournaments(entries);
  bool valid = false;
  try {
    valid = common::LoadTournamentCode(&entries.code);
  } catch (const sup::Error& error) {
    sup::CloseFile(1);
    // A file that is there but cannot be read would be written anew by the chooser: its
    // error goes to the trap.
    if (!common::NoTournamentInPlay(error)) throw;
    return Next::kChooser;
  }
  if (!valid) return Next::kChooser;
  sup::ClearScreen();
  sup::MoveCursor(1, 20);
  sup::WriteItem("PROGRAMMI PER TORNEI FESTIVAL A 5 SERIE", true);
  sup::WriteItem(common::kRule78, true);
  entries.section.letter = '=';
  sup::MoveCursor(23, 10, true);
  entries.destination.Reset();
  if (common::LoadSectionConfig(entries.code, entries.config) == common::ConfigFound::kMissing)
    return Next::kConfigAnew;
  return Next::kProgramMenu;
}

// The list as it stands, written anew when "LISTA" cannot be read.
void WriteTournamentList(const Entries& entries) {
  SetStep(2050);
  sup::File list(common::kTournamentListFile, sup::FileMode::kOutput, 1);
  for (const std::string& code : entries.tournaments.codes) list.WriteFields({code});
  list.Close();
}

// The chooser's screen; returns the choice, or 0 when the operator leaves.
int ChooseTournament(Entries& entries) {
  const int count = static_cast<int>(entries.tournaments.codes.size());
  common::ShowTournamentList(entries.tournaments, common::ChooserLayout{});
  sup::MoveCursor(22, 1);
  sup::WriteItem("Scrivi il num.d'ordine del Torneo voluto ");
  sup::WriteItem(" (seguito da RETURN)");
  sup::WriteItem("Se vuoi iniziare un nuovo Torneo scrivi il numero :     ");
  sup::WriteItem(sup::NumberText(count + 1) + " ", true);
  sup::WriteItem("Se vuoi uscire dal programma e tornare al DOS batti Return    ");
  double value = common::TypedValue(common::EditLine(entries.in, 3));
  sup::MoveCursor(1, 1);
  // Out of range (an exponent or a huge number included): the operator leaves.
  if (value < 0.5 || value > count + 1.5) return 0;
  int choice = static_cast<int>(sup::RoundToInteger(value));
  if (choice < 1 || choice > count + 1) return 0;
  return choice;
}

// Anything of a tournament file's name counts, a folder or a file that cannot be read too.
bool TournamentExists(const std::string& code) {
  if (!sup::FileMissing(common::ConfigFileName(code))) return true;
  for (char letter = 'A'; letter <= 'E'; ++letter)
    if (!sup::FileMissing(common::SectionFileName(code, letter))) return true;
  return false;
}

// Below the code's prompt of row 20, over the chooser's own lines cleared first, so that
// neither the typed code nor a mixture of texts is left on the screen.
void Refuse(Entries& entries, std::string_view message) {
  for (int row = 21; row <= sup::kRows; ++row) common::WriteAt(row, 1, std::string(79, ' '));
  sup::MoveCursor(22, 10);
  sup::WriteItem(message, true);
  sup::MoveCursor(23, 10);
  common::PauseForKey(entries.in);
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
Next NewTournament(Entries& entries) {
  SetStep(5330);
  sup::MoveCursor(20, 10);
  sup::WriteItem("SIGLA DEL NUOVO TORNEO :");
  const std::string typed = common::EditLine(entries.in, 7);
  if (typed.empty()) {
    sup::ClearScreen();
    sup::RestartProgram();
  }
  std::string code = common::CleanTypedCode(typed);
  // Another tournament's files are never overwritten.
  if (!common::IsValidTournamentCode(code)) {
    Refuse(entries, CodeRefusal(code));
    return Next::kChooser;
  }
  if (TournamentExists(code)) {
    Refuse(entries, "ESISTE GIA' UN TORNEO CON QUESTA SIGLA: scegliere un'altra sigla ");
    return Next::kChooser;
  }
  entries.code = code;
  sup::ClearScreen();
  sup::MoveCursor(5, 10);
  sup::WriteItem("INIZIO  NUOVO  TORNEO  CON SIGLA  " + entries.code);
  sup::MoveCursor(8, 10);
  sup::WriteItem("NUMERO MASSIMO DI ISCRIZIONI PREVISTE: 254 PER SERIE");
  common::SaveTournamentCode(entries.code);
  entries.section.current_round = 0;
  entries.section.count = 0;
  std::string title;
  do {
    sup::MoveCursor(12, 10);
    sup::WriteItem(" NOME TORNEO: ");
    title = common::EditLine(entries.in, 17);
  } while (title.empty());
  entries.section.title = title;
  std::vector<std::string>& codes = entries.tournaments.codes;
  if (static_cast<int>(codes.size()) < common::kMaxTournaments) codes.push_back(entries.code);
  common::ShowWait();
  for (char letter = 'A'; letter <= 'E'; ++letter) {
    entries.section.letter = letter;
    entries.section.index = letter - 64;
    common::SaveSection(entries.code, entries.section);
  }
  return Next::kProgramMenu;
}

// The chooser's answer: the line after the list starts a new tournament; a listed one becomes
// the tournament in play and the program starts afresh on it.
Next CarryOutChoice(Entries& entries, int choice) {
  if (choice == static_cast<int>(entries.tournaments.codes.size()) + 1)
    return NewTournament(entries);
  entries.code = entries.tournaments.codes[choice - 1];
  common::SaveTournamentCode(entries.code);
  common::HandOver("ENTRIES");
}

// The rounds a section's file plans of its own (typed at "NUMERO TURNI", or saved under an
// earlier configuration); 0 where it plans none: no file, one that cannot be read, a header of
// 0 or beyond the tables, or a new tournament's 11 before its first player.
int OwnPlannedRounds(const std::string& code, char letter) {
  const std::optional<common::SectionHeader> header = common::PeekSectionHeader(code, letter);
  if (!header || HeaderPlansNoRounds(header->planned_rounds, header->count)) return 0;
  return header->planned_rounds <= common::kMaxRounds ? header->planned_rounds : 0;
}

// A missing configuration is written anew: 8 rounds in every section but those its file plans
// of its own, which stand, the section names as they stand.
Next WriteConfigurationAnew(Entries& entries) {
  SetStep(120);
  sup::CloseFile(3);
  for (int i = 1; i <= common::kSections; ++i) {
    const int own = OwnPlannedRounds(entries.code, static_cast<char>('A' + i - 1));
    entries.config.rounds[i] = own > 0 ? own : 8;
  }
  common::SaveSectionConfig(entries.code, entries.config);
  return Next::kProgramMenu;
}

Next ErrorTrap(Entries& entries, const sup::Error& error) {
  if (common::IsSectionFileMissing(error)) {
    sup::CloseFile(1);
    return Next::kChooserAfterMissing;
  }
  if (common::IsPrinterFault(error)) {
    common::ShowRefusedPage(entries.in, error);
    entries.destination.Reset();
    return Next::kProgramMenu;
  }
  common::ShowErrorLine(error);
  common::PauseForKey(entries.in);
  try {
    common::HandOver("LAUNCHER.EXE");
  } catch (const sup::Error&) {
    // LAUNCHER cannot be started either: nothing is left but to end.
  }
  sup::EndWithPrompt();
}

Next Dispatch(Entries& entries, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(entries);
    case Next::kChooser: return ChooserFromMenu(entries);
    case Next::kChooserAfterMissing: return ChooserAfterMissing(entries);
    case Next::kConfigAnew: return WriteConfigurationAnew(entries);
    case Next::kSectionMenu: return SectionMenu(entries);
  }
  return Next::kProgramMenu;
}

}  // namespace

void ListTournaments(Entries& entries) {
  try {
    common::OpenTournamentListing();
  } catch (const sup::Error&) {
    sup::CloseFile(1);
    WriteTournamentList(entries);
    return;
  }
  common::ReadTournamentListing(entries.tournaments);
}

Next ChooserFromMenu(Entries& entries) {
  SetStep(5300);
  ListTournaments(entries);
  int choice = ChooseTournament(entries);
  if (choice == 0) {
    sup::ClearScreen();
    common::HandOver("LAUNCHER.EXE");
  }
  return CarryOutChoice(entries, choice);
}

Next ChooserAfterMissing(Entries& entries) {
  SetStep(1900);
  auto it =
      std::find(entries.tournaments.codes.begin(), entries.tournaments.codes.end(), entries.code);
  if (it != entries.tournaments.codes.end()) {
    *it = entries.tournaments.codes.back();
    entries.tournaments.codes.pop_back();
  }
  entries.section.letter = '=';
  int choice = ChooseTournament(entries);
  if (choice == 0) {
    sup::ClearScreen();
    sup::EndWithPrompt();
  }
  return CarryOutChoice(entries, choice);
}

int EntriesMain() {
  Entries entries;
  common::RunProgram(entries, StartSequence, Dispatch, ErrorTrap);
}

}  // namespace entries
