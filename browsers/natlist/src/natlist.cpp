// Start-up, the menu, the opening of the list, the hand-back to LAUNCHER and the error trap.
#include "natlist/natlist.h"

#include "common/screens/menus.h"
#include "common/screens/program_frame.h"
#include "common/screens/screen_routines.h"
#include "state.h"
#include "support/support.h"

namespace natlist {

namespace {

using sup::SetStep;

constexpr const char* kStatus = "Zidazora Sistemi  Rel.   2011 ";
constexpr const char* kTitle = " PROGRAMMA PER CONSULTARE ARCHIVIO ELO ITALIA ";
constexpr int kTitleColumn = 15;
// Back to the start menu: every file closed and the screen cleared at step 5500.
constexpr common::ReturnRules kBackToLauncher{
    .step = 5500, .hand_over_step = 5510, .close_files = true, .clear_screen = true};
constexpr const char* kRowTemplate =
    "\\                          \\ ! \\     \\ \\\\ \\  \\ \\\\ \\\\ \\  \\   \\    \\  \\     \\";

Next StartUp(Natlist&) {
  SetStep(94);
  return Next::kProgramMenu;
}

// Code, step and the record the lists read last, the error's text below; a key; then
// LAUNCHER. No error resumes the program.
Next ErrorTrap(Natlist& natlist, const sup::Error& error) {
  common::ErrorLineRules rules;
  rules.after_step = [&natlist] {
    sup::NextZone();
    sup::WriteItem(sup::NumberText(natlist.lists.record) + " ");
  };
  common::ShowErrorLine(error, rules);
  sup::CloseAllFiles();
  common::GetMenuKey(natlist.in);
  common::HandBackAfterError("LAUNCHER.EXE");
}

Next Dispatch(Natlist& natlist, Next next) {
  switch (next) {
    case Next::kProgramMenu: return ProgramMenu(natlist);
    case Next::kSearch: return Search(natlist);
    case Next::kListEntry: return ListEntry(natlist);
    case Next::kListMenu: return ListMenu(natlist);
    case Next::kComplete:
    case Next::kWomen:
    case Next::kUnder:
    case Next::kOver: return RunList(natlist, next);
  }
  return Next::kProgramMenu;
}

}  // namespace

void OpenNationalList(Natlist& natlist) {
  SetStep(9010);
  natlist.present =
      common::OpenRatingList(common::RatingList::kNational, common::kNationalListFile, kListFile);
  natlist.count = 0;
  if (!natlist.present) return;
  // A last part of at least half a record, a record without its line end, counts as one.
  const float records = static_cast<float>(sup::FileLength(kListFile)) /
                            static_cast<float>(common::kNationalRecordLength) +
                        0.5F;
  natlist.count = static_cast<long long>(records);
}

std::string ListRow(const std::string& birth) {
  const std::string record = sup::RecordText(kListFile);
  auto field = [](int f) { return sup::FieldText(kListFile, f); };
  return sup::FormatPicture(
      kRowTemplate, {record.substr(0, 28), field(common::kNationalSex), birth,
                     field(common::kNationalCategory), field(common::kNationalRating),
                     field(common::kNationalK), "", field(common::kNationalInternationalRating),
                     field(common::kNationalLastTournament), field(common::kNationalMemberCode)});
}

// The program menu: the lists, the search, exit, with the list's player count (steps 5400-5510).
Next ProgramMenu(Natlist& natlist) {
  SetStep(5400);
  common::DrawFrame(kStatus, kTitle, kTitleColumn);
  OpenNationalList(natlist);
  SetStep(5420);
  static const common::MenuRow kRows[] = {
      {8, 20, "  L   =   Elenchi  iscritti FSI", 'L', true},
      {10, 20, "  C   =   Consulta Archivio FSI", 'C', true},
      {12, 20, "  U   =   Uscita dal programma", 'U', true},
      {18, 20, "  L'archivio contiene "},
  };
  common::DrawMenu(kRows);
  sup::WriteItem(sup::NumberText(natlist.count) + " ");
  sup::WriteItem(" iscritti.", true);
  // The list is only read here, never created: its absence is said, not hidden.
  if (!natlist.present) common::WriteAt(20, 20, "  MANCA ARCHIVIO DUDAVARA.TXT", true);
  for (;;) {
    switch (common::GetMenuKey(natlist.in)[0]) {
      case 'C': return Next::kSearch;
      case 'L': return Next::kListEntry;
      case 'U': common::ReturnTo("LAUNCHER.EXE", kBackToLauncher);
      default: break;
    }
  }
}

int NatlistMain() {
  Natlist natlist;
  common::RunProgram(natlist, StartUp, Dispatch, ErrorTrap);
}

}  // namespace natlist
