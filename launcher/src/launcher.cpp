// Start-up, the start menu, the tournament chooser, the archive and the read-me.
#include "launcher/launcher.h"

#include <optional>

#include "common/files/rating_list.h"
#include "common/files/tournament.h"
#include "common/screens/chooser.h"
#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace launcher {

namespace {

using sup::SetStep;

// A file that is there but cannot be read (a folder in its place, no permission, a link out
// of the folder) is no missing one: its error in words, as the other programs' traps show it,
// then one key.
void ShowReadError(Launcher& launcher, const sup::Error& error) {
  common::ShowErrorLine(error);
  WaitKeyOrMenu(launcher);
}

// Steps 50-80. A missing or empty "SIGLA.5" leaves no tournament in use and skips the test of
// the national rating list; a code that cannot stand as a file stem counts as none. A missing
// list is announced once and everything else works.
Next StartUp(Launcher& launcher) {
  try {
    if (!common::LoadTournamentCode(&launcher.code)) launcher.code.clear();
  } catch (const sup::Error& error) {
    sup::CloseFile(1);
    launcher.code.clear();
    if (!common::NoTournamentInPlay(error)) ShowReadError(launcher, error);
    return Next::kStartMenu;
  }
  SetStep(74);
  try {
    if (std::optional<sup::File> list = sup::File::TryInput(common::kNationalListFile, 2)) {
      list->Close();
    } else {
      sup::WriteItem("MANCA ARCHIVIO DUDAVARA.TXT");
      WaitKeyOrMenu(launcher);
    }
  } catch (const sup::Error& error) {
    sup::CloseFile(2);
    ShowReadError(launcher, error);
  }
  return Next::kStartMenu;
}

// The start menu: the tournaments, the two rating lists, the documentation, the archive of the
// tournament in use, the read-me, exit (steps 5000-5730).
Next StartMenu(Launcher& launcher) {
  SetStep(5000);
  sup::ClearScreen();
  const std::vector<common::MenuRow> rows = {
      {5, 23, "MENU INIZIALE - SOFTWARE DAZIV", 0, true},
      {9, 17, "GESTIONE TORNEI     ..................   1", '1', true},
      {10, 17, "CONSULTA ELO ITALIA   ................   2", '2', true},
      {11, 17, "CONSULTA ELO FIDE   ..................   3", '3', true},
      {12, 17, "DOCUMENTAZIONE     ...................   4", '4', true},
      {13, 17, "SALVATAGGIO TORNEO IN CORSO    .......   5   " + sup::ScreenName(launcher.code),
       '5', true},
      {14, 17, "LEGGE FILE README7.txt  ..............   6", '6'},
      {16, 17, "FINE LAVORO................   0", '0', true},
  };
  common::DrawMenu(rows);
  SetStep(5620);
  switch (common::PollForKey(launcher.in, common::MenuKeys(rows))) {
    case '0': sup::ClearScreen(); sup::EndProgram();
    case '1': return Next::kChooser;
    case '2': SetStep(5710); common::HandOver("NATLIST.EXE");
    case '3': SetStep(5720); common::HandOver("INTLIST.EXE");
    case '4': return Next::kDocumentation;
    case '5': return Next::kArchive;
    default: return Next::kReadMe;
  }
}

// Steps 2000-2200, then ENTRIES (step 5700) whatever the answer was. An answer that names no
// entry of the table leaves "SIGLA.5" as it was.
Next ChooseTournament(Launcher& launcher) {
  common::OpenTournamentListing();
  common::ReadTournamentListing(launcher.tournaments);
  common::ShowTournamentList(launcher.tournaments,
                             common::ChooserLayout{.rules = false, .full_hundred = true});
  SetStep(2135);
  common::WriteAt(24, 25, "Torneo in linea: " + sup::ScreenName(launcher.code), true);
  SetStep(2140);
  common::WriteAt(22, 1, "Scrivi il num.d'ordine del Torneo voluto ", false);
  sup::WriteItem(" (seguito da RETURN)");
  sup::WriteItem("Se vuoi iniziare un nuovo Torneo o continuare,  batti Return    ");
  SetStep(2160);
  const std::string typed = common::EditLine(launcher.in, 3);
  sup::MoveCursor(1, 1);
  SetStep(2170);
  // The range is tested before rounding, so 0.6 names no entry; a typed exponent names none.
  const double value = common::TypedValue(typed);
  const int count = static_cast<int>(launcher.tournaments.codes.size());
  if (value >= 1 && value <= count) {
    SetStep(2180);
    launcher.code = launcher.tournaments.codes[static_cast<int>(sup::RoundToInteger(value)) - 1];
    SetStep(2190);
    common::SaveTournamentCode(launcher.code);
  }
  SetStep(5700);
  common::HandOver("ENTRIES.EXE");
}

// Steps 6000-6009: the archive CODE + "Z.7z" made anew from the tournament's files, and the
// outcome as it is. Without a tournament in use there is nothing to pack.
Next SaveTournamentArchive(Launcher& launcher) {
  SetStep(6000);
  sup::ClearScreen();
  if (launcher.code.empty()) {
    common::WriteAt(20, 1, "NESSUN TORNEO IN LINEA: SALVATAGGIO NON POSSIBILE.", true);
    WaitKeyOrMenu(launcher);
    return Next::kStartMenu;
  }
  const std::string shown = sup::ScreenName(launcher.code);
  sup::WriteItem("Salva il Torneo in corso come " + shown + "Z.7z", true);
  SetStep(6006);
  bool saved = false;
  try {
    saved = sup::RunCommand("7z a " + launcher.code + "Z " + launcher.code + ".*");
  } catch (const sup::Error&) {
    saved = false;  // a code the command cannot take: nothing was packed
  }
  SetStep(6008);
  sup::ClearScreen();
  const char* outcome =
      saved ? "Z.7z : SALVATAGGIO EFFETTUATO." : "Z.7z : SALVATAGGIO NON RIUSCITO.";
  common::WriteAt(20, 1, shown + outcome, true);
  WaitKeyOrMenu(launcher);
  return Next::kStartMenu;
}

// Step 7000: the pager shows the file, or says that it is missing; then one key.
Next ShowReadMe(Launcher& launcher) {
  SetStep(7000);
  sup::ClearScreen();
  sup::RunCommand(std::string("MORE ") + kReadMeFile);
  WaitKeyOrMenu(launcher);
  return Next::kStartMenu;
}

// Every error that reaches the top goes back to the start menu, with no file left open.
Next ErrorTrap(Launcher&, const sup::Error&) {
  sup::CloseAllFiles();
  return Next::kStartMenu;
}

Next Dispatch(Launcher& launcher, Next next) {
  switch (next) {
    case Next::kStartMenu: return StartMenu(launcher);
    case Next::kChooser: return ChooseTournament(launcher);
    case Next::kArchive: return SaveTournamentArchive(launcher);
    case Next::kReadMe: return ShowReadMe(launcher);
    case Next::kDocumentation: return ShowDocumentation(launcher);
  }
  return Next::kStartMenu;
}

}  // namespace

bool WaitKeyOrMenu(Launcher& launcher) {
  SetStep(8000);
  launcher.in.key = sup::WaitKeys(1);
  return launcher.in.key == std::string(1, static_cast<char>(sup::kEscape));
}

int LauncherMain() {
  Launcher launcher;
  SetStep(50);
  common::RunProgram(launcher, StartUp, Dispatch, ErrorTrap);
}

}  // namespace launcher
